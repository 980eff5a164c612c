/*
 * Tests the per-user data helpers against the fixture's temporary machine, whose install folder
 * SetUp creates and registers. The tests cover special-folder lookup, the data directory and
 * settings-file paths, first-run preparation of the data folder and registry keys, and building
 * nested folders. Expected paths come from the platform's LocalAppData folder, so the checks hold
 * wherever that folder lies.
 */
#include "ServicesTestSupport.h"
#include "temp_machine.h"

#include "platform/folders.h"
#include "services/ProductEnvironment.h"
#include "services/UserData.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using platform::RegRoot;

namespace {

// Gives each test an install folder with a space in its name, so paths built from it must keep the
// space.
class UserDataTest : public TempMachineTest {
 protected:
  fs::path install() const { return machine.scratch() / "install dir"; }
  void SetUp() override {
    fs::create_directories(install());
    setInstallFolder(install());
  }
  // The data directory the helpers should produce: the LocalAppData folder, then the company and
  // product names, always with a trailing '/'.
  std::string expectedDataDir() const {
    return (platform::specialFolder(platform::SpecialFolder::LocalAppData) / "Orvan Software" / "Orvan Antivirus Base")
               .string() +
           "/";
  }
};

// A buffer of 259 characters is refused and emptied, while 260 is accepted, so the call needs room
// for a full path before it looks up folder id 28.
TEST_F(UserDataTest, SpecialFolderNeedsAFullPathBuffer) {
  char small[259] = "x";
  EXPECT_FALSE(GetSpecialFolder(small, sizeof small, 28, 0));
  EXPECT_STREQ(small, "");
  char out[260];
  EXPECT_TRUE(GetSpecialFolder(out, sizeof out, 28, 0));
  // An id the lookup does not know fails even with a large enough buffer.
  EXPECT_FALSE(GetSpecialFolder(out, sizeof out, 999, 0));
}

TEST_F(UserDataTest, UserDataDirEndsWithSeparator) {
  char out[260];
  ASSERT_TRUE(GetUserDataDir(out, sizeof out, "Orvan Software", "Orvan Antivirus Base"));
  EXPECT_EQ(std::string(out), expectedDataDir());
  // A buffer too small for folder + names fails empty.
  const std::string base = platform::specialFolder(platform::SpecialFolder::LocalAppData).string();
  // The result needs the base, three '/' separators, the 14 and 20 characters of the two names and
  // a terminator, which is base + 38 characters. This buffer holds base + 37, one short, so the
  // call must fail and leave the buffer empty.
  std::vector<char> tight(base.size() + 14 + 20 + 3, 'x');
  EXPECT_FALSE(GetUserDataDir(tight.data(), tight.size(), "Orvan Software", "Orvan Antivirus Base"));
  EXPECT_EQ(tight[0], '\0');
}

TEST_F(UserDataTest, UserSvmPath) {
  char out[260];
  ASSERT_TRUE(GetUserSvmPath(out, sizeof out, "Orvan Antivirus Base"));
  EXPECT_EQ(std::string(out), expectedDataDir() + "user.svm");
}

// On the first run, the settings file is copied from the install folder, stale values under the
// product key are dropped, and the updates key is created.
TEST_F(UserDataTest, FirstRunCreatesFolderCopiesSettingsAndResetsKeys) {
  writeFile(install() / "user.svm", "installed defaults");
  setDword(RegRoot::CurrentUser, kProductRegKey, "Stale", 1);
  ASSERT_TRUE(PrepareUserDataDir("Orvan Antivirus Base"));
  EXPECT_TRUE(fs::is_directory(expectedDataDir()));
  EXPECT_EQ(readFile(expectedDataDir() + "user.svm"), "installed defaults");
  platform::RegKey key;
  ASSERT_EQ(platform::RegKey::open(RegRoot::CurrentUser, kProductRegKey, platform::RegAccess::Read, key),
            platform::kSuccess);
  std::uint32_t value = 0;
  // The value written before preparation is gone, so the product key was cleared rather than kept.
  EXPECT_NE(key.readDword("Stale", value), platform::kSuccess);
  EXPECT_TRUE(platform::regKeyExists(RegRoot::CurrentUser, kProductUpdatesRegKey));

  // A second run keeps the user's own settings and keys.
  writeFile(expectedDataDir() + "user.svm", "user's own");
  setDword(RegRoot::CurrentUser, kProductRegKey, "Kept", 1);
  ASSERT_TRUE(PrepareUserDataDir("Orvan Antivirus Base"));
  EXPECT_EQ(readFile(expectedDataDir() + "user.svm"), "user's own");
  platform::RegKey again;
  ASSERT_EQ(platform::RegKey::open(RegRoot::CurrentUser, kProductRegKey, platform::RegAccess::Read, again),
            platform::kSuccess);
  EXPECT_EQ(again.readDword("Kept", value), platform::kSuccess);
}

TEST_F(UserDataTest, CreateFolderPathBuildsEachLevel) {
  const fs::path base = machine.scratch();
  // Each '/'-separated level is created in turn, including one whose name holds a space.
  CreateFolderPath(base.c_str(), "a/b c/d");
  EXPECT_TRUE(fs::is_directory(base / "a" / "b c" / "d"));
  // A base that does not exist is not created along the way, so nothing appears.
  CreateFolderPath((base / "missing").c_str(), "x");
  EXPECT_FALSE(fs::exists(base / "missing"));
  // An empty sub-path must simply do nothing.
  CreateFolderPath(base.c_str(), "");
  // Longer than a path may be with its base: nothing is created.
  CreateFolderPath(base.c_str(), std::string(250, 'n').c_str());
  EXPECT_FALSE(fs::exists(base / std::string(250, 'n')));
}

}  // namespace
