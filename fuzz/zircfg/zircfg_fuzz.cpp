// The configuration store's file reader and the defaults text parser on arbitrary bytes.
// A file that decodes must encode back to bytes that decode to the same values.
#include "DefaultsText.h"
#include "StoreFormat.h"

#include "interfaces/RecordBytes.h"

#include <cstdlib>
#include <vector>

namespace {

void decodeRoundTrip(std::span<const std::uint8_t> bytes) {
  zircfg::Values values;
  if (zircfg::decode(bytes, values)) {
    zircfg::Values again;
    if (!zircfg::decode(zircfg::encode(values), again) || again != values) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  decodeRoundTrip({data, size});
  // Most mutations break the checksum; fix it so the entry parser sees them too.
  if (size >= 4) {
    std::vector<std::uint8_t> fixed(data, data + size);
    recordPutU32(fixed.data(), size - 4, zircfg::crc32({fixed.data(), size - 4}));
    decodeRoundTrip(fixed);
  }
  zircfg::Values parsed;
  std::string error;
  if (zircfg::parseDefaultsText({reinterpret_cast<const char*>(data), size}, parsed, error)) {
    zircfg::Values again;
    if (!zircfg::decode(zircfg::encode(parsed), again) || again != parsed) std::abort();
  }
  return 0;
}
