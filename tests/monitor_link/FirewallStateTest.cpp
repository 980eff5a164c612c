// The firewall check: present with item 56 and the firewall's key, bound once, an error that
// stays, the rules file, and the intrusion switch read at construction.
#include "monitor_fixture.h"
#include "platform/registry.h"
#include "product/ConfigStore.h"
#include "product/FirewallState.h"
#include "services/ProductEnvironment.h"
#include "settings/FirewallBinding.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// Each test checks a FirewallState of its own, outside any window.
class Firewall : public MonitorLinkTest {
 protected:
  // The state is released before the base class tears down the fixture.
  void TearDown() override {
    state.Release();
    MonitorLinkTest::TearDown();
  }
  // The key is created if it is missing. An ASSERT failure inside this helper returns only from
  // the helper, not from the calling test.
  static void writeString(const char* keyPath, const char* name, const std::string& text) {
    platform::RegKey key;
    ASSERT_EQ(platform::RegKey::create(platform::RegRoot::LocalMachine, keyPath, key), platform::kSuccess);
    ASSERT_EQ(key.writeString(name, text), platform::kSuccess);
  }
  FirewallState state;
};

TEST_F(Firewall, CheckFollowsItem56TheKeyAndTheLibrary) {
  // The rules file is looked for in the install folder's "Firewall" folder.
  writeString(kProductRegKey, "Instalador", (installFolder / "").string());
  const fs::path firewallFolder = machine.scratch() / "firewall dir";
  fs::create_directories(firewallFolder);

  // The reader passed here answers 1 only for 0x2006/0xA0001, so this first Check reads the
  // intrusion switch as on. Later Check calls pass no reader and leave the switch as it is.
  state.Check(1,
              [](std::uint32_t group, std::uint32_t value) { return group == 0x2006 && value == 0xA0001 ? 1u : 0u; });
  EXPECT_FALSE(state.Present()) << "no firewall key";
  EXPECT_TRUE(state.IntrusionSwitch());
  EXPECT_TRUE(state.PendingIntrusionSwitch());

  // With the firewall key present, item 56 alone decides: Check(0) still reports the firewall
  // absent.
  writeString(kFirewallRegKey, "PATH", firewallFolder.string());
  state.Check(0);
  EXPECT_FALSE(state.Present()) << "item 56 is zero";

  // The key's folder exists but holds no library, so the state is present, unbound and in error,
  // and no rules file has been found yet.
  state.Check(1);
  EXPECT_TRUE(state.Present());
  EXPECT_FALSE(state.Bound());
  EXPECT_TRUE(state.Error()) << "the library could not be bound";
  EXPECT_FALSE(state.RulesFile());
  EXPECT_TRUE(state.IntrusionSwitch()) << "only construction reads the switch";

  // With the library copied into the key's folder and a rules file under the install folder, Check
  // binds. The earlier error stays set.
  fs::copy_file(productDir() / "OrvFireC.so", firewallFolder / "OrvFireC.so");
  fs::create_directories(installFolder / "Firewall");
  std::ofstream(installFolder / "Firewall" / "fwpr.dat") << "rules";
  state.Check(1);
  EXPECT_TRUE(state.Bound());
  EXPECT_TRUE(FirewallBinding::Connected());
  EXPECT_TRUE(state.Error()) << "an error stays until the console ends";
  EXPECT_TRUE(state.RulesFile());
}

// A diagnosis result before the firewall is present changes neither flag. Once present, (0, true)
// sets the rules-file flag, and (2, false) sets the error and clears the rules-file flag.
TEST_F(Firewall, DiagnosisResultsCountOnlyWhenPresent) {
  state.DiagnosisPublished(2, true);
  EXPECT_FALSE(state.Error());
  EXPECT_FALSE(state.RulesFile());

  writeString(kFirewallRegKey, "PATH", (machine.scratch() / "nowhere").string());
  state.Check(1);
  ASSERT_TRUE(state.Present());
  state.DiagnosisPublished(0, true);
  EXPECT_TRUE(state.RulesFile());
  state.DiagnosisPublished(2, false);
  EXPECT_TRUE(state.Error());
  EXPECT_FALSE(state.RulesFile());
}

// Construction reads the switch from the store. 0 leaves both the current and the pending switch
// off, and after the store holds 1 a new window reads it on.
TEST_F(Firewall, ConstructionReadsTheIntrusionSwitch) {
  ConfigStore::SetDWORD(0x2006, 0xA0001, 0);
  makeWindow();
  EXPECT_FALSE(window->Product().FirewallStateOf().IntrusionSwitch());
  EXPECT_FALSE(window->Product().FirewallStateOf().PendingIntrusionSwitch());
  window.reset();
  ConfigStore::SetDWORD(0x2006, 0xA0001, 1);
  makeWindow();
  EXPECT_TRUE(window->Product().FirewallStateOf().IntrusionSwitch());
}

}  // namespace
