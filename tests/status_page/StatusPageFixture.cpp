#include "StatusPageFixture.h"

#include "services/AlertWindows.h"
#include "services/Translation.h"
#include "controls/Link.h"
#include "product/ConfigKeys.h"

#include <cstdio>

FakeStatusHost::FakeStatusHost() {
  context.language = 0;
  context.branding[2] = QStringLiteral("Marca");
  context.branding[5] = QStringLiteral("Orvan");
  dword(config_keys::kAutomaticUpdates) = 1;
  dword(config_keys::kVulnerabilities) = 1;
}

StatusPageHost FakeStatusHost::host() {
  StatusPageHost h;
  h.results = &store;
  h.requestDiagnosis = [this](bool delayed) { calls.push_back(delayed ? "diagnosis delayed" : "diagnosis"); };
  h.postMonitorCommand = [this](std::uint32_t code, std::uint32_t argument) {
    calls.push_back("command " + std::to_string(code) + " " + std::to_string(argument));
  };
  h.switchResidentProtection = [this](bool on) { calls.push_back(on ? "resident on" : "resident off"); };
  h.switchTechnologies = [this](bool on) { calls.push_back(on ? "technologies on" : "technologies off"); };
  h.switchIntrusionAndNetworkOn = [this] { calls.push_back("intrusion and network on"); };
  h.switchUnsafeInternetOn = [this] { calls.push_back("unsafe internet on"); };
  h.firewallPresent = [this] { return firewall; };
  h.runUpdate = [this] { calls.push_back("update"); };
  h.signatureDate = [this] { return engineDate; };
  h.runProductProgram = [this](const char* program, const std::vector<std::string>& arguments) {
    std::string line = std::string("run ") + program;
    for (const std::string& argument : arguments) line += " " + argument;
    calls.push_back(line);
    return true;
  };
  h.memoryForProtections = [this] {
    calls.push_back("memory");
    return memory;
  };
  h.administratorToInstall = [this] {
    calls.push_back("install rights");
    return installRights;
  };
  h.productText = [this](std::uint32_t id) { return id == 1011 ? downloadPage : std::string(); };
  h.openServicePage = [this](const char* key) { calls.push_back(std::string("service ") + key); };
  h.lastMonthTotals = [this](BlockedThreatTotals& out) {
    if (!totalsRead) return false;
    out = totals;
    return true;
  };
  h.brandingBitmap = [](int) { return QPixmap(); };
  return h;
}

std::vector<std::string> FakeStatusHost::take() {
  std::vector<std::string> taken;
  taken.swap(calls);
  for (const alerts::AutoAnsweredBox& box : alerts::TakeAutoAnsweredBoxes())
    taken.push_back("box " + box.caption.toStdString());
  return taken;
}

void StatusPageTest::SetUp() {
  alerts::AnswerBoxes({IDOK});
  alerts::TakeAutoAnsweredBoxes();
}

void StatusPageTest::TearDown() {
  page.reset();
  SetTranslationHook({});
  alerts::TakeAutoAnsweredBoxes();
  alerts::StopAnsweringBoxes();
}

TFrameEntrada& StatusPageTest::open(const DiagnosisResults& published) {
  EXPECT_TRUE(fake.store.publish(published));
  return open();
}

TFrameEntrada& StatusPageTest::open() {
  page = std::make_unique<TFrameEntrada>(fake, fake.host(), nullptr);
  page->Refresh();
  fake.take();
  return *page;
}

QLabel* StatusPageTest::child(const char* name) const {
  auto* found = page->findChild<QLabel*>(QLatin1String(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

QString StatusPageTest::text(const char* name) const {
  QLabel* label = child(name);
  return label ? label->text() : QString();
}

QString StatusPageTest::linkText(const char* name) const {
  QLabel* label = child(name);
  return label ? label->text() : QString();
}

bool StatusPageTest::shown(const char* name) const {
  auto* widget = page->findChild<QWidget*>(QLatin1String(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget && widget->isVisibleTo(page.get());
}

QColor StatusPageTest::colour(const char* name) const {
  QLabel* label = child(name);
  return label ? label->palette().color(QPalette::WindowText) : QColor();
}

bool StatusPageTest::bold(const char* name) const {
  QLabel* label = child(name);
  return label && label->font().bold();
}

void StatusPageTest::clickLink(const char* name) {
  auto* link = page->findChild<TLink*>(QLatin1String(name));
  ASSERT_NE(link, nullptr) << name;
  emit link->clicked();
}

DiagnosisResults StatusPageTest::results(std::uint32_t value, std::uint32_t code) {
  DiagnosisResults r;
  for (std::size_t offset = HCHK_RES_FIRST_STATE; offset < HCHK_RES_FIRST_STATE + 4 * HCHK_RES_STATE_COUNT; offset += 4)
    r.setState(offset, HCHK_STATE_ACTIVE);
  r.setU32(HCHK_RES_SIG_STATE, 0);
  r.setU32(HCHK_RES_LEVEL, value);
  r.setU32(HCHK_RES_GAUGE_MIN, 0);
  r.setU32(HCHK_RES_GAUGE_MAX, 100);
  r.setU32(HCHK_RES_ANSWERED, 1);
  r.setU32(HCHK_RES_RECOMMENDATION, code);
  return r;
}
