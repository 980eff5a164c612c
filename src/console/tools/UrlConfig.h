// The watch list "UrlConfig.ini" of the browser settings recovery page: sections "USER" and
// "GLOBAL", each with "Size" and, for i = 1..Size, "Key<i>" (root, subkey and value name
// separated by exactly two commas; root "HKEY_LOCAL_MACHINE" or "HKEY_CURRENT_USER", in that
// case), "Name<i>" (display name) and "Default<i>" (default value). An entry with a malformed
// key, another root, a missing name or default, or a text longer than its record field is
// skipped; the following entries are still read.
#pragma once

#include "platform/registry.h"
#include "tools/BrowserSettingEntry.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kUrlConfigFile = "UrlConfig.ini";
inline constexpr const char* kUrlConfigUserSection = "USER";
inline constexpr const char* kUrlConfigGlobalSection = "GLOBAL";
// A "Size" above this reads only this many entries, so a damaged file cannot stall the page.
inline constexpr std::uint32_t kUrlConfigMaxEntries = 1000;

// The current text of a registry value, or nothing when it cannot be read.
using RegistryTextReader = std::function<std::optional<std::string>(platform::RegRoot root, const std::string& subkey,
                                                                    const std::string& valueName)>;

// The accepted entries of one section of the file's text, each with its current value read
// through `registry` (not found: the default, with the missing flag set).
std::vector<BrowserSettingEntry> ReadUrlConfigSection(std::string_view iniText, std::string_view section,
                                                      const RegistryTextReader& registry);
// The same from the file, read up to the INI size bound; a missing file has no entries.
std::vector<BrowserSettingEntry> ReadUrlConfigFile(const std::filesystem::path& file, std::string_view section,
                                                   const RegistryTextReader& registry);
