// The real resident monitor "Aovxdwin.exe" and the main window in one emulated machine: the
// status query is answered, the resident-protection switch goes round, the monitor's end is
// seen, and switching on without a monitor starts it.
#include "interfaces/ResidentMonitor.h"
#include "monitor_fixture.h"
#include "platform/machine.h"
#include "platform/process.h"
#include "product/ConfigStore.h"
#include "product/MonitorLink.h"
#include "services/MachineProbes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

class MonitorProcess : public MonitorLinkTest {
 protected:
  void SetUp() override {
    MonitorLinkTest::SetUp();
    addProductFiles({"Aovxdwin"});
  }
  void TearDown() override {
    // The monitor ends on WM_CLOSE; it must not outlive the test's machine.
    if (const platform::WindowHandle monitor = IsResidentMonitorRunning()) {
      platform::postMessage(monitor, kAovxdMsgClose, 0, 0);
      EXPECT_TRUE(waitFor([] { return IsResidentMonitorRunning() == 0; }));
    }
    MonitorLinkTest::TearDown();
  }

  static void setResidentSwitches(std::uint32_t on) {
    ConfigStore::SetDWORD(0x2001, 0x50001, on);
    ConfigStore::SetDWORD(0x2002, 0x60001, on);
    ASSERT_EQ(ConfigStore::SaveConfigFile(), 0);
  }

  // The status bits the monitor published last, when its state file reads.
  static std::optional<std::uint32_t> publishedBits() {
    std::ifstream in(platform::sessionFolder() / kAovxdStateFileName, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    AovxdState state;
    if (!aovxdDecodeState(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), state))
      return std::nullopt;
    return state.statusBits;
  }
  static bool publishedActive(bool active) {
    const std::optional<std::uint32_t> bits = publishedBits();
    return bits && aovxdResidentActive(*bits) == active;
  }
};

TEST_F(MonitorProcess, StatusQueryIsAnsweredAndTheResidentSwitchGoesRound) {
  setResidentSwitches(0);
  ASSERT_TRUE(platform::startProcess(installFolder / "Aovxdwin", {}));
  ASSERT_TRUE(waitFor([] { return IsResidentMonitorRunning() != 0; }));
  ASSERT_TRUE(waitFor([] { return publishedActive(false); }));

  makeWindow();
  EXPECT_FALSE(window->Product().Monitor().MonitorAbsent());
  // Active until the monitor answers the query; its answer (45330) says inactive.
  EXPECT_TRUE(waitFor([&] { return !window->Product().Monitor().ResidentActive(); }));

  takeRequests();
  window->Product().SwitchResidentProtection(true);
  EXPECT_TRUE(waitFor([] { return publishedActive(true); })) << "the monitor followed the store";
  // Its report after the change (45333) asks for an undelayed diagnosis.
  EXPECT_TRUE(waitFor([&] { return !requests.empty(); }));
  EXPECT_EQ(requests.front(), false);
  EXPECT_TRUE(window->Product().Monitor().ResidentActive());

  window->Product().SwitchResidentProtection(false);
  EXPECT_TRUE(waitFor([] { return publishedActive(false); }));
  EXPECT_FALSE(window->Product().Monitor().ResidentActive());

  // The monitor's end (45331) is seen.
  ASSERT_TRUE(window->Product().Monitor().Post(kAovxdMsgClose));
  EXPECT_TRUE(waitFor([&] { return window->Product().Monitor().MonitorAbsent(); }));
  EXPECT_FALSE(window->Product().Monitor().ResidentActive());
}

TEST_F(MonitorProcess, SwitchingOnWithoutMonitorStartsTheRealOne) {
  setResidentSwitches(0);
  makeWindow();
  ASSERT_TRUE(window->Product().Monitor().MonitorAbsent());
  window->Product().SwitchResidentProtection(true);
  EXPECT_TRUE(waitFor([] { return IsResidentMonitorRunning() != 0; }));
  // The started monitor reports itself to the console.
  EXPECT_TRUE(waitFor([&] { return !window->Product().Monitor().MonitorAbsent(); }));
  EXPECT_TRUE(waitFor([] { return publishedActive(true); }));
}

}  // namespace
