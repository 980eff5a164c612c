// The resident monitor as a real process in its own emulated machine and install folder:
// status query, switches followed from the configuration store, the published state read by
// the self-diagnosis library, simulated blocks counted, and its end announced.
#include "ChildProcess.h"
#include "CountersBinding.h"

#include "interfaces/GuardApi.h"
#include "interfaces/HealthChk.h"
#include "interfaces/ORVCNTRS.h"
#include "interfaces/RecordBytes.h"
#include "interfaces/ResidentMonitor.h"
#include "interfaces/ZirCfg.h"
#include "platform/folders.h"
#include "platform/library.h"
#include "platform/machine.h"
#include "platform/windows.h"
#include "product_config.h"
#include "temp_machine.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Each file is checked in the build folder and then copied into a fresh install folder, so every
// monitor runs from its own copy.
const char* const kInstalledFiles[] = {"Aovxdwin",  "OrvSimulator",      "ORVCNTRS.so", "HealthChk.so",
                                       "ZirCfg.so", "ZirCfgDefault.dat", "GuardApi.so"};

// The test plays the console: a window of the console class receives the monitor's announcements,
// reports and end notice. TearDown kills any monitor still running with SIGKILL and reaps it
// within 5000 ms.
class MonitorIntegrationTest : public TempMachineTest {
 protected:
  void SetUp() override {
    install = machine.scratch() / "install folder";
    fs::create_directories(install);
    for (const char* name : kInstalledFiles) {
      ASSERT_TRUE(fs::exists(productDir() / name)) << name;
      fs::copy_file(productDir() / name, install / name);
    }
    // Switch commands are posted to the monitor with the message id registered under this name.
    command = platform::registerWindowMessage(kZirCommandMessageName);
    ASSERT_NE(command, 0u);
    // The console window exists before any monitor starts, so the announcement startMonitor waits
    // for has somewhere to arrive.
    ASSERT_TRUE(console.create(kAovxdConsoleWindowClass, "Orvan test console"));

    std::string error;
    // The configuration store lives in the install folder. setSwitch writes and saves it, so a
    // monitor started later, or told to reread, can see the change.
    ASSERT_TRUE(config.open(install, error)) << error;
  }

  void TearDown() override {
    if (monitor.pid() > 0) {
      monitor.kill(SIGKILL);
      monitor.wait(5000);
    }
  }

  void setSwitch(std::uint32_t group, std::uint32_t value, std::uint32_t on) {
    ASSERT_TRUE(config.setAndSave(group, value, on));
  }

  void startMonitor() {
    ASSERT_TRUE(monitor.start(install / "Aovxdwin", {}));
    // The announcement signals that the monitor is up, and only then is its window looked up by
    // class and caption.
    auto announced = waitFor(kAovxdMsgStatusReportNow);
    ASSERT_TRUE(announced.has_value()) << "the monitor announces itself";
    window = platform::findWindow(kAovxdWindowClass, kAovxdWindowCaption);
    ASSERT_NE(window, 0u);
  }

  // The next message of that number the console window receives, skipping others.
  std::optional<platform::WindowEvent> waitFor(std::uint32_t message, int timeoutMs = 10000) {
    // Each pass drains every queued event, dropping those that do not match, then waits up to 50
    // ms for more until the deadline. Dropped messages cannot be waited for later.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < deadline) {
      platform::WindowEvent event;
      while (console.receive(event)) {
        if (event.kind == platform::WindowEvent::Kind::Message && event.message == message) return event;
      }
      console.waitReadable(50);
    }
    return std::nullopt;
  }

  // Asks for a status report and returns its status bits; messages are followed in order, so
  // everything posted before has been handled when it arrives.
  std::uint32_t query() {
    EXPECT_TRUE(platform::postMessage(window, kAovxdMsgStatusQuery, 0, 0));
    auto report = waitFor(kAovxdMsgStatusReport);
    EXPECT_TRUE(report.has_value());
    // On a timeout the failed expectation is recorded and 0xFFFFFFFF is returned in place of
    // status bits.
    return report ? static_cast<std::uint32_t>(report->wParam) : 0xFFFFFFFF;
  }

  std::optional<AovxdState> published() {
    std::ifstream in(platform::sessionFolder() / kAovxdStateFileName, std::ios::binary);
    if (!in) return std::nullopt;
    // Reading one byte past kAovxdStateSize lets the decoder see from gcount when the file is
    // longer than a state record.
    std::uint8_t bytes[kAovxdStateSize + 1];
    in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    AovxdState s;
    if (!aovxdDecodeState(bytes, static_cast<std::size_t>(in.gcount()), s)) return std::nullopt;
    return s;
  }

  fs::path install;
  std::uint32_t command = 0;
  platform::MessageWindow console;
  ChildProcess monitor;
  platform::WindowHandle window = 0;
  ProductConfig config;
};

}  // namespace

TEST_F(MonitorIntegrationTest, AnswersTheStatusQueryAndFollowsTheResidentSwitch) {
  // Per the protection table, group 0x2001, value 0x50001 is the switch behind HCHK_BIT_RESIDENT.
  // It is set on before the monitor starts.
  setSwitch(0x2001, 0x50001, 1);
  ASSERT_NO_FATAL_FAILURE(startMonitor());
  EXPECT_TRUE(aovxdResidentActive(query()));

  // Switching the resident protection off brings an unsolicited immediate report. The published
  // state then shows it still running but no longer active.
  ASSERT_TRUE(platform::postMessage(window, kAovxdMsgSwitchResident, kAovxdResidentOff, 0));
  auto report = waitFor(kAovxdMsgStatusReportNow);
  ASSERT_TRUE(report.has_value());
  EXPECT_FALSE(aovxdResidentActive(static_cast<std::uint32_t>(report->wParam)));
  auto state = published();
  ASSERT_TRUE(state.has_value());
  EXPECT_EQ(state->active & HCHK_BIT_RESIDENT, 0u);
  EXPECT_NE(state->running & HCHK_BIT_RESIDENT, 0u);

  ASSERT_TRUE(platform::postMessage(window, kAovxdMsgSwitchResident, 7, 0));  // not a switch value
  EXPECT_FALSE(aovxdResidentActive(query()));
  ASSERT_TRUE(platform::postMessage(window, kAovxdMsgSwitchResident, kAovxdResidentOn, 0));
  EXPECT_TRUE(aovxdResidentActive(query()));
}

TEST_F(MonitorIntegrationTest, FollowsSwitchCommandsAndPublishesForTheSelfDiagnosis) {
  // The firewall switch is off in the store before start, so the first published state lacks the
  // firewall's active bit.
  setSwitch(0x2006, 0xA0001, 0);
  ASSERT_NO_FATAL_FAILURE(startMonitor());
  auto state = published();
  ASSERT_TRUE(state.has_value());
  // The published pid must be the child's own pid.
  EXPECT_EQ(state->processId, static_cast<std::uint32_t>(monitor.pid()));
  EXPECT_EQ(state->active & HCHK_BIT_FIREWALL, 0u);

  // The library loaded from the install folder answers from the state this monitor published.
  platform::ModuleHandle healthChk =
      platform::loadLibrary((install / "HealthChk.dll").string(), platform::LoadFlags::AlteredSearchPath);
  ASSERT_NE(healthChk, nullptr);
  auto isActive = platform::resolveAs<HChk_IsModuleActive_Fn>(healthChk, "HChk_IsModuleActive");
  auto isRunning = platform::resolveAs<HChk_IsModuleRunning_Fn>(healthChk, "HChk_IsModuleRunning");
  ASSERT_TRUE(isActive && isRunning);
  EXPECT_EQ(isActive(HCHK_BIT_FIREWALL), 0);
  EXPECT_NE(isRunning(HCHK_BIT_FIREWALL), 0);

  setSwitch(0x2006, 0xA0001, 1);
  // The store change is picked up on the switched-on command. Later in this test, a store change
  // followed only by an unknown command leaves the firewall active.
  ASSERT_TRUE(platform::postMessage(window, command, kZirCmdSwitchedOn, 16));
  // Here query serves only as a barrier: once its report arrives, the command posted before it has
  // been handled.
  query();
  state = published();
  ASSERT_TRUE(state.has_value());
  EXPECT_NE(state->active & HCHK_BIT_FIREWALL, 0u);
  EXPECT_NE(isActive(HCHK_BIT_FIREWALL), 0);

  setSwitch(0x2006, 0xA0001, 0);
  ASSERT_TRUE(platform::postMessage(window, command, 4242, 0));  // unknown command: ignored
  query();
  EXPECT_NE(isActive(HCHK_BIT_FIREWALL), 0);
  // The switched-off command makes the monitor reread the store, which was set off two steps
  // earlier.
  ASSERT_TRUE(platform::postMessage(window, command, kZirCmdSwitchedOff, 10));
  query();
  EXPECT_EQ(isActive(HCHK_BIT_FIREWALL), 0);

  setSwitch(0x2003, 0x70001, 0);
  // A settings-changed message also makes the monitor reread the store, so switching technology 1
  // off takes effect.
  ASSERT_TRUE(platform::postMessage(window, kAovxdMsgSettingsChanged, 0, 0));
  query();
  EXPECT_EQ(isActive(HCHK_BIT_TECH1), 0);
  platform::freeLibrary(healthChk);
}

TEST_F(MonitorIntegrationTest, PostsGoneAtItsEndAndWithdrawsItsState) {
  ASSERT_NO_FATAL_FAILURE(startMonitor());
  ASSERT_TRUE(published().has_value());
  // Closing must post the gone message, exit with 0, remove the published state file and take the
  // window away.
  ASSERT_TRUE(platform::postMessage(window, kAovxdMsgClose, 0, 0));
  EXPECT_TRUE(waitFor(kAovxdMsgGone).has_value());
  EXPECT_EQ(monitor.wait(10000), 0);
  EXPECT_FALSE(fs::exists(platform::sessionFolder() / kAovxdStateFileName));
  EXPECT_EQ(platform::findWindow(kAovxdWindowClass, kAovxdWindowCaption), 0u);
}

TEST_F(MonitorIntegrationTest, EndsOnTerminationSignalTooAndRunsOnlyOnce) {
  ASSERT_NO_FATAL_FAILURE(startMonitor());
  std::string output;
  // While one monitor runs, a second one exits with 1, and an unknown argument gives 2.
  EXPECT_EQ(runProgram(install / "Aovxdwin", {}, &output), 1) << "a second monitor refuses to run";
  EXPECT_EQ(runProgram(install / "Aovxdwin", {"/unknown"}, &output), 2);
  // SIGTERM ends the monitor the same way the close message does: gone message, then exit code 0.
  monitor.kill(SIGTERM);
  EXPECT_TRUE(waitFor(kAovxdMsgGone).has_value());
  EXPECT_EQ(monitor.wait(10000), 0);
}

TEST_F(MonitorIntegrationTest, SimulatedBlocksAreCountedOnlyByActiveProtections) {
  // Firewall on, the unsafe-internet switch off and technology 1 on decide which simulated blocks
  // get counted.
  setSwitch(0x2006, 0xA0001, 1);
  setSwitch(0x200A, 0xE0001, 0);
  setSwitch(0x2003, 0x70001, 1);
  ASSERT_NO_FATAL_FAILURE(startMonitor());

  std::string output;
  EXPECT_EQ(runProgram(install / "OrvSimulator", {"/Kind:attack", "/Count:3", "/Interval:0"}, &output), 0) << output;
  EXPECT_EQ(runProgram(install / "OrvSimulator", {"/Kind:phishing", "/Count:2", "/Interval:0"}, &output), 0);
  // The lower-case option name is accepted as well.
  EXPECT_EQ(runProgram(install / "OrvSimulator", {"/kind:UNKNOWN", "/Count:2", "/Interval:0"}, &output), 0);
  // The query waits until the monitor has handled everything posted before it, so the counters are
  // complete.
  query();

  CountersBinding counters;
  ASSERT_TRUE(counters.load(install));
  ASSERT_EQ(counters.initialize(), ORVCOUNT_OK);
  std::vector<std::uint8_t> m(kOrvCountMatrixBytes);
  // A cell sits at 80 bytes per row plus 4 bytes per column, as the offsets below show.
  ASSERT_EQ(counters.getDaily(0, m.data(), 80, 2160), ORVCOUNT_OK);
  EXPECT_EQ(recordGetU32(m.data(), 80 * kRowFirewall + 4 * kColIntrusionBlocked), 3u);
  // No phishing blocks are counted, because that protection is off.
  EXPECT_EQ(recordGetU32(m.data(), 80 * kRowWeb + 4 * kColPhishing), 0u) << "protection off";
  EXPECT_EQ(recordGetU32(m.data(), 80 * kRowTechnology1 + 4 * kColUnknownThreat), 2u);
  counters.finalize();

  // The two unknown threats are on the resident protection's list of suspicious programs.
  platform::ModuleHandle guard =
      platform::loadLibrary((install / "GuardApi.dll").string(), platform::LoadFlags::AlteredSearchPath);
  ASSERT_NE(guard, nullptr);
  auto init = platform::resolveAs<OrvRes_Initialize_Fn>(guard, "OrvRes_Initialize");
  auto open = platform::resolveAs<OrvRes_Open_Fn>(guard, "OrvRes_Open");
  auto list = platform::resolveAs<OrvRes_GetSuspiciousProcessList_Fn>(guard, "OrvRes_GetSuspiciousProcessList");
  ASSERT_TRUE(init && open && list);
  // The block holds its size at offset 0, the interface version, and the name "test" without a
  // terminator. The zero initialiser leaves the rest of the block zero.
  std::uint8_t block[ORVRES_INIT_SIZE] = {};
  recordPutU32(block, 0, ORVRES_INIT_SIZE);
  recordPutU32(block, ORVRES_INIT_VERSION_OFFSET, ORVRES_INTERFACE_VERSION);
  std::memcpy(block + ORVRES_INIT_NAME_OFFSET, "test", 4);
  ASSERT_EQ(init(block, ORVRES_INIT_SIZE, ORVRES_INIT_CONSTANT), ORVRES_OK);
  std::uint32_t handle = 0;
  ASSERT_EQ(open(ORVRES_MODE_CONSOLE, &handle), ORVRES_OK);
  std::uint32_t count = 0;
  // A null buffer asks only for the count.
  ASSERT_EQ(list(handle, nullptr, &count), ORVRES_OK);
  EXPECT_EQ(count, 2u);
  platform::freeLibrary(guard);
  // After the run, a file named sample-2.exe is expected in the sample folder under the Personal
  // special folder.
  EXPECT_TRUE(
      fs::exists(platform::specialFolder(platform::SpecialFolder::Personal) / kAovxdSampleFolder / "sample-2.exe"));
}

TEST_F(MonitorIntegrationTest, SimulatorWithoutMonitorOrWithBadArgumentsSaysSo) {
  std::string output;
  // No monitor is started in this test, so a run without arguments exits with 3.
  EXPECT_EQ(runProgram(install / "OrvSimulator", {}, &output), 3);
  // An unknown kind and a count of 0 are both argument errors, code 2.
  EXPECT_EQ(runProgram(install / "OrvSimulator", {"/Kind:dragons"}, &output), 2);
  EXPECT_EQ(runProgram(install / "OrvSimulator", {"/Count:0"}, &output), 2);
}
