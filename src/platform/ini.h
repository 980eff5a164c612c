// INI ("private profile") files with the semantics the console relies on: sections and keys
// compare without regard to case (ASCII), values are trimmed of blanks and tabs and lose one
// pair of matching surrounding quotes (both " or both '), a missing key yields the caller's
// default while "key=" yields an empty text, comment lines start with ";", lines without "="
// and keys before the first section are ignored, and the first of duplicate keys wins.
//
// A write keeps every other byte of the file (comments, order, other sections, CRLF line
// ends), replaces an existing key line in place, appends a missing key after the last key of
// its section, creates file and section when missing (not the folder), and replaces the file
// atomically: a temporary file in the same folder, flushed to disk, renamed over the old one.
// Read-modify-write is serialized between processes by an exclusive flock on the folder, so
// concurrent writers of different keys lose nothing. Readers need no lock.
//
// A value whose surrounding blanks or quotes a reader would strip is written inside one pair
// of double quotes, so that it reads back exactly as written.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Reads are bounded: a file larger than kIniMaxFileSize is read up to it; lines longer than
// kIniMaxLineLength are cut there. A write refuses (kInvalidData) a file larger than
// kIniMaxFileSize rather than lose its end.
inline constexpr std::size_t kIniMaxFileSize = 4 << 20;
inline constexpr std::size_t kIniMaxLineLength = 65535;

std::string iniReadString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                          std::string_view defaultValue);
// The value, or std::nullopt when the key (or section, or file) is missing.
std::optional<std::string> iniReadValue(const std::filesystem::path& file, std::string_view section,
                                        std::string_view key);
// Writes key=value. A missing value (nullopt) deletes the key. False (lastError() set) on
// invalid names or values (kInvalidParameter: empty, line breaks, NUL, "]" in a section,
// "=" in a key), a missing folder (kPathNotFound) or a failed write.
bool iniWriteString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                    std::optional<std::string_view> value);
bool iniDeleteSection(const std::filesystem::path& file, std::string_view section);
// Section names in file order, each once (the first spelling).
std::vector<std::string> iniSectionNames(const std::filesystem::path& file);
// Keys of one section, in file order, each once.
std::vector<std::string> iniKeyNames(const std::filesystem::path& file, std::string_view section);

// The same operations on the text of a file, without touching the disk.
namespace ini_text {
std::optional<std::string> readValue(std::string_view text, std::string_view section, std::string_view key);
std::vector<std::string> sectionNames(std::string_view text);
// Every key of one section with the value readValue gives it, in file order, each once.
std::vector<std::pair<std::string, std::string>> sectionValues(std::string_view text, std::string_view section);
std::vector<std::string> keyNames(std::string_view text, std::string_view section);
// The text after the write; the names must be valid (see iniWriteString).
std::string withValue(std::string_view text, std::string_view section, std::string_view key,
                      std::optional<std::string_view> value);
std::string withoutSection(std::string_view text, std::string_view section);
// True when iniWriteString accepts these names and value.
bool validSectionName(std::string_view section);
bool validKeyName(std::string_view key);
bool validValue(std::string_view value);
}  // namespace ini_text

}  // namespace platform
