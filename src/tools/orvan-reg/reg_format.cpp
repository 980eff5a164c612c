/*
 * Converts between stored registry values and the text forms reg.exe shows and accepts. kTypes
 * maps type numbers to names and marks the types add may create. typeName and parseTypeName look
 * names up in that table. formatData renders stored bytes for a query line, and parseData turns /d
 * text back into bytes. Numbers are stored little-endian except REG_DWORD_BIG_ENDIAN; data whose
 * size does not fit its type is shown as hex digits.
 */
#include "reg_format.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace orvanreg {

using platform::RegType;

namespace {

// number is the numeric value of the RegType; addable marks the types parseTypeName accepts.
struct TypeEntry {
  std::uint32_t number;
  const char* name;
  bool addable;
};

// Entries marked false still get a name in query output but cannot be given to /t.
constexpr TypeEntry kTypes[] = {
    {0, "REG_NONE", true},
    {1, "REG_SZ", true},
    {2, "REG_EXPAND_SZ", true},
    {3, "REG_BINARY", true},
    {4, "REG_DWORD", true},
    {5, "REG_DWORD_BIG_ENDIAN", true},
    {6, "REG_LINK", false},
    {7, "REG_MULTI_SZ", true},
    {8, "REG_RESOURCE_LIST", false},
    {9, "REG_FULL_RESOURCE_DESCRIPTOR", false},
    {10, "REG_RESOURCE_REQUIREMENTS_LIST", false},
    {11, "REG_QWORD", true},
};

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// Each byte becomes two uppercase digits, high nibble first: {0x0A, 0xFF} gives "0AFF".
std::string hexUpper(const std::vector<std::uint8_t>& data) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(data.size() * 2);
  for (std::uint8_t byte : data) {
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
  }
  return out;
}

std::uint64_t littleEndian(const std::vector<std::uint8_t>& data) {
  std::uint64_t value = 0;
  // Reads from the last byte to the first, so {0x78, 0x56, 0x34, 0x12} gives 0x12345678.
  for (std::size_t i = data.size(); i-- > 0;) value = value << 8 | data[i];
  return value;
}

// Decimal or 0x-prefixed hex, the whole text, no sign, at most max.
bool parseNumber(const std::string& text, std::uint64_t max, std::uint64_t& out) {
  // The last character must be a hex digit, which refuses empty text, a bare "0x" and trailing
  // spaces.
  if (text.empty() || !std::isxdigit(static_cast<unsigned char>(text.back()))) return false;
  // Hex needs at least one digit after "0x", hence more than two characters.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string digits = hex ? text.substr(2) : text;
  // The digit check refuses the signs and leading spaces that strtoull would accept, such as "-1"
  // or " 5".
  for (char c : digits)
    if (hex ? !std::isxdigit(static_cast<unsigned char>(c)) : !std::isdigit(static_cast<unsigned char>(c)))
      return false;
  errno = 0;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(digits.c_str(), &end, hex ? 16 : 10);
  // ERANGE catches numbers above 64 bits; max catches, for example, 4294967296 for a DWORD.
  if (errno == ERANGE || *end != '\0' || value > max) return false;
  out = value;
  return true;
}

}  // namespace

std::string typeName(RegType type) {
  for (const TypeEntry& entry : kTypes)
    if (entry.number == static_cast<std::uint32_t>(type)) return entry.name;
  // A type number without a table entry shows in hex, so type 21 shows as "0x15".
  char text[32];
  std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(type));
  return text;
}

std::optional<RegType> parseTypeName(const std::string& name) {
  // Upper-casing first makes "reg_dword" match "REG_DWORD".
  const std::string wanted = upper(name);
  for (const TypeEntry& entry : kTypes)
    if (entry.addable && wanted == entry.name) return static_cast<RegType>(entry.number);
  return std::nullopt;
}

std::string formatData(const platform::RegValue& value) {
  const auto& data = value.data;
  const char* text = reinterpret_cast<const char*>(data.data());
  char number[32];
  switch (value.type) {
    case RegType::String:
    // Text stops at the first zero byte or at the end of the data, so a string without a
    // terminator still shows in full.
    case RegType::ExpandString: return data.empty() ? std::string() : std::string(text, strnlen(text, data.size()));
    case RegType::MultiString: {
      std::string out;
      std::size_t start = 0;
      while (start < data.size()) {
        const std::size_t length = strnlen(text + start, data.size() - start);
        // Bytes "a", 0, "b", 0, 0 show as a\0b; anything after the empty item is not shown.
        if (length == 0) break;  // the empty item ends the list
        // Items are joined by the two characters backslash and zero, the same default separator
        // that add passes to parseData.
        if (!out.empty()) out += "\\0";
        out.append(text + start, length);
        start += length + 1;
      }
      return out;
    }
    case RegType::Dword:
    case RegType::Qword:
      // A DWORD of other than 4 bytes or a QWORD of other than 8 falls through to hex digits.
      if (data.size() == (value.type == RegType::Dword ? 4u : 8u)) {
        std::snprintf(number, sizeof number, "0x%llx", static_cast<unsigned long long>(littleEndian(data)));
        return number;
      }
      break;
    case RegType::DwordBigEndian:
      if (data.size() == 4) {
        std::snprintf(number, sizeof number, "0x%x",
                      static_cast<unsigned>(data[0] << 24 | data[1] << 16 | data[2] << 8 | data[3]));
        return number;
      }
      break;
    default: break;
  }
  return hexUpper(data);
}

bool parseData(RegType type, const std::string& text, const std::string& separator, std::vector<std::uint8_t>& out,
               std::string& message) {
  out.clear();
  std::uint64_t number = 0;
  switch (type) {
    case RegType::String:
    case RegType::ExpandString:
      // One trailing zero byte is added, so empty text stores a single zero.
      out.assign(text.begin(), text.end());
      out.push_back(0);
      return true;
    case RegType::MultiString: {
      if (separator.empty()) {
        message = "The separator of /s must not be empty.";
        return false;
      }
      std::size_t start = 0;
      // Each item is stored with a zero after it, then one final zero: "a\0b" gives 'a', 0, 'b',
      // 0, 0. A leading or trailing separator makes an empty item and is refused.
      while (!text.empty() && start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        if (end == start) {
          message = "REG_MULTI_SZ data must not hold an empty item.";
          return false;
        }
        out.insert(out.end(), text.begin() + static_cast<long>(start), text.begin() + static_cast<long>(end));
        out.push_back(0);
        start = end + separator.size();
      }
      out.push_back(0);
      return true;
    }
    case RegType::Dword:
    case RegType::DwordBigEndian:
      if (!parseNumber(text, 0xFFFFFFFFull, number)) {
        message = "REG_DWORD data must be a number from 0 to 4294967295, decimal or 0x hex.";
        return false;
      }
      // Stored low byte first: 0x12345678 gives 78 56 34 12, which the big-endian type reverses to
      // 12 34 56 78.
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(number >> (8 * i)));
      if (type == RegType::DwordBigEndian) std::reverse(out.begin(), out.end());
      return true;
    case RegType::Qword:
      if (!parseNumber(text, ~0ull, number)) {
        message = "REG_QWORD data must be a 64-bit number, decimal or 0x hex.";
        return false;
      }
      for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(number >> (8 * i)));
      return true;
    default:
      // Covers REG_BINARY, REG_NONE and any other type; empty text gives empty data.
      if (text.size() % 2 != 0 ||
          !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); })) {
        message = "Binary data must be an even number of hex digits.";
        return false;
      }
      for (std::size_t i = 0; i < text.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::strtoul(text.substr(i, 2).c_str(), nullptr, 16)));
      return true;
  }
}

}  // namespace orvanreg
