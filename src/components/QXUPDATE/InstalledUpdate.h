// What the last installed update says (its manifest in the engine's work folder), read without
// the transfer part of the engine.
#pragma once

#include "Manifest.h"

#include <filesystem>
#include <optional>
#include <string>

namespace qxupdate {

// The name of the installed manifest inside the work folder.
inline constexpr const char* kInstalledManifest = "Installed.manifest";

// The manifest of the update installed last, nullopt when none was (or it is unreadable).
std::optional<Manifest> installedManifest(const std::filesystem::path& workFolder);

// True for http and https addresses, the only ones the engine hands out to be opened.
bool webAddress(const std::string& address);

}  // namespace qxupdate
