// INI text: reading any bytes must not fail, and a write on any text must read back exactly
// and leave every other section's values as they were.
#include "platform/ini.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace platform;

namespace {
// Compares names with ASCII letters folded to lower case and other bytes as they are, so "Fuzz"
// matches "fUZZ" but names of different lengths never match.
bool sameName(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kIniMaxFileSize) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);

  // Every listed key must read back, and sectionValues must give the same keys, in the same order,
  // with the values readValue returns.
  std::vector<std::string> sections = ini_text::sectionNames(text);
  for (const std::string& section : sections) {
    const std::vector<std::string> keys = ini_text::keyNames(text, section);
    for (const std::string& key : keys)
      if (!ini_text::readValue(text, section, key)) std::abort();
    const auto values = ini_text::sectionValues(text, section);
    if (values.size() != keys.size()) std::abort();
    for (std::size_t i = 0; i < values.size(); ++i)
      if (values[i].first != keys[i] || ini_text::readValue(text, section, keys[i]) != values[i].second) std::abort();
  }

  // Names taken from the input when they are valid, so writes hit existing lines.
  std::string section = sections.empty() ? "Fuzz" : sections.front();
  // A first section whose name the writer would refuse falls back to "Fuzz", as an invalid key
  // falls back to "Key" below.
  if (!ini_text::validSectionName(section)) section = "Fuzz";
  std::vector<std::string> keys = ini_text::keyNames(text, section);
  std::string key = keys.empty() ? "Key" : keys.back();
  if (!ini_text::validKeyName(key)) key = "Key";
  // The value opens with a blank and both quote kinds to test quoting, then a letter from the
  // first byte: data[0] = 30 gives 30 % 26 = 4, so 'e'. Inputs of two bytes or fewer write an
  // empty value.
  const std::string value = size > 2 ? std::string(" \"v'") + char('a' + data[0] % 26) : "";

  const std::string written = ini_text::withValue(text, section, key, std::string_view(value));
  if (ini_text::readValue(written, section, key) != value) std::abort();
  // Every key of the original text reads the same after the write, except the written pair, which
  // is matched case-insensitively as the reader does.
  for (const std::string& other : sections) {
    for (const std::string& k : ini_text::keyNames(text, other)) {
      if (sameName(other, section) && sameName(k, key)) continue;
      if (ini_text::readValue(text, other, k) != ini_text::readValue(written, other, k)) std::abort();
    }
  }

  // Passing nullopt deletes the key instead of setting it.
  const std::string deleted = ini_text::withValue(written, section, key, std::nullopt);
  if (ini_text::readValue(deleted, section, key)) std::abort();
  // Section removal starts from the original text, not from the written one.
  const std::string removed = ini_text::withoutSection(text, section);
  if (!ini_text::keyNames(removed, section).empty()) std::abort();
  return 0;
}
