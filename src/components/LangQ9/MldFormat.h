// The translation dictionary file (".mld"). All integers are 32-bit little-endian:
//   "OMLD", version (1), language count
//   per language: language index, entry count, then per entry:
//     source length, source bytes, translation length, translation bytes
// Texts are UTF-8 without terminator. The reader checks every count and length against what
// is left of the file and the limits below, and rejects the whole file on any mismatch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace mld {

inline constexpr std::uint32_t kVersion = 1;
inline constexpr std::size_t kMaxFileSize = 16u << 20;
inline constexpr std::uint32_t kMaxLanguages = 64;
inline constexpr std::uint32_t kMaxLanguageIndex = 255;
inline constexpr std::uint32_t kMaxTextLength = 64u << 10;

using Catalog = std::unordered_map<std::string, std::string>;
using Dictionary = std::map<std::uint32_t, Catalog>;  // by language index

// Returns false and a reason when the image is not a valid dictionary.
bool parse(const std::uint8_t* data, std::size_t size, Dictionary& out, std::string& error);
std::vector<std::uint8_t> serialize(const Dictionary& dictionary);

}  // namespace mld
