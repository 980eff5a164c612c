// The firewall settings reader on arbitrary text; what parses must format back the same.
#include "FirewallConfig.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto config = firewall::parseConfig({reinterpret_cast<const char*>(data), size});
  if (config) {
    auto again = firewall::parseConfig(firewall::formatConfig(*config));
    if (!again || !(*again == *config)) std::abort();
  }
  return 0;
}
