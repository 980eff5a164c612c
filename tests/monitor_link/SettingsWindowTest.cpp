// The settings pages through the real main window: the switches reach the saved store and a
// real window standing in for the monitor, the pending switches outlive a visit to the
// exclusions, the leave-page prompt applies or drops each page's changes, and the
// administrator check keeps a user who is not one on the home page.
#include "controls/Link.h"
#include "interfaces/ResidentMonitor.h"
#include "monitor_fixture.h"
#include "pages/SettingsSession.h"
#include "platform/ini.h"
#include "platform/registry.h"
#include "product/ConfigStore.h"
#include "product/FirewallState.h"
#include "product/MonitorLink.h"
#include "services/Administrator.h"
#include "services/AlertWindows.h"
#include "services/ProductEnvironment.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// Fixture that drives the real main window's settings pages. Every message box is answered Yes
// unless a test queues other answers, and `TakeAutoAnsweredBoxes` returns the boxes raised since
// the last call, so a test can count its own prompts.
class SettingsWindow : public MonitorLinkTest {
 protected:
  // The leftover box record is drained here, so counts taken in a test include only that test's
  // boxes. The product's machine key is created up front; an `ASSERT` failure stops the test
  // before any page writes.
  void SetUp() override {
    MonitorLinkTest::SetUp();
    alerts::AnswerBoxes({IDYES});
    alerts::TakeAutoAnsweredBoxes();
    platform::RegKey key;
    ASSERT_EQ(platform::RegKey::create(platform::RegRoot::LocalMachine, kProductRegKey, key), platform::kSuccess);
  }
  // The base teardown runs while boxes are still auto-answered, so no prompt it raises can block.
  // The record is then drained and answering stopped, so no queued answer reaches the next test.
  void TearDown() override {
    MonitorLinkTest::TearDown();
    alerts::TakeAutoAnsweredBoxes();
    alerts::StopAnsweringBoxes();
  }

  // Builds the window on the settings page. Starting the monitor waits through a no-op, so a test
  // that starts it never stalls. A counting frame stands in for the tools page, so leaving the
  // settings group has a target that raises the leave prompt.
  void makeSettingsWindow() {
    makeWindow();
    window->Product().Monitor().SetStartWait([](std::chrono::milliseconds) {});
    // A page other than the settings ones to leave them for.
    window->SetPageFactory(Page::Tools, [](PageServices& services, QWidget* parent) -> TPageFrame* {
      return new CountingFrame(services, parent);
    });
    ASSERT_TRUE(window->ShowPage(Page::Settings, Page::Settings));
  }
  // Null when the window has not built that page; `click` checks for that, `checked` does not.
  QWidget* page(int number) const { return window->PageFrame(number); }
  // Looks for a `TLink` of that object name first, then for any button. The press lands 2 px
  // (link) or 4 px (button) in from the left edge, at half height. For example, a 20 px high
  // button is pressed at (4, 10).
  void click(int number, const char* name) {
    QWidget* frame = page(number);
    ASSERT_NE(frame, nullptr) << number;
    if (auto* link = frame->findChild<TLink*>(QLatin1String(name))) {
      QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, link->height() / 2));
      return;
    }
    auto* button = frame->findChild<QAbstractButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
  }
  // Both the page and the named button must exist, because neither lookup is null-checked.
  bool checked(int number, const char* name) const {
    return page(number)->findChild<QAbstractButton*>(QLatin1String(name))->isChecked();
  }
  // Writes the same value to all three entries in the store. The leave-prompt test saves them
  // itself with `SaveConfigFile` before building the window.
  void setTechnologies(std::uint32_t on) {
    for (auto [group, value] : {Post{0x2003, 0x70001}, Post{0x2005, 0x90001}, Post{0x2007, 0xB0001}})
      ConfigStore::SetDWORD(group, value, on);
  }
  fs::path installIni() const { return installFolder / kProductIniFile; }
};

// The fake monitor window exists before the main window, so the main window's status query reaches
// it; that query is drained, so `posts` holds only what the switch sends. Each round goes settings
// → exclusions → accept and returns to settings.
TEST_F(SettingsWindow, TechnologiesOffAndOnReachTheSavedStoreAndTheMonitor) {
  FakeMonitorWindow monitor;
  setTechnologies(1);
  makeSettingsWindow();
  monitor.drain();  // the status query

  click(Page::Settings, "LinkConfigurarAmenazasdesconocidas");
  ASSERT_EQ(window->CurrentPage(), Page::Exclusions);
  // The box starts ticked because `setTechnologies(1)` ran before the window was built, so this
  // click switches the technologies off.
  ASSERT_TRUE(checked(Page::Exclusions, "CBActivarProteccionPermanente"));
  click(Page::Exclusions, "CBActivarProteccionPermanente");
  click(Page::Exclusions, "WButtonAceptar");
  EXPECT_EQ(window->CurrentPage(), Page::Settings);
  // Three commands, then the settings-changed notice last. The order is part of the check.
  EXPECT_EQ(posts(monitor), (std::vector<Post>{{1012, 1}, {1012, 4}, {1012, 3}, {kAovxdMsgSettingsChanged, 0}}));
  EXPECT_EQ(savedDword(0x2003, 0x70001), 0u);
  EXPECT_EQ(savedDword(0x2007, 0xB0001), 0u);
  EXPECT_EQ(savedDword(0x2005, 0x90001), 1u) << "only two of the three are the console's to write";

  click(Page::Settings, "LinkConfigurarAmenazasdesconocidas");
  click(Page::Exclusions, "CBActivarProteccionPermanente");
  click(Page::Exclusions, "WButtonAceptar");
  // Switching them back on sends its own three commands, but the same trailing notice.
  EXPECT_EQ(posts(monitor), (std::vector<Post>{{1002, 7}, {1002, 11}, {1002, 10}, {kAovxdMsgSettingsChanged, 0}}));
  EXPECT_EQ(savedDword(0x2003, 0x70001), 1u);
  EXPECT_EQ(savedDword(0x2007, 0xB0001), 1u);
  // Boxes are answered Yes automatically, so only an empty record proves that neither round asked
  // anything.
  EXPECT_TRUE(alerts::TakeAutoAnsweredBoxes().empty());
}

// No fake monitor window is made, so the link finds no monitor. Ticking and accepting still save
// both values, and the program is started; the test waits for the file that the fake program
// leaves when it runs.
TEST_F(SettingsWindow, TechnologiesOnWithoutMonitorStartIt) {
  const fs::path started = writeFakeMonitorProgram();
  setTechnologies(0);
  makeSettingsWindow();
  ASSERT_TRUE(window->Product().Monitor().MonitorAbsent());
  ASSERT_TRUE(window->ShowPage(Page::Exclusions));
  click(Page::Exclusions, "CBActivarProteccionPermanente");
  click(Page::Exclusions, "WButtonAceptar");
  EXPECT_EQ(savedDword(0x2003, 0x70001), 1u);
  EXPECT_EQ(savedDword(0x2007, 0xB0001), 1u);
  EXPECT_TRUE(waitFor([&] { return fs::exists(started); }));
  // A monitor window that appears now was not there to be told anything.
  FakeMonitorWindow late;
  EXPECT_TRUE(late.drain().empty());
}

// A counting frame replaces the exclusion-scan page, so the link there leads to a page that does
// not touch the pending switches.
TEST_F(SettingsWindow, PendingSwitchesSurviveAVisitToTheExclusions) {
  setTechnologies(0);
  ConfigStore::SetDWORD(0x2003, 0x30001, 0);
  makeSettingsWindow();
  window->SetPageFactory(Page::ExclusionsScan, [](PageServices& services, QWidget* parent) -> TPageFrame* {
    return new CountingFrame(services, parent);
  });
  ASSERT_TRUE(window->ShowPage(Page::Exclusions));
  ASSERT_FALSE(checked(Page::Exclusions, "CBActivarProteccionPermanente"));
  click(Page::Exclusions, "CBActivarProteccionPermanente");
  ASSERT_TRUE(checked(Page::Exclusions, "CBActivarProteccionPermanente"));
  // The tick is held in the session, not written: the store check below still reads 0 after the
  // round trip.
  ASSERT_TRUE(window->Session().PendingSwitchesSet());
  click(Page::Exclusions, "CBMostrarAlertaPM");
  click(Page::Exclusions, "LinkConfigurarExclusiones");
  ASSERT_EQ(window->CurrentPage(), Page::ExclusionsScan);
  ASSERT_TRUE(window->ShowPage(Page::Exclusions));
  EXPECT_TRUE(checked(Page::Exclusions, "CBActivarProteccionPermanente"));
  EXPECT_TRUE(checked(Page::Exclusions, "CBMostrarAlertaPM"));
  EXPECT_TRUE(alerts::TakeAutoAnsweredBoxes().empty()) << "moving inside the group never asks";
  // `value_or(0)` also accepts an entry that is missing from the saved store.
  EXPECT_EQ(savedDword(0x2003, 0x70001).value_or(0), 0u);

  // Leaving the group with them asks once; Yes applies them.
  click(Page::Exclusions, "LinkConfigurarExclusiones");
  // The prompt comes on leaving the exclusion-scan page for tools, not on the earlier link into
  // it. One Yes applies both ticks, and the second box's change lands in 0x30001.
  ASSERT_TRUE(window->ShowPage(Page::Tools));
  EXPECT_EQ(alerts::TakeAutoAnsweredBoxes().size(), 1u);
  EXPECT_EQ(savedDword(0x2003, 0x70001), 1u);
  EXPECT_EQ(savedDword(0x2003, 0x30001), 1u);
  EXPECT_FALSE(window->Session().PendingSwitchesSet());
}

// Each page's change left behind with the prompt answered yes and no.
TEST_F(SettingsWindow, LeavePromptAppliesOrDropsEachPagesChanges) {
  // `prepare` sets a starting value that differs from `applied`, so the click is a change.
  // `stored` reads what is saved after leaving the page.
  struct Case {
    int page;
    const char* control;
    std::function<std::optional<std::uint32_t>()> stored;
    std::uint32_t applied;
    std::function<void()> prepare = [] {};
  };
  // Returns a reader rather than a value, so each case reads the saved store after the prompt, not
  // when the table is built.
  const auto saved = [this](std::uint32_t group, std::uint32_t value) {
    return [this, group, value] { return savedDword(group, value); };
  };
  // An empty string means the entry is absent and gives `nullopt`, which never equals `applied`.
  // Text "0" gives 0. Non-numeric text makes `stoul` throw.
  const auto ini = [this] {
    const std::string text = platform::iniReadString(installIni(), "GlobalData", "AskForIExplorerConfigChange", "");
    return text.empty() ? std::nullopt : std::optional<std::uint32_t>(std::stoul(text));
  };
  const Case cases[] = {
      {Page::Exclusions, "CBActivarProteccionPermanente", saved(0x2003, 0x70001), 1, [this] { setTechnologies(0); }},
      {Page::UnsafeInternet, "CBAutocheck", saved(0x200A, 0xE0001), 1,
       [] { ConfigStore::SetDWORD(0x200A, 0xE0001, 0); }},
      {Page::Vulnerabilities, "CBActivarProteccionPermanente", saved(1, 0x4000F), 1,
       [] { ConfigStore::SetDWORD(1, 0x4000F, 0); }},
      {Page::SelfDiagnosisSettings, "BRBNivelPeligro", saved(1, 0x4000E), 2,
       [] { ConfigStore::SetDWORD(1, 0x4000E, 0); }},
      {Page::BrowserProtection, "RadioNoPermitirConfig", ini, 0},
  };
  // No runs first. Each round replaces the queued answer for every case in it.
  for (const int answer : {IDNO, IDYES}) {
    alerts::AnswerBoxes({answer});
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(answer == IDYES ? "yes" : "no") + " on page " + std::to_string(c.page));
      // The starting value is saved before the window is built, so the page opens showing it.
      c.prepare();
      ConfigStore::SaveConfigFile();
      makeSettingsWindow();
      setProductItems({{69, 1}});
      ASSERT_TRUE(window->ShowPage(c.page));
      click(c.page, c.control);
      // Leaving for tools must raise exactly one prompt per case.
      ASSERT_TRUE(window->ShowPage(Page::Tools));
      EXPECT_EQ(alerts::TakeAutoAnsweredBoxes().size(), 1u);
      // With Yes the stored value must equal `applied`. With No it must still differ, which rests
      // on `prepare` having left another value.
      if (answer == IDYES)
        EXPECT_EQ(c.stored(), c.applied);
      else
        EXPECT_NE(c.stored(), c.applied);
      // Each case builds a fresh window over the store as the previous case left it.
      window.reset();
    }
  }
}

// The firewall library is copied to a folder whose name contains a space. The registry points the
// installer path and the firewall `PATH` at the scratch folders before the window is built.
TEST_F(SettingsWindow, IntrusionBoxIsDisabledWithARulesFile) {
  const fs::path firewallFolder = machine.scratch() / "firewall dir";
  fs::create_directories(firewallFolder);
  fs::copy_file(productDir() / "OrvFireC.so", firewallFolder / "OrvFireC.so");
  {
    platform::RegKey key;
    ASSERT_EQ(platform::RegKey::create(platform::RegRoot::LocalMachine, kProductRegKey, key), platform::kSuccess);
    // Appending an empty element adds a trailing separator, for example "/x/inst" becomes
    // "/x/inst/".
    ASSERT_EQ(key.writeString("Instalador", (installFolder / "").string()), platform::kSuccess);
    ASSERT_EQ(platform::RegKey::create(platform::RegRoot::LocalMachine, kFirewallRegKey, key), platform::kSuccess);
    ASSERT_EQ(key.writeString("PATH", firewallFolder.string()), platform::kSuccess);
  }
  ConfigStore::SetDWORD(0x2006, 0xA0001, 1);
  makeSettingsWindow();
  // `Check` binds the firewall state; with no rules file yet, the intrusion box is enabled.
  window->Product().FirewallStateOf().Check(1);
  ASSERT_TRUE(window->Product().FirewallStateOf().Bound());
  ASSERT_TRUE(window->ShowPage(Page::Intrusions));
  EXPECT_TRUE(
      page(Page::Intrusions)->findChild<QAbstractButton*>(QStringLiteral("BCProteccionIntrusiones"))->isEnabled());

  fs::create_directories(installFolder / "Firewall");
  std::ofstream(installFolder / "Firewall" / "fwpr.dat") << "rules";
  window->Product().FirewallStateOf().Check(1);
  ASSERT_TRUE(window->Product().FirewallStateOf().RulesFile());
  // Going away and back shows the intrusions page again after the second `Check`, which now sees
  // the rules file.
  ASSERT_TRUE(window->ShowPage(Page::Settings));
  ASSERT_TRUE(window->ShowPage(Page::Intrusions));
  auto* box = page(Page::Intrusions)->findChild<QAbstractButton*>(QStringLiteral("BCProteccionIntrusiones"));
  EXPECT_FALSE(box->isEnabled());
  // Disabled but ticked: the box still reflects the stored intrusion switch, which was set to 1.
  EXPECT_TRUE(box->isChecked()) << "it shows the intrusion switch";
  // Releases what `Check` bound, before the fixture tears down.
  window->Product().FirewallStateOf().Release();
}

TEST_F(SettingsWindow, BrowserChoiceIsWrittenToTheIni) {
  makeSettingsWindow();
  click(Page::Settings, "LinkConfigIExplorer");
  ASSERT_EQ(window->CurrentPage(), Page::BrowserProtection);
  click(Page::BrowserProtection, "RadioNoPermitirConfig");
  click(Page::BrowserProtection, "WButtonAplicarConfDetectSospechosos");
  EXPECT_EQ(window->CurrentPage(), Page::Settings);
  // The "do not allow" radio is written as "0".
  EXPECT_EQ(platform::iniReadString(installIni(), "GlobalData", "AskForIExplorerConfigChange", ""), "0");
}

// Page 79's unsaved choice outlives a visit to the browser settings recovery page (71) and
// back with either of its buttons, and is written when page 79 accepts.
TEST_F(SettingsWindow, BrowserChoiceSurvivesAVisitToTheRecoveryPage) {
  makeSettingsWindow();
  click(Page::Settings, "LinkConfigIExplorer");
  ASSERT_EQ(window->CurrentPage(), Page::BrowserProtection);
  // The test picks whichever radio is not selected, so the click always changes the choice.
  const bool askedBefore = checked(Page::BrowserProtection, "RadioPreguntarAccionARealizar");
  const char* other = askedBefore ? "RadioNoPermitirConfig" : "RadioPreguntarAccionARealizar";
  click(Page::BrowserProtection, other);
  // Both the cancel button and the accept button of the recovery page return without dropping the
  // pending choice.
  for (const char* back : {"ButtonCancelar", "ButtonAceptar"}) {
    click(Page::BrowserProtection, "LinkRecupIE");
    ASSERT_EQ(window->CurrentPage(), Page::BrowserRecovery);
    EXPECT_TRUE(window->Session().BrowserChoicePending());
    click(Page::BrowserRecovery, back);
    ASSERT_EQ(window->CurrentPage(), Page::BrowserProtection) << back;
    EXPECT_TRUE(checked(Page::BrowserProtection, other)) << back;
    EXPECT_TRUE(window->Session().BrowserChoicePending()) << back;
  }
  click(Page::BrowserProtection, "WButtonAplicarConfDetectSospechosos");
  // If "ask" was selected before, "do not allow" was picked and "0" is written; otherwise "ask"
  // was picked and "1" is written.
  EXPECT_EQ(platform::iniReadString(installIni(), "GlobalData", "AskForIExplorerConfigChange", ""),
            askedBefore ? "0" : "1");
  EXPECT_FALSE(window->Session().BrowserChoicePending());
}

TEST_F(SettingsWindow, GeneralOptionsAreSavedBeforeTheMonitorIsTold) {
  FakeMonitorWindow monitor;
  // Starts from 0, so ticking the self-diagnosis box changes it to 1.
  ConfigStore::SetDWORD(1, 0x4000A, 0);
  makeSettingsWindow();
  monitor.drain();
  click(Page::Settings, "LinkConfigOpcGenerales");
  ASSERT_EQ(window->CurrentPage(), Page::ResidentSettings);
  click(Page::ResidentSettings, "CBActivarAutodiagnostico");
  click(Page::ResidentSettings, "WButtonAceptar");
  EXPECT_EQ(savedDword(1, 0x4000A), 1u) << "what the monitor is told of must be in the saved store";
  // The only post is the settings-changed notice; no command precedes it.
  EXPECT_EQ(posts(monitor), (std::vector<Post>{{kAovxdMsgSettingsChanged, 0}}));
}

// The library file is installed so the link can show its dialog.
TEST_F(SettingsWindow, BlockedProgramsLinkOpensTheAlertLibrarysWindow) {
  addProductFiles({"BSForms.so"});
  makeSettingsWindow();
  bool shown = false;
  QTimer closer;
  // Every 50 ms the handler looks for a visible top-level widget named `bsConfigure`, records that
  // it was seen and rejects it. `shown` is read right after the click, so the dialog must have
  // appeared while the click was being handled.
  QObject::connect(&closer, &QTimer::timeout, [&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == QLatin1String("bsConfigure") && top->isVisible()) {
        shown = true;
        static_cast<QDialog*>(top)->reject();
      }
  });
  closer.start(50);
  click(Page::Settings, "LinkProgramasSospechoso");
  EXPECT_TRUE(shown);
}

TEST_F(SettingsWindow, AUserWhoIsNotAnAdministratorStaysOnTheHomePage) {
  // The real administrator check replaces the context's default for this test.
  context.requireAdministrator = [](bool showMessage) { return RequireAdministrator(showMessage); };
  makeSettingsWindow();
  // Drops any boxes raised while the window was built.
  alerts::TakeAutoAnsweredBoxes();
  // A machine hive the user may not write is what a user who is not an administrator sees.
  const fs::path hive = machine.root() / "machine" / "registry.hive";
  ASSERT_TRUE(fs::exists(hive));
  // With every write bit removed, the administrator check fails for each settings link.
  fs::permissions(hive, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  for (const char* link :
       {"LinkConfigurarAmenazasdesconocidas", "LinkConfigurarVulnerabilidades", "LinkConfigIntrusiones",
        "LinkConfigAccesosInseg", "LinkConfigIExplorer", "LinkConfigActualizaciones", "LinkConfigOpcGenerales"}) {
    // Each link must leave the window on the settings page and raise exactly one box with the
    // administrators caption.
    click(Page::Settings, link);
    EXPECT_EQ(window->CurrentPage(), Page::Settings) << link;
    const auto boxes = alerts::TakeAutoAnsweredBoxes();
    ASSERT_EQ(boxes.size(), 1u) << link;
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Configuración disponible para administradores"));
  }
  // Owner write is restored so that later writes to the hive can succeed.
  fs::permissions(hive, fs::perms::owner_read | fs::perms::owner_write);
  // None of the refused visits counts as a change in the session.
  EXPECT_EQ(window->Session().Changed(), 0);
}

}  // namespace
