// The suspicious-program count (worker, end notification, the bounded wait at destruction)
// and the first-install timer.
#include "monitor_fixture.h"
#include "platform/registry.h"
#include "services/ProductEnvironment.h"
#include "tools/ThreadEsperaObtenerNumeroSospechosos.h"

#include <gtest/gtest.h>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

// Holds counts until opened; opens by itself after a long time so no worker is left behind.
class Gate {
 public:
  // The flag is set under the lock before waking all waiters, so a pass that starts after open
  // returns at once.
  void open() {
    std::lock_guard<std::mutex> guard(lock_);
    open_ = true;
    changed_.notify_all();
  }
  // The predicate form returns at once if the gate is already open and keeps waiting through
  // spurious wakeups. After 60 seconds it returns even if the gate is still closed.
  void pass() {
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait_for(guard, std::chrono::seconds(60), [this] { return open_; });
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  // Nothing resets this flag once open has set it, so a Gate lets through only one round of
  // holding.
  bool open_ = false;
};

using SuspiciousCount = MonitorLinkTest;

// Appending "" to a std::filesystem path adds a trailing separator, so the folder is passed with
// its separator. With no counting library there, the count is 0.
TEST_F(SuspiciousCount, WithoutTheLibraryTheCountIsZero) {
  EXPECT_EQ(TThreadEsperaObtenerNumeroSospechosos::CountSuspiciousPrograms((installFolder / "").string()), 0u);
}

// The first wait lets the count started by construction finish, so the new source is used by the
// next count. 1006/10 starts a count; its end refreshes the shown settings page (5) once and
// stores 7. A later count that ends while page 66 is shown refreshes that page 0 times.
TEST_F(SuspiciousCount, EndRefreshesTheLinkOfTheSettingsPages) {
  makeWindow();
  ASSERT_TRUE(waitFor([&] { return !window->Product().SuspiciousCountRunning(); }));  // the construction's count
  window->Product().SetSuspiciousCountSource([] { return 7u; });
  CountingFrame* settings = showCountingPage(5);
  ASSERT_NE(settings, nullptr);
  window->Product().HandleCommand(1006, 10);
  EXPECT_TRUE(waitFor([&] { return settings->refreshes == 1 && !window->Product().SuspiciousCountRunning(); }));
  EXPECT_EQ(window->Product().BlockedPrograms(), 7u);

  CountingFrame* tools = showCountingPage(66);
  ASSERT_NE(tools, nullptr);
  window->Product().SetSuspiciousCountSource([] { return 9u; });
  window->Product().StartSuspiciousCount();
  EXPECT_TRUE(waitFor(
      [&] { return window->Product().BlockedPrograms() == 9u && !window->Product().SuspiciousCountRunning(); }));
  EXPECT_EQ(tools->refreshes, 0);
}

// The first run is held at the gate while two more starts arrive. runs == 2 shows that those
// starts together cause exactly one more run. BlockedPrograms then holds 2, the value of that
// second run.
TEST_F(SuspiciousCount, AStartDuringACountRunsOnceMoreAfterIt) {
  makeWindow();
  ASSERT_TRUE(waitFor([&] { return !window->Product().SuspiciousCountRunning(); }));
  Gate gate;
  std::atomic<int> runs{0};
  window->Product().SetSuspiciousCountSource([&] {
    gate.pass();
    return static_cast<std::uint32_t>(++runs);
  });
  window->Product().StartSuspiciousCount();
  window->Product().StartSuspiciousCount();
  window->Product().StartSuspiciousCount();
  gate.open();
  EXPECT_TRUE(waitFor([&] { return runs == 2 && !window->Product().SuspiciousCountRunning(); }));
  EXPECT_EQ(window->Product().BlockedPrograms(), 2u);
}

// The gate stays closed while the window is destroyed. The gate is captured by shared_ptr so the
// abandoned worker, still waiting after the window is gone, keeps it alive. Opening it afterwards
// lets that worker finish.
TEST_F(SuspiciousCount, ClosingWaitsAboutOneSecondForARunningCount) {
  makeWindow();
  ASSERT_TRUE(waitFor([&] { return !window->Product().SuspiciousCountRunning(); }));
  auto gate = std::make_shared<Gate>();
  window->Product().SetSuspiciousCountSource([gate] {
    gate->pass();
    return 5u;
  });
  window->Product().StartSuspiciousCount();
  const auto start = std::chrono::steady_clock::now();
  window.reset();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  gate->open();
  // The lower bound is 950 ms rather than the full 1000 ms of five 200 ms rounds, which leaves
  // room for timing slack.
  EXPECT_GE(elapsed, std::chrono::milliseconds(950)) << "five rounds of 200 ms";
  EXPECT_LT(elapsed, std::chrono::seconds(8)) << "then the count is given up";
}

// Terminate is called while the source is still held at the gate. The source still runs and Found
// records 11, and the end callback still runs, but the shared target keeps 3. A second worker on
// the same target, not stopped, does write its 4.
TEST(CountThread, AStoppedCountWritesNothing) {
  auto target = std::make_shared<std::atomic<std::uint32_t>>(3);
  Gate gate;
  std::atomic<bool> ended{false};
  auto worker = TThreadEsperaObtenerNumeroSospechosos::Start(
      target,
      [&] {
        gate.pass();
        return 11u;
      },
      [&](const std::shared_ptr<TThreadEsperaObtenerNumeroSospechosos>&) { ended = true; });
  worker->Terminate();
  gate.open();
  ASSERT_TRUE(waitFor([&] { return ended.load(); }));
  EXPECT_EQ(target->load(), 3u);
  EXPECT_EQ(worker->Found(), 11u);

  ended = false;
  auto second = TThreadEsperaObtenerNumeroSospechosos::Start(
      target, [] { return 4u; }, [&](const std::shared_ptr<TThreadEsperaObtenerNumeroSospechosos>&) { ended = true; });
  ASSERT_TRUE(waitFor([&] { return ended.load(); }));
  EXPECT_EQ(target->load(), 4u);
}

class FirstInstall : public MonitorLinkTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The result is false when either the product key or its FirstInstall value cannot be read.
  static bool valuePresent() {
    platform::RegKey key;
    std::uint32_t value = 0;
    return platform::RegKey::open(platform::RegRoot::LocalMachine, kProductRegKey, platform::RegAccess::Read, key) ==
               platform::kSuccess &&
           key.readDword("FirstInstall", value) == platform::kSuccess;
  }
};

// The parameter tells whether a window with the installer's class and title exists while the
// console starts. The value written here must be gone after the first show.
TEST_P(FirstInstall, ValueIsDeletedAfterTheFirstShow) {
  const bool installerWindow = GetParam();
  platform::RegKey key;
  ASSERT_EQ(platform::RegKey::create(platform::RegRoot::LocalMachine, kProductRegKey, key), platform::kSuccess);
  ASSERT_EQ(key.writeDword("FirstInstall", 1), platform::kSuccess);
  platform::MessageWindow installer;
  if (installerWindow) {
    ASSERT_TRUE(installer.create("InstallShield_Win", "Setup"));
  }

  makeWindow();
  // The timer is found by its object name. It must be inactive after construction, become active
  // on show with a 3000 ms interval, delete the value when it fires, and then be inactive again.
  auto* timer = window->findChild<QTimer*>(QStringLiteral("TimerVentanaAlFondo"));
  ASSERT_NE(timer, nullptr);
  EXPECT_FALSE(timer->isActive()) << "created disabled";
  window->show();
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 3000);
  EXPECT_TRUE(waitFor([] { return !valuePresent(); }));
  EXPECT_FALSE(timer->isActive()) << "fires once";
  if (installerWindow) {
    platform::WindowEvent event;
    bool broughtToFront = false;
    while (installer.receive(event)) broughtToFront |= event.kind == platform::WindowEvent::Kind::BringToFront;
    EXPECT_TRUE(broughtToFront);
  }
}

// Names the two cases by whether the installer window exists.
INSTANTIATE_TEST_SUITE_P(Installer, FirstInstall, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& window) {
  return std::string(window.param ? "with_installer_window" : "without_installer_window");
});

// This test writes no FirstInstall value, so showing the window must leave the timer off.
TEST_F(SuspiciousCount, NoFirstInstallTimerWithoutTheValue) {
  makeWindow();
  window->show();
  auto* timer = window->findChild<QTimer*>(QStringLiteral("TimerVentanaAlFondo"));
  ASSERT_NE(timer, nullptr);
  EXPECT_FALSE(timer->isActive());
}

}  // namespace
