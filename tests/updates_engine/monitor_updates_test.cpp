// The resident monitor's automatic updates, through the real monitor process and engine:
// command 1004/1, the timer while automatic updates are on, the lock busy() reports, the
// failed runs recorded in the protection report, and the notice of an automatic update shown
// by the notice program in an alert window (offscreen).
#include "UpdateTestKit.h"

#include "NoticeTexts.h"
#include "ReportStore.h"
#include "interfaces/BSForms.h"
#include "interfaces/RecordBytes.h"
#include "interfaces/ResidentMonitor.h"
#include "interfaces/ZIRSCAN.h"
#include "platform/windows.h"
#include "product_config.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <ostream>
#include <thread>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Every test runs the monitor program copied into the install folder. startMonitor spawns it, post
// sends it commands, and TearDown kills it.
class MonitorUpdatesTest : public UpdateTest {
 protected:
  void SetUp() override {
    UpdateTest::SetUp();
    // It is copied after the base SetUp, so it shows up among the install's stray files, as one
    // test expects.
    fs::copy_file(productDir() / "Aovxdwin", install / "Aovxdwin");
    std::string error;
    ASSERT_TRUE(config.open(install, error)) << error;
  }
  void TearDown() override {
    // pid stays -1 when no monitor was spawned. Otherwise the child is killed and reaped so none
    // outlives the test.
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      int status;
      ::waitpid(pid, &status, 0);
    }
  }
  // Spawned without a shell with this process's environment. The test waits up to 15 s for the
  // monitor's window class, because post needs that window.
  void startMonitor() {
    std::string program = (install / "Aovxdwin").string();
    char* args[] = {program.data(), nullptr};
    ASSERT_EQ(posix_spawn(&pid, args[0], nullptr, nullptr, args, environ), 0);
    ASSERT_TRUE(waitUntil([] { return platform::findWindow(kAovxdWindowClass, "") != 0; }));
  }
  // The command goes as the message's first parameter and the argument as its second, to the
  // window found by the monitor's class.
  void post(std::uint32_t command, std::uint64_t argument) {
    const std::uint32_t message = platform::registerWindowMessage(kZirCommandMessageName);
    ASSERT_TRUE(platform::postMessage(platform::findWindow(kAovxdWindowClass, ""), message, command, argument));
  }
  template <typename F>
  static bool waitUntil(F condition, int seconds = 15) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
      if (Clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
  }
  // True once the published signature file has replaced the installed one.
  bool updated() { return readText(install / "Orv.sig") == readText(product / "Orv.sig"); }

  ProductConfig config;
  pid_t pid = -1;
};

TEST_F(MonitorUpdatesTest, UpdatesOnCommand1004) {
  startMonitor();
  // A 500 ms pause then shows that the command with argument 2 installed nothing.
  post(kZirCmdUpdateNow, 2);  // not the argument of an update
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(updated());
  post(kZirCmdUpdateNow, 1);
  EXPECT_TRUE(waitUntil([&] { return updated(); }));
}

TEST_F(MonitorUpdatesTest, UpdatesOnItsTimerOnlyWhileAutomaticUpdatesAreOn) {
  // The timer period is 1 s with (1, 0x40004) at 0; the 2.5 s that follow span two periods, and
  // still nothing is installed.
  setDword("AutoUpdateSeconds", 1);
  ASSERT_TRUE(config.setAndSave(1, 0x40004, 0));
  startMonitor();
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  EXPECT_FALSE(updated());
  // The value is saved as 1, and command kZirCmdSettingsSaved is posted so the running monitor
  // re-reads it.
  ASSERT_TRUE(config.setAndSave(1, 0x40004, 1));
  post(kZirCmdSettingsSaved, 2);  // the monitor re-reads the store
  EXPECT_TRUE(waitUntil([&] { return updated(); }));
}

// The monitor's run stalls on the server. A second binding in this process sees it as busy, gets
// its own run refused, and its stop ends the other process's run within 5 s.
TEST_F(MonitorUpdatesTest, ItsRunIsBusyForOthersAndStopsWhenAsked) {
  writeText(product / "Orv.sig", signatureFile(1000, 15, 1u << 20));
  ASSERT_EQ(publish(), 0);
  Peer server("update_server.py", {repository.string()});
  setServer("http://127.0.0.1:" + std::to_string(server.port()) + "/stall");
  startMonitor();
  EngineBinding console(install);
  post(kZirCmdUpdateNow, 1);
  ASSERT_TRUE(waitUntil([&] { return console.busy(); }));
  EXPECT_EQ(console.run().run, QXUPDATE_RUN_AUTOMATIC_RUNNING);
  console.stop();
  EXPECT_TRUE(waitUntil([&] { return !console.busy(); }, 5));
  EXPECT_NE(platform::findWindow(kAovxdWindowClass, ""), 0u);  // the monitor goes on
  // Only the copied monitor program is left over; the cancelled run left no files.
  EXPECT_EQ(strayFiles(), std::vector<std::string>{"Aovxdwin"});
}

TEST_F(MonitorUpdatesTest, AFailedRunIsRecordedInTheReportAndASuccessfulOneIsNot) {
  // ZIRSCAN.so is placed in the install folder so that the monitor writes the failed run to the
  // report.
  fs::copy_file(productDir() / "ZIRSCAN.so", install / "ZIRSCAN.so");
  const zirscan::ReportStore report(zirscan::ReportStore::DefaultFile());
  std::vector<std::vector<std::uint8_t>> records;
  // Re-reads the whole report on each call, copying each record as ZIRSCAN_EVENT_SIZE bytes, and
  // returns the count.
  const auto readReport = [&] {
    records.clear();
    report.Read([&](const std::uint8_t* record) { records.emplace_back(record, record + ZIRSCAN_EVENT_SIZE); });
    return records.size();
  };
  setServer("file://" + (install / "no repository").string());
  startMonitor();
  post(kZirCmdUpdateNow, 1);
  // Exactly one record is expected for the failed run; its fields are checked against fixed
  // values, a non-zero error and a non-zero first date byte.
  ASSERT_TRUE(waitUntil([&] { return readReport() == 1; }));
  const std::uint8_t* failed = records[0].data();
  EXPECT_EQ(recordGetU32(failed, ZIRSCAN_EVENT_TYPE), 10u);
  EXPECT_EQ(recordGetU32(failed, ZIRSCAN_EVENT_RESULT), 0u);
  EXPECT_EQ(recordGetU32(failed, ZIRSCAN_EVENT_UPDATE_MODE), 2u);
  EXPECT_NE(recordGetU32(failed, ZIRSCAN_EVENT_UPDATE_ERROR), 0u);
  EXPECT_NE(failed[ZIRSCAN_EVENT_DATE], 0);

  // The repository is then made reachable. Another 500 ms after the update lets a late record show
  // up, and the count must still be 1.
  setServer("file://" + repository.string());
  post(kZirCmdUpdateNow, 1);
  ASSERT_TRUE(waitUntil([&] { return updated(); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(readReport(), 1u);
}

// The notice: shown in the product's language by the notice program after an automatic
// update that installed something, only while (1, 0x40005) is on.
struct NoticeCase {
  // notify goes to (1, 0x40005) and language to the "Language" value; title is what the single
  // alert must carry.
  const char* name;
  std::uint32_t notify;
  std::uint32_t language;
  const char* title;  // expected alert title; null: no alert at all
};
// Lets gtest print a case by its name.
void PrintTo(const NoticeCase& c, std::ostream* out) { *out << c.name; }

class MonitorNoticeTest : public MonitorUpdatesTest, public ::testing::WithParamInterface<NoticeCase> {
 protected:
  // Each alert window belongs to its own notice process, found by the window's pid, and is
  // terminated before the monitor is killed.
  void TearDown() override {
    for (const platform::WindowInfo& w : alerts()) ::kill(static_cast<pid_t>(w.pid), SIGTERM);
    MonitorUpdatesTest::TearDown();
  }
  static std::vector<platform::WindowInfo> alerts() { return platform::findWindows(BSFORMS_ALERT_WINDOW_CLASS, ""); }
  // /proc cmdline holds the arguments each ended by a NUL. For "a\0b\0" the loop yields "a" and
  // "b" and stops at start 4, the text's size, so no empty trailing argument is added.
  static std::vector<std::string> commandLine(unsigned long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
      end = text.find('\0', start);
      if (end == std::string::npos) end = text.size();
      args.push_back(text.substr(start, end - start));
    }
    return args;
  }
};

TEST_P(MonitorNoticeTest, AnAutomaticUpdateIsNotifiedWhileTheNoticeIsOn) {
  const NoticeCase c = GetParam();
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  for (const char* name : {"AvNotice", "BSForms.so", "LangQ9.so", "AvVGMain.mld"})
    fs::copy_file(productDir() / name, install / name);
  setDword("Language", c.language);
  ASSERT_TRUE(config.setAndSave(1, 0x40005, c.notify));
  startMonitor();
  post(kZirCmdUpdateNow, 1);
  ASSERT_TRUE(waitUntil([&] { return updated(); }));
  // With no title expected, two more seconds pass after the update and no alert window may exist.
  if (!c.title) {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_TRUE(alerts().empty());
    return;
  }
  ASSERT_TRUE(waitUntil([] { return !alerts().empty(); }));
  const auto shown = alerts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, c.title);
  // The notice names the new identifiers the engine reports for the installed file.
  std::int32_t newCount = -1, total = 0;
  std::string date;
  // The expected count is asked of a fresh engine binding. The alert process's arguments after the
  // program name must be exactly automaticUpdateArguments of that count, three in all.
  EngineBinding engine(install);
  ASSERT_EQ(engine.signatureData(newCount, total, date), 0);
  const std::vector<std::string> args = commandLine(shown[0].pid);
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(args.begin() + 1, args.end()), avnotice::automaticUpdateArguments(newCount));
}

// Each case's name field becomes the instance name.
INSTANTIATE_TEST_SUITE_P(Settings, MonitorNoticeTest,
                         ::testing::Values(NoticeCase{"notice_on_in_English", 1, 1, "Automatic update"},
                                           NoticeCase{"notice_on_in_Spanish", 1, 0, "Actualización automática"},
                                           NoticeCase{"notice_off", 0, 1, nullptr}),
                         [](const ::testing::TestParamInfo<NoticeCase>& row) { return std::string(row.param.name); });

}  // namespace
