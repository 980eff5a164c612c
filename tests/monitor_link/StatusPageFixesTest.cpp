// The status page's fixes in the real main window, over the real resident monitor and the real
// self-diagnosis library: a recommendation clicked on the page repairs what the diagnosis found.
#include "ChildProcess.h"
#include "case_names.h"
#include "controls/Link.h"
#include "interfaces/ResidentMonitor.h"
#include "monitor_fixture.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "product/ConfigKeys.h"
#include "product/ConfigStore.h"
#include "product/MonitorLink.h"
#include "services/AlertWindows.h"
#include "services/MachineProbes.h"
#include "services/ProductEnvironment.h"
#include "status/FrameEntrada.h"
#include "status/StatusRecommendations.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <ostream>
#include <vector>

namespace {

using namespace config_keys;

// Every switch and option the diagnosis weighs for the installed items below.
const ConfigKey kAllOn[] = {kResidentOn,      kMailOn,        kTechnology1On,        kNetworkVirusOn,
                            kTechnology3On,   kIntrusionOn,   kTechnology4On,        kUnsafeInternetOn,
                            kResidentSpyware, kResidentJokes, kResidentHackingTools, kResidentDialers,
                            kAutomaticUpdates};

class StatusPageFixes : public MonitorLinkTest {
 protected:
  void SetUp() override {
    MonitorLinkTest::SetUp();
    alerts::AnswerBoxes({IDOK});
    context.language = 0;
    addProductFiles({"Aovxdwin", "HealthChk.so"});
    std::ofstream(installFolder / "Orv.sig") << "ORVSIG\t1\n";
    // The product's machine key is writable: the test runs as an administrator.
    platform::RegKey key;
    ASSERT_EQ(platform::RegKey::create(platform::RegRoot::LocalMachine, kProductRegKey, key), platform::kSuccess);
  }
  void TearDown() override {
    window.reset();
    if (const platform::WindowHandle handle = IsResidentMonitorRunning()) {
      platform::postMessage(handle, kAovxdMsgClose, 0, 0);
      EXPECT_TRUE(waitFor([] { return IsResidentMonitorRunning() == 0; }));
    }
    if (monitor.pid() > 0 && monitor.wait(5000) < 0) monitor.kill(SIGKILL);
    monitor.wait(5000);
    MonitorLinkTest::TearDown();
    alerts::TakeAutoAnsweredBoxes();
    alerts::StopAnsweringBoxes();
  }

  // Every protection on but `off`, the monitor running over that store, the window showing
  // the status page with a diagnosis of it.
  void start(const std::vector<ConfigKey>& off) {
    for (const ConfigKey& key : kAllOn) ConfigStore::SetDWORD(key, 1);
    for (const ConfigKey& key : off) ConfigStore::SetDWORD(key, 0);
    ASSERT_EQ(ConfigStore::SaveConfigFile(), 0);
    ASSERT_TRUE(monitor.start(installFolder / "Aovxdwin", {}));
    ASSERT_TRUE(waitFor([] { return IsResidentMonitorRunning() != 0; }));
    makeWindow();
    // Resident protection, technologies 1-4, firewall, unsafe Internet access.
    setProductItems({{53, 1}, {63, 1}, {64, 1}, {66, 1}, {68, 1}, {56, 1}, {69, 1}});
    ASSERT_TRUE(window->ShowPage(19, 19));
    page = qobject_cast<TFrameEntrada*>(window->PageFrame(19));
    ASSERT_NE(page, nullptr);
  }

  // Diagnoses until the page shows a recommendation for which `holds` is true, as the
  // diagnosis thread's runs do (the run, then command 1001/0); false when none came in time.
  bool diagnoseUntil(const std::function<bool(std::uint32_t)>& holds) {
    return waitFor(
        [&] {
          if (!window->Product().RunDiagnosis()) return false;
          window->Product().HandleCommand(1001, 0);
          return holds(page->RecommendationCode());
        },
        std::chrono::seconds(10));
  }

  void clickLink(const char* name) {
    auto* link = page->findChild<TLink*>(QLatin1String(name));
    ASSERT_NE(link, nullptr) << name;
    ASSERT_TRUE(link->isVisibleTo(page)) << name;
    // On the caption, wherever the link's alignment puts it.
    const int flags = int(link->alignment()) | (link->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect caption = QFontMetrics(link->font()).boundingRect(link->contentsRect(), flags, link->text());
    QTest::mouseClick(link, Qt::LeftButton, {}, caption.center());
  }

  QString rowState(const char* name) const {
    auto* label = page->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("(no label)");
  }

  ChildProcess monitor;
  TFrameEntrada* page = nullptr;
};

TEST_F(StatusPageFixes, UnsafeInternetRecommendationSwitchesTheProtectionOn) {
  start({kUnsafeInternetOn});
  ASSERT_TRUE(diagnoseUntil([](std::uint32_t code) { return code == recommendation::kEnableUnsafeInternet; }))
      << std::hex << page->RecommendationCode();
  EXPECT_EQ(rowState("LabelEstadoMasInfoConexInternet"), QStringLiteral("Desactivada"));

  clickLink("LinkAccionATomar");
  EXPECT_EQ(savedDword(kUnsafeInternetOn.group, kUnsafeInternetOn.value), 1u) << "written and saved";
  EXPECT_TRUE(diagnoseUntil([](std::uint32_t code) { return code != recommendation::kEnableUnsafeInternet; }))
      << "the recommendation stays after its fix";
  EXPECT_EQ(rowState("LabelEstadoMasInfoConexInternet"), QStringLiteral("Activada"));
}

TEST_F(StatusPageFixes, AutomaticUpdatesFixIsShownWhileThePageStaysOpen) {
  start({kAutomaticUpdates});
  ASSERT_TRUE(diagnoseUntil([](std::uint32_t code) { return code == recommendation::kEnableAutomaticUpdates; }))
      << std::hex << page->RecommendationCode();
  EXPECT_EQ(rowState("LabelActualizacionesAuto"), QStringLiteral("Desactivadas"));

  takeRequests();
  clickLink("LinkAccionATomar");
  EXPECT_EQ(savedDword(kAutomaticUpdates.group, kAutomaticUpdates.value), 1u);
  EXPECT_EQ(rowState("LabelActualizacionesAuto"), QStringLiteral("Activadas")) << "shown without a diagnosis";
  EXPECT_EQ(takeRequests(), std::vector<bool>{false});
}

// A protection switched off, the recommendation the diagnosis gives for it.
struct SwitchedOffCase {
  const char* name;
  std::vector<ConfigKey> off;
  std::uint32_t recommendation;
};

const SwitchedOffCase kSwitchedOff[] = {
    {"resident protection", {kResidentOn, kMailOn}, recommendation::kEnableResident},
    {"technology 1", {kTechnology1On}, recommendation::kEnableUnknownThreats},
    {"network viruses", {kNetworkVirusOn}, recommendation::kEnableUnknownThreats},
    {"technology 4", {kTechnology4On}, recommendation::kEnableUnknownThreats},
    // Technology 2 ranks before the firewall: with both off the diagnosis asks for it first.
    {"intrusions and network viruses", {kIntrusionOn, kNetworkVirusOn}, recommendation::kEnableUnknownThreats},
    {"intrusions", {kIntrusionOn}, recommendation::kEnableIntrusions},
    {"unsafe Internet access", {kUnsafeInternetOn}, recommendation::kEnableUnsafeInternet},
    {"automatic updates", {kAutomaticUpdates}, recommendation::kEnableAutomaticUpdates},
};

void PrintTo(const SwitchedOffCase& c, std::ostream* out) { *out << c.name; }

class SwitchedOffProtection : public StatusPageFixes, public ::testing::WithParamInterface<SwitchedOffCase> {};

TEST_P(SwitchedOffProtection, ItsRecommendationIsGoneAfterItsFix) {
  const SwitchedOffCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(start(c.off));
  ASSERT_TRUE(diagnoseUntil([&](std::uint32_t code) { return code == c.recommendation; }))
      << std::hex << page->RecommendationCode();

  takeRequests();
  clickLink("LinkAccionATomar");
  const std::vector<bool> asked = takeRequests();
  EXPECT_NE(std::find(asked.begin(), asked.end(), false), asked.end()) << "a new diagnosis is asked for at once";
  EXPECT_TRUE(diagnoseUntil([&](std::uint32_t code) { return code != c.recommendation; }))
      << "the recommendation stays after its fix";
}

INSTANTIATE_TEST_SUITE_P(Protections, SwitchedOffProtection, ::testing::ValuesIn(kSwitchedOff),
                         [](const ::testing::TestParamInfo<SwitchedOffCase>& row) { return CaseName(row.param.name); });

}  // namespace
