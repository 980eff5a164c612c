/*
 * Implements the fake product and the page fixture behind the status page tests. The constructor
 * wires every product callback to a field of the fake, so a test can change an answer between
 * clicks without rebuilding anything. The two installation checks also record a line before they
 * answer. open publishes results, builds a fresh page, refreshes it and then drains the calls made
 * during that refresh, so each later take() holds only what the test itself triggered. The lookup
 * helpers find children by object name and record a test failure, rather than crash, when a name
 * is missing.
 */
#include "StatusPageFixture.h"

#include "controls/Link.h"
#include "product/ConfigKeys.h"
#include "services/AlertWindows.h"
#include "services/Translation.h"

#include <cstdio>

// Defaults: language 0, branding slots 2 and 5 filled, and both automatic updates and
// vulnerabilities switched on.
FakeStatusServices::FakeStatusServices() {
  context.language = 0;
  context.branding[2] = QStringLiteral("Marca");
  context.branding[5] = QStringLiteral("Orvan");
  dword(config_keys::kAutomaticUpdates) = 1;
  dword(config_keys::kVulnerabilities) = 1;

  product.diagnosisResults = &store;
  // These lambdas capture this and read the fields when called, so later changes to firewall,
  // memory or engineDate take effect on the next refresh or click.
  product.firewall = [this] {
    FirewallFacts facts;
    facts.present = firewall;
    return facts;
  };
  product.signatureData = [this] {
    UpdateEngine::SignatureFigures figures;
    figures.date = engineDate.toStdString();
    return figures;
  };
  product.memoryForProtections = [this] {
    calls.push_back("MemoryForProtections");
    return memory;
  };
  product.administratorToInstall = [this] {
    calls.push_back("AdministratorToInstall");
    return installRights;
  };
  // Only text id 1011 has an answer. While downloadPage is empty, the box link falls back to the
  // service page.
  product.productText = [this](std::uint32_t id) { return id == 1011 ? downloadPage : std::string(); };
  product.lastMonthTotals = [this](BlockedThreatTotals& out) {
    // When totalsRead is false, out is left untouched and false is returned; the page then shows
    // zero counters.
    if (!totalsRead) return false;
    out = totals;
    return true;
  };
}

std::vector<std::string> FakeStatusServices::take() {
  std::vector<std::string> taken;
  // Swapping with an empty vector clears the record, so the next take() starts fresh.
  taken.swap(calls);
  // Box lines are always appended after all call lines, and taking them also drains the alert
  // queue.
  for (const alerts::AutoAnsweredBox& box : alerts::TakeAutoAnsweredBoxes())
    taken.push_back("box " + box.caption.toStdString());
  return taken;
}

void StatusPageTest::SetUp() {
  // Every box is answered OK by default, and boxes left over from an earlier test are drained.
  alerts::AnswerBoxes({IDOK});
  alerts::TakeAutoAnsweredBoxes();
}

void StatusPageTest::TearDown() {
  // The page is destroyed first, then the translation hook is cleared, leftover boxes are drained
  // and automatic answering is stopped, so no test inherits them.
  page.reset();
  SetTranslationHook({});
  alerts::TakeAutoAnsweredBoxes();
  alerts::StopAnsweringBoxes();
}

TFrameEntrada& StatusPageTest::open(const DiagnosisResults& published) {
  // A failed publish is reported, but the page is still opened against whatever the store holds.
  EXPECT_TRUE(fake.store.publish(published));
  return open();
}

TFrameEntrada& StatusPageTest::open() {
  // The status page is the current page and the status area's page, as the window starts.
  fake.ShowPageUnderTest(Page::Status, Page::Status);
  // Assigning destroys any previous page, so each open starts with a freshly built page.
  page = std::make_unique<TFrameEntrada>(fake, nullptr);
  page->Refresh();
  // Drops the calls made by the refresh, so later takes see only what the test triggers.
  fake.take();
  return *page;
}

QLabel* StatusPageTest::child(const char* name) const {
  auto* found = page->findChild<QLabel*>(QLatin1String(name));
  // This uses EXPECT rather than ASSERT so that a missing label returns null. The callers then
  // yield an empty string, a default colour or false.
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
  // isVisibleTo judges visibility relative to the page, so the result does not depend on the page
  // itself being on screen.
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
  // ASSERT here only returns from this helper, and the calling test carries on.
  ASSERT_NE(link, nullptr) << name;
  // Emitting clicked directly skips mouse input and also fires for a hidden link.
  emit link->clicked();
}

DiagnosisResults StatusPageTest::results(std::uint32_t value, std::uint32_t code) {
  DiagnosisResults r;
  // State slots lie 4 bytes apart, and every one of the HCHK_RES_STATE_COUNT slots is set to
  // active.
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
