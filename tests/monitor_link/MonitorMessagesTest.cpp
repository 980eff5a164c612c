// The monitor's private messages, the status query at construction, the automatic-update
// messages of other components and the ready signal.
#include "case_names.h"
#include "interfaces/ResidentMonitor.h"
#include "monitor_fixture.h"
#include "product/ConfigStore.h"
#include "product/MonitorLink.h"
#include "services/AlertWindows.h"
#include "status/FrameEntrada.h"

#include <QLabel>
#include "platform/sync.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

// bits is the value passed to StatusReport, and active is the result it must give.
struct StatusCase {
  std::uint32_t bits;
  bool active;
  // "bits 0x1001 active": the report and what it says.
  std::string Describe() const {
    // Sixteen bytes hold "0x" and up to eight hex digits with the terminator.
    char bitsText[16];
    std::snprintf(bitsText, sizeof bitsText, "0x%04X", static_cast<unsigned>(bits));
    return std::string("bits ") + bitsText + (active ? " active" : " inactive");
  }
};
void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.Describe(); }

// Each case runs on its own temporary machine and needs no product or window.
class StatusBits : public TempMachineTest, public ::testing::WithParamInterface<StatusCase> {};

// MonitorGone first marks the monitor absent, and the opposite state is set, so both absence and
// activity must be changed by StatusReport itself.
TEST_P(StatusBits, DecideWhetherTheResidentProtectionIsActive) {
  MonitorLink link("");
  link.MonitorGone();
  link.SetResidentActive(!GetParam().active);
  EXPECT_EQ(link.StatusReport(GetParam().bits), GetParam().active) << std::hex << GetParam().bits;
  EXPECT_FALSE(link.MonitorAbsent());
  EXPECT_EQ(link.ResidentActive(), GetParam().active);
}

// From these rows, a report counts active when bit 12 or bit 13 is set and the low byte is
// nonzero. For example 0x3080 is active, but 0x3F00 and 0x4F0F are not.
INSTANTIATE_TEST_SUITE_P(Reports, StatusBits,
                         ::testing::Values(StatusCase{0x1001, true}, StatusCase{0x2002, true}, StatusCase{0x3080, true},
                                           StatusCase{0x10FF, true},
                                           // low byte 0, whatever bits 12 and 13 say
                                           StatusCase{0x1000, false}, StatusCase{0x3000, false},
                                           StatusCase{0x3F00, false},
                                           // neither bit 12 nor bit 13
                                           StatusCase{0x0001, false}, StatusCase{0x00FF, false},
                                           StatusCase{0x4F0F, false}, StatusCase{0, false}),
                         [](const ::testing::TestParamInfo<StatusCase>& row) {
                           // The test name is built from the same text as the printed parameter.
                           return CaseName(row.param.Describe());
                         });

using MonitorMessages = MonitorLinkTest;

// Both report messages act the same way: 0x1000 makes the protection inactive and 0x1001 active,
// and the monitor stays present.
TEST_F(MonitorMessages, StatusReportsReachTheMonitorState) {
  // With a monitor window present a diagnosis run in between leaves the state alone.
  FakeMonitorWindow monitor;
  makeWindow();
  for (std::uint32_t message : {kAovxdMsgStatusReport, kAovxdMsgStatusReportNow}) {
    window->Product().HandleWindowMessage(message, 0x1000, 0);
    EXPECT_FALSE(window->Product().Monitor().ResidentActive());
    window->Product().HandleWindowMessage(message, 0x1001, 0);
    EXPECT_TRUE(window->Product().Monitor().ResidentActive());
    EXPECT_FALSE(window->Product().Monitor().MonitorAbsent());
  }
}

// With item 64 set, only an active report through kAovxdMsgStatusReport requests {true}. An
// inactive report, a report through kAovxdMsgStatusReportNow, or any report without item 64
// requests {false}.
TEST_F(MonitorMessages, ReportsRequestADiagnosisDelayedOnlyForAnActiveQueryAnswer) {
  makeWindow();
  setProductItems({{64, 1}});
  window->Product().HandleWindowMessage(kAovxdMsgStatusReport, 0x1001, 0);
  window->Product().HandleWindowMessage(kAovxdMsgStatusReport, 0x0001, 0);
  window->Product().HandleWindowMessage(kAovxdMsgStatusReportNow, 0x1001, 0);
  EXPECT_EQ(takeRequests(), (std::vector<bool>{true, false, false}));
  setProductItems({});
  window->Product().HandleWindowMessage(kAovxdMsgStatusReport, 0x1001, 0);
  EXPECT_EQ(takeRequests(), std::vector<bool>{false});
}

// The active report first makes the state active, so the gone message must turn it inactive, mark
// the monitor absent and request one diagnosis with flag false.
TEST_F(MonitorMessages, MonitorGoneMakesItAbsentAndInactive) {
  makeWindow();
  window->Product().HandleWindowMessage(kAovxdMsgStatusReport, 0x1001, 0);
  takeRequests();
  window->Product().HandleWindowMessage(kAovxdMsgGone, 0, 0);
  EXPECT_TRUE(window->Product().Monitor().MonitorAbsent());
  EXPECT_FALSE(window->Product().Monitor().ResidentActive());
  EXPECT_EQ(takeRequests(), std::vector<bool>{false});
}

// With no monitor window, construction finds the monitor absent and counts the protection
// inactive.
TEST_F(MonitorMessages, WithoutMonitorTheQueryFindsItAbsentAndInactive) {
  makeWindow();
  EXPECT_TRUE(window->Product().Monitor().MonitorAbsent());
  EXPECT_FALSE(window->Product().Monitor().ResidentActive());
}

// With a monitor window present, construction posts the status query with both parameters zero,
// and counts the protection active before any answer comes.
TEST_F(MonitorMessages, WithAMonitorTheQueryIsPostedAndTheProtectionCountsActive) {
  FakeMonitorWindow monitor;
  makeWindow();
  EXPECT_FALSE(window->Product().Monitor().MonitorAbsent());
  EXPECT_TRUE(window->Product().Monitor().ResidentActive()) << "active until the monitor answers";
  platform::WindowEvent event;
  ASSERT_TRUE(monitor.next(event));
  EXPECT_EQ(event.message, kAovxdMsgStatusQuery);
  EXPECT_EQ(event.wParam, 0u);
  EXPECT_EQ(event.lParam, 0u);
}

// 54584 turns 1/0x40005 off and 54585 turns 1/0x40004 off, in memory only, and each tells page 28
// which setting went off, in order. The file keeps the 1s saved before.
TEST_F(MonitorMessages, AutomaticUpdateMessagesChangeTheStoreInMemoryAndPage28) {
  makeWindow();
  ConfigStore::SetDWORD(1, 0x40004, 1);
  ConfigStore::SetDWORD(1, 0x40005, 1);
  ASSERT_EQ(ConfigStore::SaveConfigFile(), 0);
  CountingFrame* page = showCountingPage(28);
  ASSERT_NE(page, nullptr);
  using Setting = std::pair<std::uint32_t, std::uint32_t>;

  window->Product().HandleWindowMessage(54584, 0, 0);
  EXPECT_EQ(ConfigStore::GetDWORD(1, 0x40005), 0u);
  EXPECT_EQ(ConfigStore::GetDWORD(1, 0x40004), 1u);
  EXPECT_EQ(page->switchedOff, (std::vector<Setting>{{1, 0x40005}}));

  window->Product().HandleWindowMessage(54585, 0, 0);
  EXPECT_EQ(ConfigStore::GetDWORD(1, 0x40004), 0u);
  EXPECT_EQ(page->switchedOff, (std::vector<Setting>{{1, 0x40005}, {1, 0x40004}}));

  EXPECT_EQ(savedDword(1, 0x40004), 1u) << "not saved";
  EXPECT_EQ(savedDword(1, 0x40005), 1u) << "not saved";
}

// The label shows the store value as read by Refresh. 54584 alone leaves it as it is, while 54585
// refreshes it at once.
TEST_F(MonitorMessages, AutomaticUpdatesOffReachTheStatusPage) {
  makeWindow();
  ASSERT_TRUE(window->ShowPage(19, 19));
  auto* status = qobject_cast<TFrameEntrada*>(window->PageFrame(19));
  ASSERT_NE(status, nullptr);
  ConfigStore::SetDWORD(1, 0x40004, 1);
  status->Refresh();
  auto* automatic = status->findChild<QLabel*>(QStringLiteral("LabelActualizacionesAuto"));
  ASSERT_NE(automatic, nullptr);
  EXPECT_EQ(automatic->text(), QStringLiteral("Activadas"));
  window->Product().HandleWindowMessage(54584, 0, 0);
  EXPECT_EQ(automatic->text(), QStringLiteral("Activadas")) << "the notice alone changes nothing shown";
  window->Product().HandleWindowMessage(54585, 0, 0);
  EXPECT_EQ(automatic->text(), QStringLiteral("Desactivadas")) << "refreshed at once";
}

// The named event is checked unsignalled before the window exists and signalled right after
// construction.
TEST_F(MonitorMessages, ReadySignalAfterConstruction) {
  platform::Event loaded = platform::createEvent("ORVBASE_LOADED", true, false);
  ASSERT_TRUE(loaded.valid());
  EXPECT_EQ(loaded.wait(0), platform::WaitResult::Timeout);
  makeWindow();
  EXPECT_EQ(loaded.wait(0), platform::WaitResult::Signalled);
}

// productReady answers false, and the box that appears is answered IDYES. The ready event is then
// never signalled and no suspicious-program count is running.
TEST_F(MonitorMessages, NoReadySignalWhenTheStartFailed) {
  platform::Event loaded = platform::createEvent("ORVBASE_LOADED", true, false);
  context.productReady = [](void*) { return false; };
  alerts::AnswerBoxes({IDYES});
  makeWindow();
  alerts::StopAnsweringBoxes();
  EXPECT_EQ(loaded.wait(0), platform::WaitResult::Timeout);
  EXPECT_FALSE(window->Product().SuspiciousCountRunning());
}

}  // namespace
