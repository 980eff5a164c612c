/*
 * Turns one section of the watch-list INI text into browser setting entries. The section's keys
 * are gathered once into a map under lower-cased names, and Size bounds the loop over the numbered
 * Key, Name and Default values. Each accepted entry gets its current value from the registry
 * callback. ReadUrlConfigFile only loads the file's bytes and hands them to ReadUrlConfigSection.
 */
#include "tools/UrlConfig.h"

#include "platform/ini.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

namespace {

using platform::RegRoot;

// "Size": digits only, else 0.
std::uint32_t EntryCount(const std::optional<std::string>& text) {
  if (!text) return 0;
  std::uint64_t count = 0;
  for (char c : *text) {
    // Any non-digit, a sign or a space included, makes the whole count 0, so no entry is read.
    if (c < '0' || c > '9') return 0;
    // Clamping at every step keeps the value far from overflow: "123456" reaches 1000 at its
    // fourth digit and stays there.
    count = std::min<std::uint64_t>(count * 10 + static_cast<std::uint64_t>(c - '0'), kUrlConfigMaxEntries);
  }
  return static_cast<std::uint32_t>(count);
}

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

struct KeyParts {
  RegRoot root;
  std::uint32_t rootHandle;
  std::string subkey;
  std::string valueName;
};

// "ROOT,subkey,value name" with exactly two commas and a root spelled as the product does.
std::optional<KeyParts> SplitKey(const std::string& text) {
  const std::size_t first = text.find(',');
  if (first == std::string::npos) return std::nullopt;
  const std::size_t second = text.find(',', first + 1);
  // A third comma rejects the key, so "HKEY_CURRENT_USER,Software\X,Start,Page" is skipped rather
  // than split further.
  if (second == std::string::npos || text.find(',', second + 1) != std::string::npos) return std::nullopt;
  const std::string_view root(text.data(), first);
  KeyParts parts;
  // The root is compared exactly, so "hkey_current_user" is rejected.
  if (root == "HKEY_LOCAL_MACHINE") {
    parts.root = RegRoot::LocalMachine;
    parts.rootHandle = QSKAS_HKEY_LOCAL_MACHINE;
  } else if (root == "HKEY_CURRENT_USER") {
    parts.root = RegRoot::CurrentUser;
    parts.rootHandle = QSKAS_HKEY_CURRENT_USER;
  } else {
    return std::nullopt;
  }
  parts.subkey = text.substr(first + 1, second - first - 1);
  parts.valueName = text.substr(second + 1);
  if (parts.subkey.size() > BrowserSettingEntry::kMaxText || parts.valueName.size() > BrowserSettingEntry::kMaxText)
    return std::nullopt;
  return parts;
}

}  // namespace

std::vector<BrowserSettingEntry> ReadUrlConfigSection(std::string_view iniText, std::string_view section,
                                                      const RegistryTextReader& registry) {
  // The section is read once; keys compare without regard to case, as the INI helpers do.
  std::map<std::string, std::string> values;
  for (auto& [key, value] : platform::ini_text::sectionValues(iniText, section))
    values.emplace(LowerAscii(key), std::move(value));
  auto read = [&values](const char* key, std::uint32_t i = 0) -> std::optional<std::string> {
    // With i equal to 0 the key is looked up as given; otherwise the number is appended, so
    // ("Key", 3) looks up "key3".
    const auto found = values.find(LowerAscii(i ? key + std::to_string(i) : std::string(key)));
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
  std::vector<BrowserSettingEntry> entries;
  const std::uint32_t count = EntryCount(read("Size"));
  for (std::uint32_t i = 1; i <= count; ++i) {
    const std::optional<std::string> key = read("Key", i);
    const std::optional<KeyParts> parts = key ? SplitKey(*key) : std::nullopt;
    // A skipped entry leaves no gap: the next accepted one is appended right after the last.
    if (!parts) continue;
    const std::optional<std::string> name = read("Name", i);
    if (!name || name->size() > BrowserSettingEntry::kMaxDisplayName) continue;
    const std::optional<std::string> defaultValue = read("Default", i);
    if (!defaultValue || defaultValue->size() > BrowserSettingEntry::kMaxText) continue;

    BrowserSettingEntry& entry = entries.emplace_back();
    entry.SetRootHandle(parts->rootHandle);
    entry.SetSubkey(parts->subkey);
    entry.SetValueName(parts->valueName);
    entry.SetDisplayName(*name);
    entry.SetDefault(*defaultValue);
    // Only a section named exactly "GLOBAL" marks its entries global.
    entry.SetGlobal(section == kUrlConfigGlobalSection);
    if (std::optional<std::string> value = registry(parts->root, parts->subkey, parts->valueName)) {
      entry.SetValue(*value);
    } else {
      entry.SetValue(*defaultValue);
      entry.SetMissing(true);
    }
  }
  return entries;
}

std::vector<BrowserSettingEntry> ReadUrlConfigFile(const std::filesystem::path& file, std::string_view section,
                                                   const RegistryTextReader& registry) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::string text;
  // A file longer than the INI bound is cut at that size, and gcount trims the buffer to the bytes
  // actually read.
  text.resize(platform::kIniMaxFileSize);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return ReadUrlConfigSection(text, section, registry);
}
