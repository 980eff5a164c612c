// INI ("private profile") files with the semantics the console relies on: sections and keys
// compare without regard to case, values are trimmed of blanks and lose one pair of matching
// surrounding quotes, a missing key yields the caller's default, and a write keeps the rest of
// the file, creates file and section when missing and replaces the file atomically.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Reads are bounded: a file larger than this is read up to it; lines longer than
// kIniMaxLineLength are cut there.
inline constexpr std::size_t kIniMaxFileSize = 4 << 20;
inline constexpr std::size_t kIniMaxLineLength = 65535;

std::string iniReadString(const std::filesystem::path& file, std::string_view section,
                          std::string_view key, std::string_view defaultValue);
// Writes key=value. A missing value (nullopt) deletes the key.
bool iniWriteString(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, std::optional<std::string_view> value);
bool iniDeleteSection(const std::filesystem::path& file, std::string_view section);
std::vector<std::string> iniSectionNames(const std::filesystem::path& file);
// Keys of one section, in file order.
std::vector<std::string> iniKeyNames(const std::filesystem::path& file, std::string_view section);

}  // namespace platform
