// The installed product's machine configuration file: any bytes give either no root or an
// absolute folder without NUL that the text holds, and a group only beside a root.
#include "platform/machine.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const platform::MachineConfig config = platform::parseMachineConfig(text);
  if (config.root.empty()) {
    if (!config.group.empty()) std::abort();
    return 0;
  }
  const std::string& name = config.root.native();
  if (name.front() != '/' || name.find('\0') != std::string::npos) std::abort();
  if (config.group.size() > 32 || text.find(config.group) == std::string_view::npos) std::abort();
  return 0;
}
