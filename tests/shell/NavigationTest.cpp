// The main window's navigation through the real widgets: area buttons, ShowPage, the
// leave-page check and the order of destruction.
#include "app/AlertWindows.h"
#include "app/Main.h"
#include "app/PageFrame.h"
#include "controls/WPopupButton.h"
#include "temp_machine.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

QCoreApplication& app() { return *QCoreApplication::instance(); }

class NavigationTest : public TempMachineTest {
 protected:
  void SetUp() override {
    app();
    qputenv("ORVAN_AUTO_ANSWER", "yes");
    alerts::TakeAutoAnsweredBoxes();
    for (int id = 1; id <= 7; ++id) context.branding[id] = QStringLiteral("Brand%1").arg(id);
    window = std::make_unique<TFormMain>(context);
    // Every page under test gets a plain frame naming its page.
    for (int page : {1, 2, 3, 5, 19, 22, 28, 34, 50, 57, 66, 68, 69, 70, 71, 72, 73, 79})
      window->SetPageFactory(page, [page](TFormMain& owner, QWidget* parent) -> QWidget* {
        auto* frame = new TPageFrame(&owner, parent);
        frame->setObjectName(QStringLiteral("page%1").arg(page));
        return frame;
      });
    for (auto op : {SaveOperation::ProxyPage, SaveOperation::UpdateSettingsPage, SaveOperation::PendingSwitches,
                    SaveOperation::UnsafeInternetSettings, SaveOperation::BrowserProtectionChoice,
                    SaveOperation::VulnerabilityPage, SaveOperation::SelfDiagnosisSettings})
      window->SetSaveOperation(op, [this, op] { saves.push_back(op); });
  }
  void TearDown() override {
    window.reset();
    qunsetenv("ORVAN_AUTO_ANSWER");
  }

  int questions() { return static_cast<int>(alerts::TakeAutoAnsweredBoxes().size()); }

  ConsoleContext context;
  std::unique_ptr<TFormMain> window;
  std::vector<SaveOperation> saves;
};

TEST_F(NavigationTest, LayoutHasTheGivenGeometryAndButtons) {
  EXPECT_EQ(window->size(), QSize(652, 446));
  const struct { AreaCode area; const char* name; int left; int width; } rows[] = {
      {AreaCode::Status, "BotonEntrada", 135, 90},      {AreaCode::Settings, "BotonConfiguracion", 235, 120},
      {AreaCode::Report, "BotonInforme", 347, 90},      {AreaCode::Tools, "BotonHerramientas", 445, 122},
      {AreaCode::Services, "BotonServicios", 557, 95}};
  for (const auto& row : rows) {
    TWPopupButton* button = window->AreaButton(row.area);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->objectName(), QString::fromLatin1(row.name));
    EXPECT_EQ(button->geometry(), QRect(row.left, 0, row.width, 27));
  }
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Brand4 ()"));
}

TEST_F(NavigationTest, AreaButtonsShowTheirPagesAndStayPressed) {
  QTest::mouseClick(window->AreaButton(AreaCode::Settings), Qt::LeftButton);
  EXPECT_EQ(window->CurrentPage(), 5);
  EXPECT_TRUE(window->AreaButton(AreaCode::Settings)->Pulsado());
  QTest::mouseClick(window->AreaButton(AreaCode::Tools), Qt::LeftButton);
  EXPECT_EQ(window->CurrentPage(), 66);
  EXPECT_TRUE(window->AreaButton(AreaCode::Tools)->Pulsado());
  EXPECT_FALSE(window->AreaButton(AreaCode::Settings)->Pulsado());
  EXPECT_EQ(window->PreviousPage(), 5);
  EXPECT_EQ(window->AreaPage(), 66);
}

TEST_F(NavigationTest, StatusButtonDoesNothingOnTheStatusAreaOrItsSubPages) {
  ASSERT_TRUE(window->ShowStatusArea());
  ASSERT_TRUE(window->ShowPage(1));  // a sub-page keeps the area code
  QTest::mouseClick(window->AreaButton(AreaCode::Status), Qt::LeftButton);
  EXPECT_EQ(window->CurrentPage(), 1);
}

TEST_F(NavigationTest, AtMostTwoFramesLiveAndCurrentPageIsNotRecreated) {
  window->ShowPage(19);
  QWidget* status = window->PageFrame(19);
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(window->ShowPage(19));
  EXPECT_EQ(window->PageFrame(19), status);
  window->ShowPage(5);
  window->ShowPage(66);
  EXPECT_EQ(window->PageFrame(19), nullptr);
  EXPECT_NE(window->PageFrame(5), nullptr);
  EXPECT_FALSE(window->PageFrame(5)->isVisible());
  EXPECT_NE(window->PageFrame(66), nullptr);
}

TEST_F(NavigationTest, PageWithoutFrameEmptiesThePanelAndKeepsButtonsEnabled) {
  window->ShowPage(19);
  EXPECT_TRUE(window->ShowPage(40));
  EXPECT_EQ(window->CurrentPage(), 40);
  EXPECT_EQ(window->PageFrame(40), nullptr);
  EXPECT_FALSE(window->ShowPage(40));  // current page without a frame
  for (auto area : {AreaCode::Status, AreaCode::Settings, AreaCode::Report, AreaCode::Tools, AreaCode::Services})
    EXPECT_TRUE(window->AreaButton(area)->isEnabled());
}

TEST_F(NavigationTest, ShowPageRefusesReentrance) {
  bool nested = true;
  window->SetPageFactory(3, [&nested](TFormMain& owner, QWidget* parent) -> QWidget* {
    nested = owner.ShowPage(66);
    return new QWidget(parent);
  });
  window->ShowPage(19, 19);
  EXPECT_TRUE(window->ShowServicesArea());
  EXPECT_FALSE(nested);
  EXPECT_EQ(window->CurrentPage(), 3);
}

TEST_F(NavigationTest, RefusedAreaEntryPressesTheLastButtonAgain) {
  window->ShowStatusArea();
  window->SetPageFactory(3, [](TFormMain& owner, QWidget* parent) -> QWidget* {
    EXPECT_FALSE(owner.ShowToolsArea());
    EXPECT_TRUE(owner.AreaButton(AreaCode::Status)->Pulsado());
    return new QWidget(parent);
  });
  window->ShowServicesArea();
}

struct LeaveCase {
  const char* name;
  std::vector<int> road;        // pages shown in order, the flag set on the page before last
  std::uint8_t flag;
  bool pending;
  int questions;
  std::vector<SaveOperation> saves;
  std::uint8_t flagAfter;
};

class LeavePage : public NavigationTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavePage, AsksAndSavesAsTheTableSays) {
  const LeaveCase& c = GetParam();
  // The first page of the road is the area page.
  for (std::size_t i = 0; i + 1 < c.road.size(); ++i) ASSERT_TRUE(window->ShowPage(c.road[i], i == 0 ? c.road[0] : -1));
  questions();
  window->settingsChanged = c.flag;
  window->pendingSwitchesChanged = c.pending;
  ASSERT_TRUE(window->ShowPage(c.road.back()));
  EXPECT_EQ(questions(), c.questions);
  EXPECT_EQ(saves, c.saves);
  EXPECT_EQ(window->settingsChanged, c.flagAfter);
}

using S = SaveOperation;
INSTANTIATE_TEST_SUITE_P(
    Table, LeavePage,
    ::testing::Values(
        LeaveCase{"proxy_to_update_settings_keeps", {5, 22, 28}, 1, false, 0, {}, 1},
        LeaveCase{"proxy_elsewhere_saves_both", {5, 22, 19}, 1, false, 1, {S::ProxyPage, S::UpdateSettingsPage}, 1},
        LeaveCase{"update_settings_to_area_page_discards", {1, 28, 1}, 1, false, 0, {}, 0},
        LeaveCase{"update_settings_to_proxy_keeps", {1, 28, 22}, 1, false, 0, {}, 1},
        LeaveCase{"update_settings_elsewhere_asks", {1, 28, 19}, 1, false, 1, {S::UpdateSettingsPage}, 0},
        LeaveCase{"update_settings_unchanged_silent", {1, 28, 19}, 0, false, 0, {}, 0},
        LeaveCase{"exclusions_to_scan_exclusions_silent", {5, 50, 68}, 1, true, 0, {}, 1},
        LeaveCase{"scan_exclusions_to_files_silent", {50, 68, 69}, 0, true, 0, {}, 0},
        LeaveCase{"files_to_scan_exclusions_silent", {68, 69, 68}, 0, true, 0, {}, 0},
        LeaveCase{"malware_to_exclusions_silent", {68, 70, 50}, 0, true, 0, {}, 0},
        LeaveCase{"leaving_the_group_asks_once", {68, 69, 19}, 0, true, 1, {S::PendingSwitches}, 0},
        LeaveCase{"exclusions_leaving_asks", {5, 50, 19}, 1, false, 1, {S::PendingSwitches}, 1},
        LeaveCase{"unsafe_internet_to_settings_silent", {5, 57, 5}, 1, false, 0, {}, 0},
        LeaveCase{"unsafe_internet_elsewhere", {5, 57, 19}, 1, false, 1, {S::UnsafeInternetSettings}, 0},
        LeaveCase{"vulnerabilities_elsewhere", {5, 72, 19}, 1, false, 1, {S::VulnerabilityPage}, 0},
        LeaveCase{"self_diagnosis_elsewhere", {5, 73, 19}, 1, false, 1, {S::SelfDiagnosisSettings}, 0},
        LeaveCase{"browser_protection_to_recovery_silent", {5, 79, 71}, 1, false, 0, {}, 0},
        LeaveCase{"browser_protection_elsewhere", {5, 79, 19}, 1, false, 1, {S::BrowserProtectionChoice}, 0},
        LeaveCase{"recovery_from_tools_elsewhere", {66, 71, 19}, 1, false, 1, {S::BrowserProtectionChoice}, 0},
        LeaveCase{"recovery_to_tools_silent", {66, 71, 66}, 1, false, 0, {}, 0},
        LeaveCase{"other_page_silent", {19, 3, 66}, 1, false, 0, {}, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(NavigationTest, RecoveryOpenedFromBrowserProtectionAsksWhenLeavingElsewhere) {
  window->ShowPage(79);
  window->ShowPage(71);
  window->browserProtectionChanged = true;
  window->browserProtectionFromPage79 = true;
  questions();
  window->ShowPage(19);
  EXPECT_EQ(questions(), 1);
  EXPECT_EQ(saves, std::vector<SaveOperation>{SaveOperation::BrowserProtectionChoice});
  EXPECT_FALSE(window->browserProtectionChanged);
  EXPECT_FALSE(window->browserProtectionFromPage79);
}

TEST_F(NavigationTest, AnsweringNoSavesNothing) {
  qputenv("ORVAN_AUTO_ANSWER", "no");
  window->ShowPage(1);
  window->ShowPage(28);
  window->settingsChanged = 1;
  window->ShowPage(19);
  EXPECT_TRUE(saves.empty());
  EXPECT_EQ(window->settingsChanged, 0);
}

TEST_F(NavigationTest, HelpPagesFollowTheTable) {
  EXPECT_EQ(TFormMain::HelpPageFor(19), 150);
  EXPECT_EQ(TFormMain::HelpPageFor(28), 151);
  EXPECT_EQ(TFormMain::HelpPageFor(69), 160);
  EXPECT_EQ(TFormMain::HelpPageFor(5), 0);
  int opened = -1;
  context.openHelpForPage = [&opened](int page) { opened = page; return true; };
  window->show();
  window->ShowPage(66);
  QTest::keyClick(window.get(), Qt::Key_F1);
  EXPECT_EQ(opened, 153);
}

TEST_F(NavigationTest, FirstShowSelectsTheStatusArea) {
  window->show();
  EXPECT_EQ(window->CurrentPage(), 19);
  EXPECT_EQ(window->Area(), AreaCode::Status);
  EXPECT_TRUE(window->AreaButton(AreaCode::Status)->Pulsado());
}

TEST_F(NavigationTest, FirstShowOfTheProxyPageSelectsTheSettingsArea) {
  window->SetStartPage(22);
  window->show();
  EXPECT_EQ(window->CurrentPage(), 22);
  EXPECT_EQ(window->AreaPage(), 5);
  EXPECT_EQ(window->PreviousPage(), 5);
  EXPECT_EQ(window->Area(), AreaCode::Settings);
}

TEST_F(NavigationTest, DestructionRunsInItsFixedOrder) {
  std::vector<std::string> steps;
  TFormMain::SetLifecycleObserver([&steps](const char* step) { steps.emplace_back(step); });
  context.releaseTranslation = [&steps] { steps.emplace_back("(translation released)"); };
  context.saveConfiguration = [&steps] { steps.emplace_back("(saved)"); };
  context.releaseConfiguration = [&steps] { steps.emplace_back("(store unloaded)"); };
  context.releaseBranding = [&steps] { steps.emplace_back("(branding released)"); };
  window->ShowPage(19);
  window.reset();
  TFormMain::SetLifecycleObserver(nullptr);
  const std::vector<std::string> expected = {
      "close timer", "renamed-file list", "pictures and cursors", "analysis object",
      "report object", "update engine", "submission object", "self-diagnosis thread",
      "suspicious-program count thread", "collected records", "page frames", "diagnosis results mutex",
      "translation",
      "(translation released)", "current folder", "firewall binding", "configuration save", "(saved)",
      "news-channel library", "configuration store", "(store unloaded)", "alert-library guard",
      "statistics counters", "branding binding", "(branding released)"};
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(alerts::AlertLibraryGuard(), nullptr);
}

TEST_F(NavigationTest, CloseStartsTheTimerThatEndsTheApplication) {
  window->show();
  window->close();
  EXPECT_FALSE(window->isVisible());
  QTimer::singleShot(1000, &app(), [] { QCoreApplication::exit(1); });
  const int result = QCoreApplication::exec();
  EXPECT_EQ(result, 0);  // ended by the close timer, not the fallback
}

}  // namespace
