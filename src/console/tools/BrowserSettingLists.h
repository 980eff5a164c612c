// What the browser settings recovery page works on: the watched values of "UrlConfig.ini" in
// four lists (user and machine entries, each current and saved), rows numbered over the user
// entries first, and the changes the page's buttons make before "Aceptar" writes them.
#pragma once

#include "tools/BrowserSettingEntry.h"
#include "tools/TraceCleanCopies.h"
#include "tools/UrlConfig.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class BrowserSettingLists {
 public:
  // Writes a REG_SZ value into an existing key; false when it could not.
  using RegistryTextWriter = std::function<bool(platform::RegRoot root, const std::string& subkey,
                                                const std::string& valueName, const std::string& text)>;

  // Reads "USER", and "GLOBAL" for an administrator; a section without an accepted entry
  // leaves no rows at all. Each saved record then takes its copy from `copies`; a record
  // without a usable copy becomes a copy of the current one and is stored at once.
  void Load(const std::filesystem::path& watchList, bool administrator, TraceCleanCopies& copies,
            const RegistryTextReader& registry);
  void Clear();

  int RowCount() const { return static_cast<int>(userCurrent_.size() + globalCurrent_.size()); }
  const BrowserSettingEntry& Current(int row) const;
  const BrowserSettingEntry& Saved(int row) const;

  // The buttons' changes of one row; each marks what it changed as pending.
  void SaveValue(int row);
  void Restore(int row);
  void RestoreOriginal(int row);
  void Modify(int row, const std::string& current, const std::string& saved);

  // Writes every pending current value into its existing key and stores every pending saved
  // copy; nothing when `copies` is closed. Failures are ignored.
  void Accept(TraceCleanCopies& copies, const RegistryTextWriter& write);

 private:
  BrowserSettingEntry& CurrentAt(int row);
  BrowserSettingEntry& SavedAt(int row);

  std::vector<BrowserSettingEntry> userCurrent_, globalCurrent_, userSaved_, globalSaved_;
};

// The real registry: a value up to the record's text size, and a write that never creates a key.
std::optional<std::string> ReadRegistryText(platform::RegRoot root, const std::string& subkey,
                                            const std::string& valueName);
bool WriteRegistryText(platform::RegRoot root, const std::string& subkey, const std::string& valueName,
                       const std::string& text);
