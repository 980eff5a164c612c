// The main window's navigation through the real widgets: area buttons, ShowPage, the
// leave-page check and the order of destruction.
#include "controls/ViewImageFromIL.h"
#include "controls/WPopupButton.h"
#include "pages/PageFrame.h"
#include "pages/PageHost.h"
#include "pages/SettingsSession.h"
#include "platform/registry.h"
#include "services/AlertWindows.h"
#include "services/ProductEnvironment.h"
#include "services/Translation.h"
#include "shell/Main.h"
#include "temp_machine.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <array>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

QCoreApplication& app() { return *QCoreApplication::instance(); }

// A page that records the lifecycle steps the page host asks of it.
class RecordingFrame : public TPageFrame {
 public:
  RecordingFrame(PageServices& services, QWidget* parent, int page, std::vector<std::string>& log)
      : TPageFrame(services, parent), page_(page), log_(log) {
    setObjectName(QStringLiteral("page%1").arg(page));
  }
  bool Save() override {
    log_.push_back("save " + std::to_string(page_));
    return true;
  }
  void Discard() override { log_.push_back("discard " + std::to_string(page_)); }
  void ShownAgain() override { log_.push_back("shown again " + std::to_string(page_)); }
  void Leaving(int destination) override {
    log_.push_back("leaving " + std::to_string(page_) + " for " + std::to_string(destination));
  }

 private:
  int page_;
  // This refers to the fixture's vector; TearDown destroys the window, and so its frames, before
  // the fixture's members are destroyed.
  std::vector<std::string>& log_;
};

class NavigationTest : public TempMachineTest {
 protected:
  void SetUp() override {
    app();
    // Every box is answered Yes by default and nothing already recorded is kept, so questions()
    // counts only the test's own boxes.
    alerts::AnswerBoxes({IDYES});
    alerts::TakeAutoAnsweredBoxes();
    for (int id = 1; id <= 7; ++id) context.branding[id] = QStringLiteral("Brand%1").arg(id);
    window = std::make_unique<TFormMain>(context);
    // Every page under test gets a frame naming its page that records its lifecycle.
    for (int page : {1, 2, 3, 5, 19, 22, 28, 34, 35, 50, 57, 66, 68, 69, 70, 71, 72, 73, 79})
      window->SetPageFactory(page, [this, page](PageServices& services, QWidget* parent) -> TPageFrame* {
        return new RecordingFrame(services, parent, page, saves);
      });
    // Applying the pending switches is logged as a step instead of being carried out.
    window->Session().SetPendingSwitchesApply(
        [this](const std::array<bool, 3>&) { saves.push_back("pending switches"); });
  }
  void TearDown() override {
    window.reset();
    alerts::StopAnsweringBoxes();
  }

  // Each call returns the number of boxes recorded since the last call and empties the record.
  int questions() { return static_cast<int>(alerts::TakeAutoAnsweredBoxes().size()); }

  ConsoleContext context;
  std::unique_ptr<TFormMain> window;
  // What the frames and the session were asked to do; "leaving" steps are dropped.
  std::vector<std::string> saves;
  std::vector<std::string> takeSaves() {
    std::vector<std::string> taken;
    // rfind at position 0 is a prefix test: steps that begin with "leaving" are dropped, and the
    // others are moved out before the log is emptied.
    for (std::string& step : saves)
      if (step.rfind("leaving", 0) != 0) taken.push_back(std::move(step));
    saves.clear();
    return taken;
  }
};

TEST_F(NavigationTest, LayoutHasTheGivenGeometryAndButtons) {
  EXPECT_EQ(window->size(), QSize(652, 446));
  const struct {
    AreaCode area;
    const char* name;
    int left;
    int width;
  } rows[] = {{AreaCode::Status, "BotonEntrada", 135, 90},
              {AreaCode::Settings, "BotonConfiguracion", 235, 120},
              {AreaCode::Report, "BotonInforme", 347, 90},
              {AreaCode::Tools, "BotonHerramientas", 445, 122},
              {AreaCode::Services, "BotonServicios", 557, 95}};
  for (const auto& row : rows) {
    TWPopupButton* button = window->AreaButton(row.area);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->objectName(), QString::fromLatin1(row.name));
    // All area buttons share the top row: y is 0 and the height is 27.
    EXPECT_EQ(button->geometry(), QRect(row.left, 0, row.width, 27));
  }
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Brand4 ()"));
}

TEST_F(NavigationTest, AreaButtonsShowTheirPagesAndStayPressed) {
  // Clicking an area button keeps it pressed and releases the others; after Settings (5) then
  // Tools (66), the previous page is 5 and the area page is 66.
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
  // Page 1 keeps the status area, so clicking Status again leaves the window on page 1.
  ASSERT_TRUE(window->ShowPage(1));  // a sub-page keeps the area code
  QTest::mouseClick(window->AreaButton(AreaCode::Status), Qt::LeftButton);
  EXPECT_EQ(window->CurrentPage(), 1);
}

TEST_F(NavigationTest, AtMostTwoFramesLiveAndCurrentPageIsNotRecreated) {
  window->ShowPage(19);
  QWidget* status = window->PageFrame(19);
  ASSERT_NE(status, nullptr);
  // Showing the current page again succeeds and keeps its frame; after 19, 5 and 66 only the
  // frames of the previous and current pages remain, and the previous one is hidden.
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
  // Page 40 has no frame, yet showing it succeeds and becomes current; a second request returns
  // false because it is already current without a frame.
  EXPECT_TRUE(window->ShowPage(40));
  EXPECT_EQ(window->CurrentPage(), 40);
  EXPECT_EQ(window->PageFrame(40), nullptr);
  EXPECT_FALSE(window->ShowPage(40));  // current page without a frame
  for (auto area : {AreaCode::Status, AreaCode::Settings, AreaCode::Report, AreaCode::Tools, AreaCode::Services})
    EXPECT_TRUE(window->AreaButton(area)->isEnabled());
}

TEST_F(NavigationTest, ShowPageRefusesReentrance) {
  bool nested = true;
  // The factory for page 3 runs while the services area is being entered, so its nested
  // ShowPage(66) is refused and page 3 still becomes current.
  window->SetPageFactory(3, [this, &nested](PageServices& services, QWidget* parent) -> TPageFrame* {
    nested = window->ShowPage(66);
    return new TPageFrame(services, parent);
  });
  window->ShowPage(19, 19);
  EXPECT_TRUE(window->ShowServicesArea());
  EXPECT_FALSE(nested);
  EXPECT_EQ(window->CurrentPage(), 3);
}

TEST_F(NavigationTest, RefusedAreaEntryPressesTheLastButtonAgain) {
  window->ShowStatusArea();
  // The refused tools entry leaves the status button pressed again, since that was the last area
  // entered.
  window->SetPageFactory(3, [this](PageServices& services, QWidget* parent) -> TPageFrame* {
    EXPECT_FALSE(window->ShowToolsArea());
    EXPECT_TRUE(window->AreaButton(AreaCode::Status)->Pulsado());
    return new TPageFrame(services, parent);
  });
  window->ShowServicesArea();
}

// The page host runs what the leave rules decide on the frames that exist.
struct HostCase {
  const char* name;
  std::vector<int> road;  // pages shown in order; the flags are set before the last
  std::uint8_t flag;
  bool pending;
  int answer;  // IDYES or IDNO
  int questions;
  std::vector<std::string> steps;
  std::uint8_t flagAfter;
  bool pendingAfter;
};
void PrintTo(const HostCase& c, std::ostream* out) { *out << c.name; }

class LeavePage : public NavigationTest, public ::testing::WithParamInterface<HostCase> {};

TEST_P(LeavePage, RunsTheRuleOnTheLiveFrames) {
  const HostCase& c = GetParam();
  alerts::AnswerBoxes({c.answer});
  // Every page but the last is shown, with the first page given its own number as the second
  // argument; the flags are set only afterwards.
  for (std::size_t i = 0; i + 1 < c.road.size(); ++i) ASSERT_TRUE(window->ShowPage(c.road[i], i == 0 ? c.road[0] : -1));
  // The boxes and steps from building the road are discarded, so only the final move is measured.
  questions();
  takeSaves();
  window->Session().SetChanged(c.flag);
  if (c.pending) window->Session().SetPendingSwitches({true, false, true});
  ASSERT_TRUE(window->ShowPage(c.road.back()));
  EXPECT_EQ(questions(), c.questions);
  EXPECT_EQ(takeSaves(), c.steps);
  EXPECT_EQ(window->Session().Changed(), c.flagAfter);
  EXPECT_EQ(window->Session().PendingSwitchesSet(), c.pendingAfter);
}

using Steps = std::vector<std::string>;
// For proxy_from_update_settings, leaving 22 after 28 with Yes saves 22 and then 28; with No, the
// update-settings case discards 28 and clears the flag instead.
INSTANTIATE_TEST_SUITE_P(
    Table, LeavePage,
    ::testing::Values(
        HostCase{
            "proxy_saves_itself_without_update_settings", {5, 22, 19}, 1, false, IDYES, 1, Steps{"save 22"}, 1, false},
        HostCase{"proxy_from_update_settings_saves_both",
                 {1, 28, 22, 19},
                 1,
                 false,
                 IDYES,
                 1,
                 Steps{"save 22", "save 28"},
                 1,
                 false},
        HostCase{"no_discards_instead", {1, 28, 19}, 1, false, IDNO, 1, Steps{"discard 28"}, 0, false},
        HostCase{"exclusions_group_applies_the_pending_switches",
                 {68, 69, 19},
                 0,
                 true,
                 IDYES,
                 1,
                 Steps{"pending switches"},
                 0,
                 false},
        HostCase{"no_clears_the_pending_switches_unapplied", {5, 50, 19}, 0, true, IDNO, 1, Steps{}, 0, false},
        HostCase{"within_the_group_nothing_is_asked", {5, 50, 68}, 1, true, IDYES, 0, Steps{}, 1, true},
        HostCase{"recovery_from_tools_has_no_choice_to_save", {66, 71, 19}, 1, false, IDYES, 1, Steps{}, 0, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(NavigationTest, RecoveryOpenedFromBrowserProtectionSavesItsChoice) {
  // Recovery opened from browser protection with a choice pending asks once on leaving, saves page
  // 79 through its live frame and clears the choice.
  window->ShowPage(79);
  window->ShowPage(71);
  window->Session().SetBrowserChoice(true);
  questions();
  takeSaves();
  window->ShowPage(19);
  EXPECT_EQ(questions(), 1);
  EXPECT_EQ(takeSaves(), std::vector<std::string>{"save 79"});
  EXPECT_FALSE(window->Session().BrowserChoicePending());
}

// Every page is adapted to the language's fonts when it is made, before it is translated.
TEST_F(NavigationTest, PagesAreAdaptedToTheLanguage) {
  platform::RegKey key;
  // The language value is written to the product key of the temporary machine before the page is
  // built.
  ASSERT_EQ(platform::RegKey::create(platform::RegRoot::LocalMachine, kProductRegKey, key), platform::kSuccess);
  ASSERT_EQ(key.writeDword("Language", 8), platform::kSuccess);  // Russian: character set 204
  // The adaptation cache is reset so that the new language is read, and it is reset again at the
  // end so that later tests do not see it.
  ResetAdaptFormCache();
  window->SetPageFactory(3, [](PageServices& services, QWidget* parent) -> TPageFrame* {
    auto* frame = new TPageFrame(services, parent);
    (new QLabel(frame))->setObjectName(QStringLiteral("caption"));
    return frame;
  });
  ASSERT_TRUE(window->ShowPage(3));
  EXPECT_EQ(window->PageFrame(3)->findChild<QLabel*>(QStringLiteral("caption"))->property("charset").toInt(), 204);
  ResetAdaptFormCache();
}

// A construction that throws leaves no main window behind for the start-up to delete again.
TEST_F(NavigationTest, AFailedConstructionLeavesNoMainWindow) {
  // The fixture's window is destroyed first, so FormMain() is null before the failing construction
  // and its staying null can be checked.
  window.reset();
  ConsoleContext failing = context;
  // Construction reads productVersion, so throwing here makes the constructor fail partway
  // through.
  failing.productVersion = []() -> QString { throw std::runtime_error("construction failed"); };
  EXPECT_THROW(TFormMain broken(failing), std::runtime_error);
  EXPECT_EQ(FormMain(), nullptr);
  window = std::make_unique<TFormMain>(context);
  EXPECT_EQ(FormMain(), window.get());
}

TEST_F(NavigationTest, LifecycleStepsReachTheFrames) {
  // Showing 34 twice gives "shown again 34", and leaving it gives "leaving 34 for 19"; closing the
  // window reports -1 as the destination.
  window->ShowPage(34);
  saves.clear();
  EXPECT_TRUE(window->ShowPage(34));
  window->ShowPage(19);
  EXPECT_EQ(saves, (std::vector<std::string>{"shown again 34", "leaving 34 for 19"}));
  window->show();
  saves.clear();
  window->close();
  EXPECT_EQ(saves, std::vector<std::string>{"leaving 19 for -1"});
}

TEST_F(NavigationTest, HelpPagesFollowTheTable) {
  // A topic of 0 means that the page has no help topic or no table row; F1 on page 66 opens the
  // topic taken from the table, 153.
  const std::pair<int, int> topics[] = {{19, 150}, {28, 151}, {69, 160}, {5, 0}, {79, 0}, {40, 0}};
  for (const auto& [page, topic] : topics) {
    const PageRow* row = FindPageRow(page);
    EXPECT_EQ(row ? row->helpPage : 0, topic) << page;
  }
  int opened = -1;
  context.openHelpForPage = [&opened](int page) {
    opened = page;
    return true;
  };
  window->show();
  window->ShowPage(66);
  QTest::keyClick(window.get(), Qt::Key_F1);
  EXPECT_EQ(opened, 153);
}

TEST_F(NavigationTest, TheHelpButtonOpensTheHelpMenuWithItsLook) {
  window->show();
  // Clicking is simulated with the signal; the menu opens asynchronously, so the test waits up to
  // 2000 ms for it to be visible.
  emit window->HelpButton()->clicked();
  QMenu* menu = window->HelpMenu();
  ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
  // The look is given when the menu is first opened, to the news submenu as well.
  EXPECT_TRUE(menu->styleSheet().contains(QStringLiteral("QMenu::item:selected")));
  EXPECT_EQ(window->NewsMenu()->styleSheet(), menu->styleSheet());
  menu->hide();
}

TEST_F(NavigationTest, FirstShowSelectsTheStatusArea) {
  window->show();
  EXPECT_EQ(window->CurrentPage(), 19);
  EXPECT_EQ(window->Area(), AreaCode::Status);
  EXPECT_TRUE(window->AreaButton(AreaCode::Status)->Pulsado());
}

TEST_F(NavigationTest, FirstShowOfTheProxyPageSelectsTheSettingsArea) {
  // Starting on page 22 sets the settings page 5 as both the area page and the previous page, so
  // leaving the proxy page follows the settings road.
  window->SetStartPage(22);
  window->show();
  EXPECT_EQ(window->CurrentPage(), 22);
  EXPECT_EQ(window->AreaPage(), 5);
  EXPECT_EQ(window->PreviousPage(), 5);
  EXPECT_EQ(window->Area(), AreaCode::Settings);
}

TEST_F(NavigationTest, DestructionRunsInItsFixedOrder) {
  std::vector<std::string> steps;
  // Each destruction step reports its name, and the context callbacks add bracketed entries, so
  // the expected list shows where each release runs among the steps.
  TFormMain::SetLifecycleObserver([&steps](const char* step) { steps.emplace_back(step); });
  context.releaseTranslation = [&steps] { steps.emplace_back("(translation released)"); };
  context.saveConfiguration = [&steps] { steps.emplace_back("(saved)"); };
  context.releaseConfiguration = [&steps] { steps.emplace_back("(store unloaded)"); };
  context.releaseBranding = [&steps] { steps.emplace_back("(branding released)"); };
  window->ShowPage(19);
  window.reset();
  // The observer is cleared after the window is gone, so later windows do not write into this
  // test's local vector.
  TFormMain::SetLifecycleObserver(nullptr);
  const std::vector<std::string> expected = {"close timer",
                                             "renamed-file list",
                                             "pictures and cursors",
                                             "analysis object",
                                             "report object",
                                             "update engine",
                                             "submission object",
                                             "self-diagnosis thread",
                                             "suspicious-program count thread",
                                             "collected records",
                                             "page frames",
                                             "diagnosis results mutex",
                                             "translation",
                                             "(translation released)",
                                             "current folder",
                                             "firewall binding",
                                             "configuration save",
                                             "(saved)",
                                             "news-channel library",
                                             "configuration store",
                                             "(store unloaded)",
                                             "alert-library guard",
                                             "statistics counters",
                                             "branding binding",
                                             "(branding released)"};
  EXPECT_EQ(steps, expected);
  // The alert-library guard is gone once the window is destroyed, so loading is refused until a
  // guard is created again.
  EXPECT_EQ(alerts::AlertLibraryGuard(), nullptr);
}

TEST_F(NavigationTest, CloseStartsTheTimerThatEndsTheApplication) {
  window->show();
  window->close();
  EXPECT_FALSE(window->isVisible());
  // A fallback that dies with the test, so that it cannot end another test's event loop.
  QTimer fallback;
  fallback.setSingleShot(true);
  // If the close timer never fires, the fallback exits the loop with 1 after 1000 ms, so the test
  // fails instead of hanging; exec returns 0 only when the close timer ends it.
  QObject::connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  fallback.start(1000);
  const int result = QCoreApplication::exec();
  EXPECT_EQ(result, 0);  // ended by the close timer, not the fallback
}

}  // namespace
