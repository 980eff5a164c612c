// The product's switch operations, without a window: the store is written and saved, then the
// monitor is told, or started when a protection is switched on without it.
#include "interfaces/ResidentMonitor.h"
#include "monitor_fixture.h"
#include "product/ConfigStore.h"
#include "product/FirewallState.h"
#include "product/MonitorLink.h"

#include <gtest/gtest.h>
#include <QCheckBox>

#include <utility>

namespace fs = std::filesystem;

namespace {

// Fixture whose only addition is saved(), a shorter name for savedDword; it reads the store's
// file, so a value counts only once the product has both written and saved it.
class SwitchOperations : public MonitorLinkTest {
 protected:
  std::optional<std::uint32_t> saved(std::uint32_t group, std::uint32_t value) { return savedDword(group, value); }
};

TEST_F(SwitchOperations, SwitchingOffWithoutMonitorOnlyWritesTheStore) {
  const fs::path started = writeFakeMonitorProgram();
  makeProduct();
  ASSERT_TRUE(model().Monitor().MonitorAbsent());
  bool waited = false;
  // Records whether the product asked to wait for a monitor start; a switch-off with no monitor
  // must not ask.
  model().Monitor().SetStartWait([&](std::chrono::milliseconds) { waited = true; });
  // A window that shows up later does not count until the monitor reports.
  FakeMonitorWindow monitor;

  model().SwitchResidentProtection(false);
  // SwitchIntrusionProtection takes no argument; the pending value set here is the one the
  // IntrusionSwitch check below expects it to end at.
  model().FirewallStateOf().SetPendingIntrusionSwitch(false);
  model().SwitchIntrusionProtection();
  model().SwitchNetworkVirusProtection(false);

  // Each pair must read 0 in the loaded store and also in the saved file, so the switch-off was
  // both written and saved.
  for (auto [group, value] :
       {Post{0x2001, 0x50001}, Post{0x2002, 0x60001}, Post{0x2006, 0xA0001}, Post{0x2004, 0x80001}}) {
    EXPECT_EQ(ConfigStore::GetDWORD(group, value), 0u);
    EXPECT_EQ(saved(group, value), 0u);
  }
  EXPECT_FALSE(model().Monitor().ResidentActive());
  EXPECT_FALSE(model().FirewallStateOf().IntrusionSwitch());
  EXPECT_TRUE(posts(monitor).empty());
  EXPECT_FALSE(waited);
  // The mark file appears only if the monitor program was run.
  EXPECT_FALSE(fs::exists(started));
}

TEST_F(SwitchOperations, SwitchingOnWithoutMonitorStartsItAndWaits) {
  const fs::path started = writeFakeMonitorProgram();
  // The first setting starts at 0, so switching it on has to change it.
  ConfigStore::SetDWORD(0x2001, 0x50001, 0);
  makeProduct();
  std::vector<std::chrono::milliseconds> waits;
  // Collects the length of each wait the product asks for, so the calls can be counted and
  // checked.
  model().Monitor().SetStartWait([&](std::chrono::milliseconds wait) { waits.push_back(wait); });

  model().SwitchResidentProtection(true);
  EXPECT_EQ(saved(0x2001, 0x50001), 1u);
  EXPECT_EQ(saved(0x2002, 0x60001), 1u);
  EXPECT_TRUE(model().Monitor().ResidentActive());
  // Exactly one wait, of 1000 ms, after the first switch-on.
  ASSERT_EQ(waits, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(1000)});
  // The script runs as its own process, so its mark is polled for rather than checked at once.
  EXPECT_TRUE(waitFor([&] { return fs::exists(started); }));

  model().SwitchUnsafeInternetOn();
  EXPECT_EQ(saved(0x200A, 0xE0001), 1u);
  model().SwitchTechnologies(true);
  EXPECT_EQ(saved(0x2003, 0x70001), 1u);
  EXPECT_EQ(saved(0x2007, 0xB0001), 1u);
  // One wait each for the resident, unsafe-internet and technologies switch-ons: 1 + 1 + 1 = 3.
  EXPECT_EQ(waits.size(), 3u) << "the stand-in never shows a window, so each switch starts it";
}

// The monitor window exists before the product is made, so each switch posts to it instead of
// starting the program; posts() drains the window, so each check sees only what came since the one
// before.
TEST_F(SwitchOperations, WithAMonitorEachSwitchPostsItsMessages) {
  FakeMonitorWindow monitor;
  makeProduct();
  monitor.drain();  // the status query
  // Fails the test if any switch here asks to wait for a start.
  model().Monitor().SetStartWait([](std::chrono::milliseconds) { ADD_FAILURE() << "no start with a monitor"; });

  model().SwitchResidentProtection(true);
  model().SwitchResidentProtection(false);
  // Switching on posts argument 3 and switching off posts 0, both under the same message.
  EXPECT_EQ(posts(monitor), (std::vector<Post>{{kAovxdMsgSwitchResident, 3}, {kAovxdMsgSwitchResident, 0}}));
  EXPECT_FALSE(model().Monitor().ResidentActive());

  model().SwitchTechnologies(true);
  EXPECT_EQ(posts(monitor), (std::vector<Post>{{1002, 7}, {1002, 11}, {1002, 10}}));
  model().SwitchTechnologies(false);
  EXPECT_EQ(posts(monitor), (std::vector<Post>{{1012, 1}, {1012, 4}, {1012, 3}}));
  // With a monitor present, switching off still writes 0 into the store.
  EXPECT_EQ(ConfigStore::GetDWORD(0x2003, 0x70001), 0u);
  EXPECT_EQ(ConfigStore::GetDWORD(0x2007, 0xB0001), 0u);

  model().FirewallStateOf().SetPendingIntrusionSwitch(false);
  model().SwitchIntrusionProtection();
  model().SwitchNetworkVirusProtection(false);
  EXPECT_EQ(posts(monitor), (std::vector<Post>{{1012, 10}, {1012, 2}}));

  // The next check covers these two calls together: three posts, all with code 1002.
  model().SwitchIntrusionAndNetworkOn();
  model().SwitchUnsafeInternetOn();
  EXPECT_EQ(posts(monitor), (std::vector<Post>{{1002, 16}, {1002, 8}, {1002, 14}}));
  EXPECT_TRUE(model().FirewallStateOf().IntrusionSwitch());
  EXPECT_EQ(saved(0x2006, 0xA0001), 1u);
  EXPECT_EQ(saved(0x2004, 0x80001), 1u);
  EXPECT_EQ(saved(0x200A, 0xE0001), 1u);
}

TEST_F(SwitchOperations, SelfDiagnosisSettingsAreSavedThenAnnounced) {
  FakeMonitorWindow monitor;
  makeProduct();
  monitor.drain();
  model().ApplySelfDiagnosisSettings(true, 2);
  EXPECT_EQ(saved(1, 0x4000C), 1u);
  EXPECT_EQ(saved(1, 0x4000E), 2u);
  model().ApplySelfDiagnosisSettings(false, 1);
  EXPECT_EQ(saved(1, 0x4000C), 0u);
  EXPECT_EQ(saved(1, 0x4000E), 1u);
  // posts() is called only here, so these two messages cover both calls together.
  EXPECT_EQ(posts(monitor), (std::vector<Post>{{1013, 1}, {1014, 3}}));
}

}  // namespace
