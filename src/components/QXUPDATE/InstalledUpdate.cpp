/*
 * Reads the installed update's manifest from the work folder, and tests addresses for an http or
 * https scheme.
 */
#include "InstalledUpdate.h"

#include "ComponentFiles.h"

#include <cctype>
#include <string_view>

namespace fs = std::filesystem;

namespace qxupdate {

bool webAddress(const std::string& address) {
  auto starts = [&](std::string_view scheme) {
    if (address.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

std::optional<Manifest> installedManifest(const fs::path& workFolder) {
  std::vector<std::uint8_t> bytes;
  if (componentfiles::readFile(workFolder / kInstalledManifest, kMaxManifestSize, bytes) != platform::kSuccess)
    return std::nullopt;
  return parseManifest(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace qxupdate
