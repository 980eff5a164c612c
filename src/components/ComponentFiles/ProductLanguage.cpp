#include "ProductLanguage.h"

#include "platform/registry.h"

#include <cstdint>

namespace componentfiles {

// Reads the "Language" value from the product's machine-wide registry key. language starts at 1,
// so a key that cannot be opened means English; only a stored 0 means Spanish.
bool productLanguageIsSpanish() {
  platform::RegKey key;
  std::uint32_t language = 1;
  if (platform::RegKey::open(platform::RegRoot::LocalMachine, "SOFTWARE\\Orvan Software\\Orvan Antivirus Base",
                             platform::RegAccess::Read, key) == platform::kSuccess)
    key.readDword("Language", language);
  return language == 0;
}

}  // namespace componentfiles
