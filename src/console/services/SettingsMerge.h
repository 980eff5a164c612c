// The console's binding of the settings-merge library "KvMerger.dll" (interfaces/KvMerger.h):
// loaded with all five exports or not at all; every call answers KVM_NOT_AVAILABLE (-10)
// while it is not loaded. The submission's texts read the policies file's date through it.
#pragma once

#include "interfaces/KvMerger.h"
#include "services/LibraryWrapper.h"

#include <cstdint>
#include <optional>
#include <string>

// A system time of the product's libraries: eight little-endian 16-bit words.
struct SystemTime {
  std::uint16_t year = 0, month = 0, dayOfWeek = 0, day = 0, hour = 0, minute = 0, second = 0, milliseconds = 0;
  bool IsZero() const { return !year && !month && !dayOfWeek && !day && !hour && !minute && !second && !milliseconds; }
};
SystemTime ReadSystemTime(const unsigned char* record);

class SettingsMergeLibrary {
 public:
  SettingsMergeLibrary();
  // folderOrPath as LibraryWrapper::load: a folder ending with the separator, a full path, or
  // empty for the install folder. 0 on success.
  int Load(const std::string& folderOrPath);
  void Unload() { lib_.unload(); }
  bool Loaded() const { return lib_.loaded(); }

  KvMergerHandle GetKvMerger() const;  // null while not loaded
  void ReleaseKvMerger(KvMergerHandle merger) const;
  int Merge(KvMergerHandle merger, const char* sourcePath, const char* targetPath) const;
  int GetKvShieldInfo(KvMergerHandle merger, const char* policiesPath, unsigned char* info) const;
  int AddApplicationToGroup(KvMergerHandle merger, const char* policiesPath, const char* group,
                            const char* application) const;

 private:
  LibraryWrapper lib_{"KvMerger.dll"};
  GetKvMerger_Fn get_ = nullptr;
  ReleaseKvMerger_Fn release_ = nullptr;
  Merge_Fn merge_ = nullptr;
  GetKvShieldInfo_Fn info_ = nullptr;
  AddApplicationToGroup_Fn add_ = nullptr;
};

// The date of product folder + "Policies.SIG" as the library in the product folder reports it;
// nullopt when the library, the file or the date is missing.
std::optional<SystemTime> PoliciesFileDate(const std::string& productFolder);
