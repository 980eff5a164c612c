// A saved registry copy as read back from the registry: any bytes either decode to a copy that
// encodes to exactly the same bytes, or are refused.
#include "RegistryCopy.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<qskas::RegistryCopy> copy = qskas::decodeRegistryCopy({data, size});
  if (!copy) return 0;
  const std::vector<std::uint8_t> again = qskas::encodeRegistryCopy(*copy);
  if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
  return 0;
}
