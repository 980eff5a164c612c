// What the console sees of the operating system. Version and display facts come from the
// emulated registry, so every version-dependent branch can be tested; the defaults describe
// Windows XP Service Pack 2 on a true-colour display.
//
// Emulated values, all under HKLM "SYSTEM\Orvan Emulation":
//   "PlatformId"  DWORD 1 (9x) or 2 (NT), default 2
//   "MajorVersion", "MinorVersion", "BuildNumber"  DWORD, default 5, 1, 2600
//   "CSDVersion"  string, default "Service Pack 2"
//   "PhysicalMemoryMB"  DWORD, overrides the host's memory when present
//   "DisplayColours"  DWORD, colour count of the display (0 or absent: more than 256)
//   "ComCtl32Version" string "major.minor.build.revision", default "6.0.2900.2180"
//   "ComputerName"  string, default the host's name up to its first "."
//   "SystemLanguage"  DWORD, the Windows language identifier (e.g. 0x0C0A) in the version
//                 information of the system's user library; absent: that library has none
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

inline constexpr const char* kEmulationKey = "SYSTEM\\Orvan Emulation";

struct OsVersion {
  std::uint32_t platformId = 2;  // 1: 9x family, 2: NT family
  std::uint32_t major = 5;
  std::uint32_t minor = 1;
  std::uint32_t build = 2600;
  std::string servicePack = "Service Pack 2";
};

// Never fails: values missing from the registry keep their defaults.
OsVersion osVersion();

// Physical memory in bytes (the emulated value when set, else the host's).
std::uint64_t physicalMemoryBytes();

// Number of colours the display shows; std::nullopt means "more than 256" (true colour).
std::optional<std::uint32_t> displayColourCount();

struct FileVersion {
  std::uint16_t major = 0, minor = 0, build = 0, revision = 0;
  std::string text() const;  // "1.2.3.4"
};

inline constexpr const char* kDefaultComCtl32Version = "6.0.2900.2180";

// Parses "major.minor.build.revision" (missing trailing parts are 0); nullopt when it is not
// one to four dot-separated numbers of 0..65535.
std::optional<FileVersion> parseFileVersion(const std::string& text);

// The version stamped into a built product file (library or program); see versionstamp.h.
// A path (holding "/") names the file, found without regard to case in its folder; a bare
// product name ("QXUPDATE.DLL") is looked up in the program's folder, then among the modules
// already loaded. The system library "comctl32.dll" answers from the emulated registry.
// nullopt when the file is missing (kFileNotFound), unreadable, or carries no stamp.
std::optional<FileVersion> fileVersion(const std::string& pathOrProductName);

// The language identifier of the first translation entry in a file's version information.
// The system's user library ("user32.dll", "user.exe") answers from the emulated value
// "SystemLanguage"; product files carry no translation table. nullopt when the file has no
// entry (or the emulated value is not a 16-bit identifier).
std::optional<std::uint16_t> fileLanguage(const std::string& pathOrProductName);

// The computer's name as the emulated machine reports it.
std::string computerName();

}  // namespace platform
