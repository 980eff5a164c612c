/*
 * Binds the five KvMerger.dll exports in the constructor and forwards each method through
 * lib_.call, which answers the given fallback (null or KVM_NOT_AVAILABLE) while the library is not
 * loaded. PoliciesFileDate builds a fresh SettingsMergeLibrary on each call. It loads it, gets a
 * merger, fills an info record, releases the merger, then decodes the date at
 * KVM_INFO_DATE_OFFSET.
 */
#include "services/SettingsMerge.h"

#include "interfaces/RecordBytes.h"

#include <array>

SystemTime ReadSystemTime(const unsigned char* record) {
  // Word i is byte 2i ORed with byte 2i+1 shifted up eight bits, so bytes 0x34 0x12 give 0x1234;
  // the shift binds before the OR.
  auto word = [record](int i) { return static_cast<std::uint16_t>(record[2 * i] | record[2 * i + 1] << 8); };
  return {word(0), word(1), word(2), word(3), word(4), word(5), word(6), word(7)};
}

SettingsMergeLibrary::SettingsMergeLibrary() {
  lib_.bind("GetKvMerger", get_);
  lib_.bind("ReleaseKvMerger", release_);
  lib_.bind("Merge", merge_);
  lib_.bind("GetKvShieldInfo", info_);
  lib_.bind("AddApplicationToGroup", add_);
}

int SettingsMergeLibrary::Load(const std::string& folderOrPath) { return lib_.load(folderOrPath.c_str()); }

KvMergerHandle SettingsMergeLibrary::GetKvMerger() const {
  return lib_.call(static_cast<KvMergerHandle>(nullptr), get_);
}

void SettingsMergeLibrary::ReleaseKvMerger(KvMergerHandle merger) const {
  // A null handle is never passed to the library.
  if (merger) lib_.callVoid(release_, merger);
}

int SettingsMergeLibrary::Merge(KvMergerHandle merger, const char* sourcePath, const char* targetPath) const {
  return lib_.call(static_cast<int>(KVM_NOT_AVAILABLE), merge_, merger, sourcePath, targetPath);
}

int SettingsMergeLibrary::GetKvShieldInfo(KvMergerHandle merger, const char* policiesPath, unsigned char* info) const {
  return lib_.call(static_cast<int>(KVM_NOT_AVAILABLE), info_, merger, policiesPath, info);
}

int SettingsMergeLibrary::AddApplicationToGroup(KvMergerHandle merger, const char* policiesPath, const char* group,
                                                const char* application) const {
  return lib_.call(static_cast<int>(KVM_NOT_AVAILABLE), add_, merger, policiesPath, group, application);
}

std::optional<SystemTime> PoliciesFileDate(const std::string& productFolder) {
  SettingsMergeLibrary library;
  if (productFolder.empty() || library.Load(productFolder) != 0) return std::nullopt;
  const KvMergerHandle merger = library.GetKvMerger();
  if (!merger) return std::nullopt;
  std::array<unsigned char, KVM_INFO_SIZE> info{};
  // Before the call, the record's first 32-bit field is set to KVM_INFO_SIZE; the rest stays
  // zeroed.
  recordPutU32(info.data(), 0, KVM_INFO_SIZE);
  const std::string policies = productFolder + KVM_POLICIES_FILE;
  const int result = library.GetKvShieldInfo(merger, policies.c_str(), info.data());
  // The merger is released before the result check, so it is freed on both outcomes.
  library.ReleaseKvMerger(merger);
  if (result != KVM_OK) return std::nullopt;
  const SystemTime date = ReadSystemTime(info.data() + KVM_INFO_DATE_OFFSET);
  // An all-zero date counts as no date.
  if (date.IsZero()) return std::nullopt;
  return date;
}
