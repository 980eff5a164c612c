// The browser watch list "UrlConfig.ini": any text gives at most the bounded number of entries
// per section, each with a root the page knows, texts that fit their fields, and the flags of
// its section.
#include "tools/UrlConfig.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Values whose subkey starts with "S" are present in the registry; the rest are missing.
  const RegistryTextReader registry = [](platform::RegRoot, const std::string& subkey,
                                         const std::string&) -> std::optional<std::string> {
    if (!subkey.empty() && subkey[0] == 'S') return subkey + subkey;
    return std::nullopt;
  };
  for (const char* section : {kUrlConfigUserSection, kUrlConfigGlobalSection}) {
    const bool global = std::string_view(section) == kUrlConfigGlobalSection;
    std::vector<BrowserSettingEntry> entries = ReadUrlConfigSection(text, section, registry);
    if (entries.size() > kUrlConfigMaxEntries) std::abort();
    for (BrowserSettingEntry& entry : entries) {
      if (entry.RootHandle() != QSKAS_HKEY_CURRENT_USER && entry.RootHandle() != QSKAS_HKEY_LOCAL_MACHINE) std::abort();
      if (entry.Global() != global || entry.Pending()) std::abort();
      if (entry.Subkey().find(',') != std::string::npos || entry.ValueName().find(',') != std::string::npos)
        std::abort();
      if (entry.Value().size() > BrowserSettingEntry::kMaxText ||
          entry.Default().size() > BrowserSettingEntry::kMaxText ||
          entry.DisplayName().size() > BrowserSettingEntry::kMaxDisplayName)
        std::abort();
      const bool present = registry({}, entry.Subkey(), {}).has_value();
      if (entry.Missing() == present || (!present && entry.Value() != entry.Default())) std::abort();
    }
  }
  return 0;
}
