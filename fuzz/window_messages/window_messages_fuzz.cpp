// Window-message datagrams, window registration records and the atom table come from other
// processes' files and sockets: every reader must survive any bytes.
#include "platform/ipc_wire.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace platform::ipc;
  Datagram datagram;
  if (decodeDatagram(data, size, datagram)) {
    const auto again = encodeDatagram(datagram);
    for (std::size_t i = 0; i < kDatagramSize; ++i) {
      if (again[i] != data[i]) std::abort();  // decoding keeps every bit
    }
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  WindowRecord record;
  if (parseWindowRecord(text, record)) {
    WindowRecord reparsed;
    if (!parseWindowRecord(formatWindowRecord(record), reparsed) || reparsed.caption != record.caption ||
        reparsed.className != record.className || reparsed.handle != record.handle)
      std::abort();
  }
  const std::size_t split = size / 2;
  const AtomLookup lookup = findAtom(text.substr(0, split), text.substr(split));
  if (lookup.index != kMaxAtoms && lookup.index >= lookup.entries) std::abort();
  return 0;
}
