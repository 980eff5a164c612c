/*
 * Checks the machine probes against an emulated registry: the fixture's setVersion writes OS
 * version values under the emulation key, and each probe reads them back. The default machine
 * reports version 5.1, build 2600 and "Service Pack 2". Each test then overrides single values to
 * walk the OS-class table, the service pack text, memory rounding, product files, display colours
 * and text conversion to UTF-8.
 */
#include "ServicesTestSupport.h"
#include "temp_machine.h"

#include "platform/system.h"
#include "services/MachineProbes.h"
#include "services/ProductEnvironment.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using platform::RegRoot;

namespace {

class MachineProbesTest : public TempMachineTest {
 protected:
  // The service pack text and build are written only when given, so a call without them leaves
  // earlier values in place.
  void setVersion(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor, const char* sp = nullptr,
                  std::uint32_t build = 0) {
    setDword(RegRoot::LocalMachine, platform::kEmulationKey, "PlatformId", platformId);
    setDword(RegRoot::LocalMachine, platform::kEmulationKey, "MajorVersion", major);
    setDword(RegRoot::LocalMachine, platform::kEmulationKey, "MinorVersion", minor);
    if (sp) setString(RegRoot::LocalMachine, platform::kEmulationKey, "CSDVersion", sp);
    if (build) setDword(RegRoot::LocalMachine, platform::kEmulationKey, "BuildNumber", build);
  }
};

TEST_F(MachineProbesTest, OsClassOfTheDefaultMachineIsXp) {
  std::uint32_t major = 0, minor = 0;
  EXPECT_EQ(GetOsClass(&major, &minor), kOsWinXp);
  EXPECT_EQ(major, 5u);
  EXPECT_EQ(minor, 1u);
  EXPECT_TRUE(IsNtPlatform());
}

TEST_F(MachineProbesTest, OsClassTable) {
  struct Case {
    std::uint32_t platformId, major, minor;
    int expected;
  } cases[] = {{1, 4, 0, kOsWin95},   {1, 4, 10, kOsWin98},  {1, 4, 90, kOsWinMe},  {2, 4, 0, kOsNt4},
               {2, 5, 0, kOsWin2000}, {2, 5, 2, kOsWin2003}, {2, 6, 0, kOsUnknown}, {1, 4, 50, kOsUnknown}};
  for (const Case& c : cases) {
    setVersion(c.platformId, c.major, c.minor);
    EXPECT_EQ(GetOsClass(), c.expected) << c.platformId << " " << c.major << "." << c.minor;
  }
  setVersion(1, 4, 0);
  EXPECT_TRUE(IsWindows95());
}

TEST_F(MachineProbesTest, ServicePackText) {
  char out[64];
  ASSERT_TRUE(GetServicePackText(out, sizeof out));
  EXPECT_STREQ(out, "Service Pack 2 (Build 2600)");
  // Only the low 16 bits of the build are shown: 0x12340565 gives 0x0565, which is 1381.
  setVersion(2, 4, 0, "service pack 6", 0x12340565);
  GetServicePackText(out, sizeof out);
  EXPECT_STREQ(out, "service pack 6 (Build 1381)");
  // Under this NT 4 version, the presence of this hotfix key turns the text into "Service Pack
  // 6a".
  setString(RegRoot::LocalMachine, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Hotfix\\Q246009", "x", "");
  GetServicePackText(out, sizeof out);
  EXPECT_STREQ(out, "Service Pack 6a (Build 1381)");
  char small[8];
  // An 8-byte buffer keeps seven characters.
  GetServicePackText(small, sizeof small);
  EXPECT_STREQ(small, "Service");
  // Platform 1 gives an empty text.
  setVersion(1, 4, 10);
  GetServicePackText(out, sizeof out);
  EXPECT_STREQ(out, "");
}

TEST_F(MachineProbesTest, MemoryIsEvenWithoutVersionData) {
  // The scratch folder has no version-data library, so the emulated value is used, with odd counts
  // rounded up: 255 gives 256 and 92 stays 92.
  setInstallFolder(machine.scratch());
  setDword(RegRoot::LocalMachine, platform::kEmulationKey, "PhysicalMemoryMB", 255);
  EXPECT_EQ(GetInstalledMemoryMb(), 256u);
  setDword(RegRoot::LocalMachine, platform::kEmulationKey, "PhysicalMemoryMB", 92);
  EXPECT_EQ(GetInstalledMemoryMb(), 92u);
}

TEST_F(MachineProbesTest, MemoryComesFromVersionDataLibraryWhenInstalled) {
  setDword(RegRoot::LocalMachine, platform::kEmulationKey, "PhysicalMemoryMB", 127);
  // The fixture library's answer of 4242 wins over the emulated 127.
  setInstallFolder(fixtureFolder("fixed-memory"));
  EXPECT_EQ(GetInstalledMemoryMb(), 4242u) << "the library's answer";
  setInstallFolder(machine.scratch());
  EXPECT_EQ(GetInstalledMemoryMb(), 128u) << "without it, the machine's measure rounded up to even";
  setInstallFolder(productFolder());
  EXPECT_EQ(GetInstalledMemoryMb(), 128u) << "the product's library measures the same way";
}

TEST_F(MachineProbesTest, MemoryUpgradeNeedsInstallMemBelowThreshold) {
  setInstallFolder(machine.scratch());
  setDword(RegRoot::LocalMachine, platform::kEmulationKey, "PhysicalMemoryMB", 128);
  EXPECT_FALSE(IsMemoryUpgradeDetected());
  // Against 128 MB now, a recorded InstallMem of 64 counts as an upgrade and 94 does not.
  setDword(RegRoot::LocalMachine, kProductRegKey, "InstallMem", 64);
  EXPECT_TRUE(IsMemoryUpgradeDetected());
  setDword(RegRoot::LocalMachine, kProductRegKey, "InstallMem", 94);
  EXPECT_FALSE(IsMemoryUpgradeDetected());
}

TEST_F(MachineProbesTest, ProductFilesAndDisplay) {
  setInstallFolder(machine.scratch());
  EXPECT_TRUE(IsFirewallRulesFileMissing());
  EXPECT_TRUE(IsNetFilterFileMissing());
  writeFile(machine.scratch() / "Firewall" / "fwpr.dat", "x");
  writeFile(machine.scratch() / "netflt.dat", "x");
  EXPECT_FALSE(IsFirewallRulesFileMissing());
  EXPECT_FALSE(IsNetFilterFileMissing());
  EXPECT_FALSE(IsShieldInstalled());
  setString(RegRoot::LocalMachine, kShieldRegKey, "InstallDir", (machine.scratch() / "shield").string());
  writeFile(machine.scratch() / "shield" / "ORVSHLD.so", "x");
  EXPECT_TRUE(IsShieldInstalled());
  EXPECT_TRUE(IsTrueColourDisplay());
  setDword(RegRoot::LocalMachine, platform::kEmulationKey, "DisplayColours", 256);
  EXPECT_FALSE(IsTrueColourDisplay());
  // The emulated machine runs no resident monitor, so the probe returns 0.
  EXPECT_EQ(IsResidentMonitorRunning(), 0u);
}

TEST_F(MachineProbesTest, ConvertToUtf8) {
  char out[16];
  int length = sizeof out;
  // On success length becomes 7: the six output bytes plus the terminator.
  ASSERT_TRUE(ConvertToUtf8("\x80 \xe9", out, 1252, &length));
  EXPECT_STREQ(out, "\xe2\x82\xac \xc3\xa9");
  EXPECT_EQ(length, 7);
  // A capacity of 4 cannot hold those 7 bytes, so the call fails.
  length = 4;
  EXPECT_FALSE(ConvertToUtf8("\x80 \xe9", out, 1252, &length));
  length = sizeof out;
  EXPECT_FALSE(ConvertToUtf8("\x81", out, 1252, &length));
  length = sizeof out;
  EXPECT_FALSE(ConvertToUtf8("\xff", out, 65001, &length));
  length = sizeof out;
  EXPECT_FALSE(ConvertToUtf8("a", out, 932, &length));
  // A capacity of 0 fails even for one character.
  length = 0;
  EXPECT_FALSE(ConvertToUtf8("a", out, 1252, &length));
}

}  // namespace
