// The registry helpers of the stand-in for the shared services (see BindingSupport.h).
#include "app/BindingSupport.h"

#if !__has_include("services/LibraryWrapper.h")
#include "platform/registry.h"

#include <cstring>

// Reads a local-machine string. The value must fit with its NUL, so a 5-character value needs size
// 6; otherwise the buffer stays empty.
bool RegReadString(const char* key, const char* valueName, char* out, std::size_t size) {
  if (!out || size == 0) return false;
  out[0] = '\0';
  platform::RegKey reg;
  std::string value;
  if (platform::RegKey::open(platform::RegRoot::LocalMachine, key, platform::RegAccess::Read, reg) !=
          platform::kSuccess ||
      reg.readString(valueName, value) != platform::kSuccess || value.size() + 1 > size)
    return false;
  std::memcpy(out, value.c_str(), value.size() + 1);
  return true;
}

// Reads into size - 1 bytes to leave room for the separator: with size 10 the value holds at most
// 8 characters, and appending the separator gives 9 plus the NUL.
char* GetShieldDir(char* out, std::size_t size) {
  if (!out || size < 2 || !RegReadString("SOFTWARE\\Orvan Software\\OrvShld", "InstallDir", out, size - 1) ||
      !out[0]) {
    if (out && size) out[0] = '\0';
    return nullptr;
  }
  const std::size_t length = std::strlen(out);
  if (out[length - 1] != kPathSeparator) {
    out[length] = kPathSeparator;
    out[length + 1] = '\0';
  }
  return out;
}
#endif
