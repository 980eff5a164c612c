// The resident monitor's published-state reader: any bytes are refused or decode to a state
// that encodes back to the same bytes.
#include "interfaces/ResidentMonitor.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AovxdState state;
  if (!aovxdDecodeState(data, size, state)) return 0;
  const auto bytes = aovxdEncodeState(state);
  if (!std::equal(bytes.begin(), bytes.end(), data, data + size)) std::abort();
  return 0;
}
