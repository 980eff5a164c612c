// The firewall control library and the console's binding, with its folder from the registry.
#include "install_folder.h"
#include "interfaces/OrvFireC.h"
#include "platform/library.h"
#include "platform/registry.h"
#include "settings/FirewallBinding.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// Registry key under the local-machine root whose PATH value the binding reads as the firewall
// folder; each setFirewallPath call overwrites that value.
constexpr const char* kFirewallKey = "SOFTWARE\\Orvan Software\\Firewall";

// Creates or opens the key, then writes PATH. A failed ASSERT here returns only from this helper,
// so the calling test keeps running.
void setFirewallPath(const std::string& path) {
  platform::RegKey key;
  ASSERT_EQ(platform::RegKey::create(platform::RegRoot::LocalMachine, kFirewallKey, key), platform::kSuccess);
  ASSERT_EQ(key.writeString("PATH", path), platform::kSuccess);
}

// Each test gets its own install folder holding a copy of OrvFireC.so. The binding is reached only
// through static calls, so TearDown releases it to keep one test's connection from carrying into
// the next.
class FirewallTest : public InstallFolderTest {
 protected:
  void SetUp() override { folder = makeInstallFolder({"OrvFireC.so"}); }
  void TearDown() override { FirewallBinding::Release(); }
  fs::path folder;
};

TEST_F(FirewallTest, FolderComesFromTheRegistryWithItsSeparator) {
  // With no PATH value yet in this test's machine, the folder reads as an empty string.
  EXPECT_EQ(FirewallBinding::FirewallFolder(), "");
  setFirewallPath(folder.string());
  // With or without a trailing separator, the result ends in exactly one: "/s/install dir 1" and
  // "/s/install dir 1/" both give "/s/install dir 1/".
  EXPECT_EQ(FirewallBinding::FirewallFolder(), withSeparator(folder));
  setFirewallPath(withSeparator(folder));
  EXPECT_EQ(FirewallBinding::FirewallFolder(), withSeparator(folder));
  // One slash plus 260 letters makes 261 bytes.
  setFirewallPath("/" + std::string(260, 'f'));  // longer than 260 bytes: as if missing
  EXPECT_EQ(FirewallBinding::FirewallFolder(), "");
}

TEST_F(FirewallTest, BindsFromTheFirewallFolderAndReleases) {
  setFirewallPath(folder.string());
  // Writing PATH alone does not connect; only a successful Bind does.
  EXPECT_FALSE(FirewallBinding::Connected());
  // Bind returns nonzero on success, and again when a connection already exists.
  EXPECT_NE(FirewallBinding::Bind(), 0);
  EXPECT_TRUE(FirewallBinding::Connected());
  EXPECT_NE(FirewallBinding::Bind(), 0);  // already connected
  // TearDown calls Release once more after this, so releasing an unconnected binding must be
  // accepted.
  FirewallBinding::Release();
  EXPECT_FALSE(FirewallBinding::Connected());
}

TEST_F(FirewallTest, NotConnectedWithoutAUsableLibraryOrFolder) {
  EXPECT_EQ(FirewallBinding::Bind(), 0);  // no registry value, no library beside the program
  // brokenFolder names a folder holding only a damaged library, so a registry path that points at
  // an unusable library also yields 0.
  setFirewallPath(withSeparator(brokenFolder("firewall-missing")));
  EXPECT_EQ(FirewallBinding::Bind(), 0);
  EXPECT_FALSE(FirewallBinding::Connected());
  // A damaged settings file refuses the connection; the next attempt succeeds once repaired.
  setFirewallPath(folder.string());
  // A settings file holding a mode value the library refuses makes Bind fail even though the
  // library itself is good.
  std::ofstream(folder / "OrvFire.cfg") << "mode=7\n";
  EXPECT_EQ(FirewallBinding::Bind(), 0);
  fs::remove(folder / "OrvFire.cfg");
  // Once the file is removed, Bind succeeds, so a failed attempt leaves nothing cached that blocks
  // a later one.
  EXPECT_NE(FirewallBinding::Bind(), 0);
}

// Loads the library directly, without the binding, and calls its exports by name. A connection
// opened by a test is released in TearDown.
class FirewallLibraryTest : public InstallFolderTest {
 protected:
  void SetUp() override {
    folder = makeInstallFolder({"OrvFireC.so"});
    module = platform::loadLibrary((folder / "OrvFireC.so").string(), platform::LoadFlags::AlteredSearchPath);
    ASSERT_NE(module, nullptr);
  }
  void TearDown() override {
    // The connection is released before the module is freed, because the release function is
    // resolved from that module and cannot be reached once it is unloaded.
    if (connection) fn<ORVF_ReleaseConnection_Fn>("ORVF_ReleaseConnection")(connection);
    platform::freeLibrary(module);
  }
  template <typename Fn>
  Fn fn(const char* name) {
    // Resolves the export again on each call. A missing export returns null and records a failure
    // that carries the export's name.
    Fn f = platform::resolveAs<Fn>(module, name);
    EXPECT_NE(f, nullptr) << name;
    return f;
  }
  fs::path folder;
  platform::ModuleHandle module = nullptr;
  ORVF_CONNECTION connection = nullptr;
};

TEST_F(FirewallLibraryTest, SettingsAreKeptInTheFirewallFolder) {
  // InitConnection reports success as 1, not ORVF_OK, and stores the new handle in connection.
  ASSERT_EQ(fn<ORVF_InitConnection_Fn>("ORVF_InitConnection")(&connection, folder.c_str()), 1);
  EXPECT_EQ(fn<ORVF_SetMode_Fn>("ORVF_SetMode")(connection, ORVF_MODE_BLOCK_ALL), ORVF_OK);
  EXPECT_EQ(
      fn<ORVF_SetApplicationRule_Fn>("ORVF_SetApplicationRule")(connection, "/usr/bin/mail client", ORVF_ACTION_ALLOW),
      ORVF_OK);
  EXPECT_EQ(fn<ORVF_SetWifiProtection_Fn>("ORVF_SetWifiProtection")(connection, 0), ORVF_OK);

  // A second connection (another program) sees the same settings.
  ORVF_CONNECTION second = nullptr;
  // A second handle on the same folder reads what the first one wrote, which shows the settings
  // live in the folder and not in the handle.
  ASSERT_EQ(fn<ORVF_InitConnection_Fn>("ORVF_InitConnection")(&second, folder.c_str()), 1);
  // The outputs start at 9 rather than 0, so the expected wifi value of 0 can only come from the
  // call.
  std::uint32_t mode = 0, count = 0, action = 9, status = 9, wifi = 9, diagnosis = 9;
  char path[64];
  EXPECT_EQ(fn<ORVF_GetMode_Fn>("ORVF_GetMode")(second, &mode), ORVF_OK);
  EXPECT_EQ(mode, static_cast<std::uint32_t>(ORVF_MODE_BLOCK_ALL));
  EXPECT_EQ(fn<ORVF_GetApplicationRuleCount_Fn>("ORVF_GetApplicationRuleCount")(second, &count), ORVF_OK);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(fn<ORVF_GetApplicationRule_Fn>("ORVF_GetApplicationRule")(second, 0, path, sizeof path, &action), ORVF_OK);
  EXPECT_STREQ(path, "/usr/bin/mail client");
  // Five bytes cannot hold the 20-character rule path plus its terminator (21 bytes), and
  // GetLastError on the same connection then reports the same code.
  EXPECT_EQ(fn<ORVF_GetApplicationRule_Fn>("ORVF_GetApplicationRule")(second, 0, path, 5, &action),
            ORVF_ERR_BUFFER_TOO_SMALL);
  EXPECT_EQ(fn<ORVF_GetLastError_Fn>("ORVF_GetLastError")(second), ORVF_ERR_BUFFER_TOO_SMALL);
  EXPECT_EQ(fn<ORVF_GetApplicationStatus_Fn>("ORVF_GetApplicationStatus")(second, "/usr/bin/mail client", &status),
            ORVF_OK);
  EXPECT_EQ(status, static_cast<std::uint32_t>(ORVF_APP_ALLOWED));
  EXPECT_EQ(fn<ORVF_GetWifiProtection_Fn>("ORVF_GetWifiProtection")(second, &wifi), ORVF_OK);
  EXPECT_EQ(wifi, 0u);
  EXPECT_EQ(fn<ORVF_SelfDiagnosis_Fn>("ORVF_SelfDiagnosis")(second, &diagnosis), ORVF_OK);
  EXPECT_EQ(diagnosis, static_cast<std::uint32_t>(ORVF_DIAG_OK));
  fn<ORVF_ReleaseConnection_Fn>("ORVF_ReleaseConnection")(second);

  // Mode 3 is refused, and so is a path containing a newline.
  EXPECT_EQ(fn<ORVF_SetMode_Fn>("ORVF_SetMode")(connection, 3), ORVF_ERR_INVALID_PARAMETER);
  EXPECT_EQ(fn<ORVF_SetApplicationRule_Fn>("ORVF_SetApplicationRule")(connection, "two\nlines", 1),
            ORVF_ERR_INVALID_PARAMETER);
}

TEST_F(FirewallLibraryTest, ConnectionNeedsAnExistingFolder) {
  // For a folder that does not exist, InitConnection returns 0 and leaves connection null, so
  // TearDown releases nothing. The last error can still be read with a null connection.
  EXPECT_EQ(fn<ORVF_InitConnection_Fn>("ORVF_InitConnection")(&connection, (folder / "none").c_str()), 0);
  EXPECT_EQ(connection, nullptr);
  EXPECT_EQ(fn<ORVF_GetLastError_Fn>("ORVF_GetLastError")(nullptr), ORVF_ERR_PATH_NOT_FOUND);
  // An empty folder string is refused as well.
  EXPECT_EQ(fn<ORVF_InitConnection_Fn>("ORVF_InitConnection")(&connection, ""), 0);
}

}  // namespace
