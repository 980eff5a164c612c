/*
 * Keeps the current and saved records of the watch list and moves values between them. Load reads
 * the entries, takes the saved copies from TraceCleanCopies and empties values missing from the
 * registry. The row methods change values and set pending flags, and Accept writes what is
 * pending. Each saved list starts as a copy of its current list, so row i of one matches row i of
 * the other.
 */
#include "tools/BrowserSettingLists.h"

#include "services/RegistryIni.h"

namespace {

// Only the local-machine handle maps to LocalMachine; every other handle, 0 included, reads as
// CurrentUser.
platform::RegRoot RootOf(const BrowserSettingEntry& entry) {
  return entry.RootHandle() == QSKAS_HKEY_LOCAL_MACHINE ? platform::RegRoot::LocalMachine
                                                        : platform::RegRoot::CurrentUser;
}

// Each saved record starts as the current one without value, default and pending flag, and
// takes the library's copy; without a usable copy it becomes the current record, stored now.
void FetchCopies(const std::vector<BrowserSettingEntry>& current, std::vector<BrowserSettingEntry>& saved,
                 TraceCleanCopies& copies) {
  saved = current;
  for (std::size_t i = 0; i < saved.size(); ++i) {
    BrowserSettingEntry& copy = saved[i];
    copy.SetValue({});
    copy.SetDefault({});
    copy.SetPending(false);
    // Pending is cleared before Get, so a pending flag seen afterwards was set by Get. A nonzero
    // result or that flag replaces the copy with the current record, value and default included.
    if (copies.Get(copy) != 0 || copy.Pending()) {
      copy = current[i];
      copies.Store(copy);
    }
    copy.SetPending(false);
  }
}

// A value absent from the registry shows empty, not as its default.
void EmptyMissingValues(std::vector<BrowserSettingEntry>& current) {
  for (BrowserSettingEntry& entry : current) {
    if (!entry.Missing()) continue;
    entry.SetMissing(false);
    entry.SetValue({});
  }
}

void AcceptList(std::vector<BrowserSettingEntry>& current, std::vector<BrowserSettingEntry>& saved,
                TraceCleanCopies& copies, const BrowserSettingLists::RegistryTextWriter& write) {
  // Relies on saved being as long as current, which FetchCopies keeps.
  for (std::size_t i = 0; i < current.size(); ++i) {
    if (current[i].Pending())
      write(RootOf(current[i]), current[i].Subkey(), current[i].ValueName(), current[i].Value());
    if (saved[i].Pending()) {
      saved[i].SetPending(false);
      // An empty saved value is stored as missing.
      saved[i].SetMissing(saved[i].Value().empty());
      copies.Store(saved[i]);
    }
  }
}

}  // namespace

void BrowserSettingLists::Clear() {
  userCurrent_.clear();
  globalCurrent_.clear();
  userSaved_.clear();
  globalSaved_.clear();
}

void BrowserSettingLists::Load(const std::filesystem::path& watchList, bool administrator, TraceCleanCopies& copies,
                               const RegistryTextReader& registry) {
  // Clearing first means every early return below leaves zero rows.
  Clear();
  std::vector<BrowserSettingEntry> user = ReadUrlConfigFile(watchList, kUrlConfigUserSection, registry);
  std::vector<BrowserSettingEntry> global;
  if (administrator) global = ReadUrlConfigFile(watchList, kUrlConfigGlobalSection, registry);
  // A user without administrator rights never reads GLOBAL, so an empty global list does not stop
  // that user's load.
  if (user.empty() || (administrator && global.empty())) return;
  userCurrent_ = std::move(user);
  globalCurrent_ = std::move(global);
  // The copies are taken before missing values are emptied, so a fallback copy keeps the value and
  // missing flag as read.
  FetchCopies(userCurrent_, userSaved_, copies);
  FetchCopies(globalCurrent_, globalSaved_, copies);
  EmptyMissingValues(userCurrent_);
  EmptyMissingValues(globalCurrent_);
}

BrowserSettingEntry& BrowserSettingLists::CurrentAt(int row) {
  const auto r = static_cast<std::size_t>(row);
  // Rows below the user count index the user list and the rest index the global list; with 3 user
  // rows, row 4 is global entry 1. A row past both lists, or a negative row turned into a huge
  // size_t, makes at() throw std::out_of_range.
  return r < userCurrent_.size() ? userCurrent_[r] : globalCurrent_.at(r - userCurrent_.size());
}

BrowserSettingEntry& BrowserSettingLists::SavedAt(int row) {
  const auto r = static_cast<std::size_t>(row);
  return r < userSaved_.size() ? userSaved_[r] : globalSaved_.at(r - userSaved_.size());
}

const BrowserSettingEntry& BrowserSettingLists::Current(int row) const {
  // The const lookups reuse the non-const ones and change nothing through them.
  return const_cast<BrowserSettingLists*>(this)->CurrentAt(row);
}

const BrowserSettingEntry& BrowserSettingLists::Saved(int row) const {
  return const_cast<BrowserSettingLists*>(this)->SavedAt(row);
}

void BrowserSettingLists::SaveValue(int row) {
  SavedAt(row).SetValue(CurrentAt(row).Value());
  SavedAt(row).SetPending(true);
}

void BrowserSettingLists::Restore(int row) {
  CurrentAt(row).SetValue(SavedAt(row).Value());
  CurrentAt(row).SetPending(true);
}

void BrowserSettingLists::RestoreOriginal(int row) {
  // The original is the saved record's default, which FetchCopies took from the library's copy or
  // from the current record.
  const std::string original = SavedAt(row).Default();
  for (BrowserSettingEntry* entry : {&CurrentAt(row), &SavedAt(row)}) {
    entry->SetValue(original);
    entry->SetPending(true);
  }
}

void BrowserSettingLists::Modify(int row, const std::string& current, const std::string& saved) {
  CurrentAt(row).SetValue(current);
  CurrentAt(row).SetPending(true);
  SavedAt(row).SetValue(saved);
  SavedAt(row).SetPending(true);
}

void BrowserSettingLists::Accept(TraceCleanCopies& copies, const RegistryTextWriter& write) {
  // A closed copy store also skips the registry writes.
  if (!copies.IsOpen()) return;
  AcceptList(userCurrent_, userSaved_, copies, write);
  AcceptList(globalCurrent_, globalSaved_, copies, write);
}

std::optional<std::string> ReadRegistryText(platform::RegRoot root, const std::string& subkey,
                                            const std::string& valueName) {
  // kMaxText + 1 bytes is the record's whole text field, so a value read here fits its field.
  char value[BrowserSettingEntry::kMaxText + 1];
  if (!RegReadString(root, subkey.c_str(), valueName.c_str(), value, sizeof value)) return std::nullopt;
  return std::string(value);
}

bool WriteRegistryText(platform::RegRoot root, const std::string& subkey, const std::string& valueName,
                       const std::string& text) {
  return RegWriteString(root, subkey.c_str(), valueName.c_str(), text.c_str());
}
