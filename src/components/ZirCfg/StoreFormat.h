// The configuration store's file format, shared by the library, the build-time defaults
// compiler and the fuzz target.
//
//   0   "ZCFG"                    4  u32 format version (1)     8  u32 entry count
//   12  entries, each: u32 group, u32 value, u8 kind, u8 0, u16 0, u32 size, size data bytes
//   end u32 CRC-32 of every byte before it
// All numbers little-endian. Entry data by kind:
//   Dword  4 bytes
//   Text   UTF-8 bytes, no NUL
//   List   u32 n, then n times (u32 length, bytes without NUL)
//   Struct u32 item size (>= 1), then whole items
//   Secret empty (an empty text), or a sealed text (SecretCipher.h)
// Entries are unique by (group, value). The reader is bounded and refuses anything else.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace zircfg {

inline constexpr std::size_t kMaxFileSize = 16u << 20;
inline constexpr std::size_t kMaxEntries = 100000;
inline constexpr std::size_t kMaxTextSize = 65535;
inline constexpr std::size_t kMaxListItems = 65535;
inline constexpr std::size_t kMaxBlobSize = 4u << 20;  // one list or struct array in total
inline constexpr std::size_t kMaxItemSize = 65536;

struct Key {
  std::uint32_t group = 0;
  std::uint32_t value = 0;
  auto operator<=>(const Key&) const = default;
};

enum class Kind : std::uint8_t { Dword = 1, Text = 2, List = 3, Struct = 4, Secret = 5 };

struct Value {
  Kind kind = Kind::Dword;
  std::uint32_t number = 0;         // Dword
  std::string text;                 // Text
  std::vector<std::string> list;    // List
  std::uint32_t itemSize = 0;       // Struct
  std::vector<std::uint8_t> bytes;  // Struct items; Secret: the sealed text

  static Value dword(std::uint32_t n);
  static Value ofText(std::string t);
  static Value ofList(std::vector<std::string> items);
  static Value ofStruct(std::uint32_t size, std::vector<std::uint8_t> data);
  bool operator==(const Value&) const = default;
};

using Values = std::map<Key, Value>;

// Values the store keeps encrypted in its file (the proxy password).
bool isSecretValue(const Key& key);

// True when the value fits the format's bounds (what a set must check before storing).
bool withinBounds(const Value& value);

// Decodes a whole file. On failure returns false, leaves out unchanged and says why.
bool decode(std::span<const std::uint8_t> data, Values& out, std::string* why = nullptr);

// Encodes values (Secret entries are written as given). Values must be within bounds.
std::vector<std::uint8_t> encode(const Values& values);

std::uint32_t crc32(std::span<const std::uint8_t> data);

}  // namespace zircfg
