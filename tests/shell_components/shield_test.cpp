// The shield library and the console's binding of it.
#include "install_folder.h"
#include "interfaces/ORVSHLD.h"
#include "platform/error.h"
#include "platform/library.h"
#include "platform/registry.h"
#include "shell/ShieldLibrary.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Writes the folder as InstallDir under the shield's key in the machine hive; a failing ASSERT
// here returns only from this helper, so the calling test goes on and then fails at Load.
void setShieldFolder(const std::string& folder) {
  platform::RegKey key;
  ASSERT_EQ(platform::RegKey::create(platform::RegRoot::LocalMachine, "SOFTWARE\\Orvan Software\\OrvShld", key),
            platform::kSuccess);
  ASSERT_EQ(key.writeString("InstallDir", folder), platform::kSuccess);
}

class ShieldTest : public InstallFolderTest {
 protected:
  // Unloading after every test makes each test start with the library unbound, whatever the
  // previous test left.
  void TearDown() override { ShieldLibrary::Unload(); }
};

TEST_F(ShieldTest, LoadsFromTheShieldFolderOfTheRegistry) {
  const fs::path folder = makeInstallFolder({"ORVSHLD.so"});
  setShieldFolder(folder.string());  // no trailing separator: one is appended
  ASSERT_TRUE(ShieldLibrary::Load());
  EXPECT_EQ(platform::lastError(), platform::kSuccess);
  EXPECT_TRUE(ShieldLibrary::Loaded());

  // A handle of the test's own keeps the library mapped after ShieldLibrary::Unload, so count can
  // still be called at the end to see what finalising left.
  platform::ModuleHandle shield =
      platform::loadLibrary((folder / "ORVSHLD.so").string(), platform::LoadFlags::AlteredSearchPath);
  ASSERT_NE(shield, nullptr);
  auto count = platform::resolveAs<ORVSHLD_0001_Fn>(shield, "ORVSHLD_0001");
  ASSERT_TRUE(count);
  // Index 0 is set once and index 1 twice, which is why count reports 1 and 2 below.
  EXPECT_EQ(ShieldLibrary::SetExempted(0, 1), 1);
  EXPECT_EQ(ShieldLibrary::SetExempted(1, 1), 1);
  EXPECT_EQ(ShieldLibrary::SetExempted(1, 1), 1);
  EXPECT_EQ(count(0), 1);
  EXPECT_EQ(count(1), 2);
  // Exemptions are counted: withdrawing more than were set fails.
  EXPECT_EQ(ShieldLibrary::SetExempted(0, 0), 1);
  EXPECT_EQ(ShieldLibrary::SetExempted(0, 0), 0);
  // Index 2 is refused with 0, the same answer as a failed withdrawal.
  EXPECT_EQ(ShieldLibrary::SetExempted(2, 1), 0);
  // Unloading finalises: what the process still held is dropped.
  ShieldLibrary::Unload();
  EXPECT_EQ(count(1), 0);
  platform::freeLibrary(shield);
}

TEST_F(ShieldTest, MissingOrIncompleteLibraryIsNotAnError) {
  EXPECT_FALSE(ShieldLibrary::Load());  // not beside the program, no registry value
  EXPECT_EQ(platform::lastError(), platform::kUnexpected);
  // With nothing loaded, SetExempted returns 0, as for a refused call.
  EXPECT_EQ(ShieldLibrary::SetExempted(0, 1), 0);

  setShieldFolder(withSeparator(brokenFolder("shield-missing")));
  EXPECT_FALSE(ShieldLibrary::Load());
  EXPECT_FALSE(ShieldLibrary::Loaded());
  EXPECT_EQ(platform::lastError(), platform::kUnexpected);
}

}  // namespace
