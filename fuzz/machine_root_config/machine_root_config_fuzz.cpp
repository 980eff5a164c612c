// The installed product's machine-root file: any bytes give either no root or an absolute
// folder without NUL that the text holds.
#include "platform/machine.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path root = platform::parseMachineRootConfig(text);
  if (root.empty()) return 0;
  const std::string& name = root.native();
  if (name.front() != '/' || name.find('\0') != std::string::npos) std::abort();
  return 0;
}
