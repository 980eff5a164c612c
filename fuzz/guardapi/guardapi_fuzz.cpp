// The resident protection's data file reader on arbitrary bytes (with the checksum also
// repaired, so the list parser sees the mutations). What decodes must encode back the same.
#include "GuardStore.h"
#include "interfaces/RecordBytes.h"

#include <cstdlib>
#include <vector>

namespace {

void check(std::span<const std::uint8_t> bytes) {
  guardstore::Lists lists;
  if (!guardstore::decode(bytes, lists)) return;
  guardstore::Lists again;
  if (!guardstore::decode(guardstore::encode(lists), again) || !(again == lists)) std::abort();
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    c ^= data[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  check({data, size});
  if (size >= 4) {
    std::vector<std::uint8_t> fixed(data, data + size);
    recordPutU32(fixed.data(), size - 4, crc32(fixed.data(), size - 4));
    check(fixed);
  }
  return 0;
}
