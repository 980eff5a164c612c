/*
 * Checks the system facts the platform reports. First the built-in defaults: version 5.1 build
 * 2600, the service pack text, the common-controls version, real physical memory and the host's
 * name. Then how values written under kEmulationKey in the machine hive replace them, and how
 * unreadable ones are ignored. Each test runs on its own TempMachine, so emulated values written
 * in one test are not seen by another.
 */
#include "platform/system.h"
#include "platform/error.h"
#include "platform/registry.h"
#include "temp_machine.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace platform;

namespace {

class SystemFacts : public TempMachineTest {
 protected:
  // A failed create is recorded as a test failure, but an unopened key is still returned to the
  // caller.
  RegKey emulation() {
    RegKey key;
    EXPECT_EQ(RegKey::create(RegRoot::LocalMachine, kEmulationKey, key), kSuccess);
    return key;
  }
};

TEST_F(SystemFacts, DefaultsDescribeWindowsXpServicePack2) {
  OsVersion v = osVersion();
  EXPECT_EQ(v.platformId, 2u);
  EXPECT_EQ(v.major, 5u);
  EXPECT_EQ(v.minor, 1u);
  EXPECT_EQ(v.build, 2600u);
  EXPECT_EQ(v.servicePack, "Service Pack 2");
  // No colour count is reported unless one is emulated.
  EXPECT_EQ(displayColourCount(), std::nullopt);
  std::optional<FileVersion> comctl = fileVersion("ComCtl32.DLL");
  ASSERT_TRUE(comctl);
  EXPECT_EQ(comctl->text(), kDefaultComCtl32Version);
  // Physical memory is the real page count times the page size from sysconf.
  EXPECT_EQ(physicalMemoryBytes(), static_cast<std::uint64_t>(::sysconf(_SC_PHYS_PAGES)) * ::sysconf(_SC_PAGESIZE));
  EXPECT_FALSE(computerName().empty());
}

TEST_F(SystemFacts, EmulatedValuesOverrideTheDefaults) {
  RegKey key = emulation();
  ASSERT_EQ(key.writeDword("PlatformId", 1), kSuccess);
  ASSERT_EQ(key.writeDword("MajorVersion", 4), kSuccess);
  ASSERT_EQ(key.writeDword("MinorVersion", 90), kSuccess);
  ASSERT_EQ(key.writeDword("BuildNumber", 3000), kSuccess);
  // A service pack text of one space is kept as it is, not trimmed or treated as missing.
  ASSERT_EQ(key.writeString("CSDVersion", " "), kSuccess);
  ASSERT_EQ(key.writeDword("PhysicalMemoryMB", 96), kSuccess);
  ASSERT_EQ(key.writeDword("DisplayColours", 256), kSuccess);
  ASSERT_EQ(key.writeString("ComCtl32Version", "4.70.3110.0"), kSuccess);
  ASSERT_EQ(key.writeString("ComputerName", "OFICINA-1"), kSuccess);

  OsVersion v = osVersion();
  EXPECT_EQ(v.platformId, 1u);
  EXPECT_EQ(v.major, 4u);
  EXPECT_EQ(v.minor, 90u);
  EXPECT_EQ(v.build, 3000u);
  EXPECT_EQ(v.servicePack, " ");
  // PhysicalMemoryMB counts mebibytes: 96 << 20 is 100663296 bytes.
  EXPECT_EQ(physicalMemoryBytes(), 96ull << 20);
  EXPECT_EQ(displayColourCount(), 256u);
  EXPECT_EQ(computerName(), "OFICINA-1");
  std::optional<FileVersion> comctl = fileVersion("comctl32.dll");
  ASSERT_TRUE(comctl);
  EXPECT_EQ(comctl->major, 4);
  EXPECT_EQ(comctl->minor, 70);
}

TEST_F(SystemFacts, TheUserLibrarysLanguageIsTheEmulatedOne) {
  // Without an emulated language there is none.
  EXPECT_EQ(fileLanguage("user32.dll"), std::nullopt);
  RegKey key = emulation();
  ASSERT_EQ(key.writeDword("SystemLanguage", 0x0C0A), kSuccess);
  // The user library matches without regard to case or to a leading folder, and user.exe matches
  // too; other names and a name with a further suffix do not.
  EXPECT_EQ(fileLanguage("USER32.DLL"), 0x0C0A);
  EXPECT_EQ(fileLanguage("user.exe"), 0x0C0A);
  EXPECT_EQ(fileLanguage("/some/folder/user32.dll"), 0x0C0A);
  EXPECT_EQ(fileLanguage("kernel32.dll"), std::nullopt);
  EXPECT_EQ(fileLanguage("user32.dll.bak"), std::nullopt);
  // 0 and values above 16 bits are not taken as a language.
  for (std::uint32_t bad : {0u, 0x10000u}) {
    ASSERT_EQ(key.writeDword("SystemLanguage", bad), kSuccess);
    EXPECT_EQ(fileLanguage("user32.dll"), std::nullopt) << bad;
  }
}

TEST_F(SystemFacts, UnreadableEmulatedValuesAreHandled) {
  RegKey key = emulation();
  // A colour count of 0 counts as none.
  ASSERT_EQ(key.writeDword("DisplayColours", 0), kSuccess);
  ASSERT_EQ(key.writeString("MajorVersion", "six"), kSuccess);  // wrong type: default kept
  ASSERT_EQ(key.writeString("ComCtl32Version", "not a version"), kSuccess);
  EXPECT_EQ(displayColourCount(), std::nullopt);
  EXPECT_EQ(osVersion().major, 5u);
  EXPECT_FALSE(fileVersion("comctl32.dll"));
}

}  // namespace
