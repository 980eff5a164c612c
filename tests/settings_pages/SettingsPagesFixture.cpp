/*
 * Sets up the settings-page fixture and builds its pages. SetUp has message boxes answered with
 * OK, creates the install and user-data folders, fills the branding texts and the product key, and
 * wires the recording product to the fixture's fields. show() builds the frame for a page and
 * prepares it, and click() presses a control the way a user does. The rest are HKLM registry and
 * INI helpers, which tests use to arrange state and then check what a page wrote.
 */
#include "SettingsPagesFixture.h"

#include "controls/Link.h"
#include "pages/PageTable.h"
#include "platform/ini.h"
#include "platform/registry.h"
#include "services/AlertWindows.h"
#include "services/ProductEnvironment.h"
#include "settings/FAutoCheck.h"
#include "settings/FConfigIntrusiones.h"
#include "settings/FConfigProteccIExplorer.h"
#include "settings/FConfigVulnerabilidades.h"
#include "settings/FrameConfigBrennor.h"
#include "settings/FrameConfigVigilor.h"
#include "settings/FrameConfiguracionVigilor.h"
#include "status/FrameConfigADiagnostic.h"

#include <QMouseEvent>
#include <QTest>

namespace fs = std::filesystem;
using platform::RegKey;
using platform::RegRoot;

void SettingsPagesTest::SetUp() {
  // Boxes are answered automatically, and boxes recorded earlier are taken away, so each test sees
  // only its own.
  alerts::AnswerBoxes({IDOK});
  alerts::TakeAutoAnsweredBoxes();
  const fs::path install = machine.scratch() / "install dir";
  const fs::path user = machine.scratch() / "user data";
  fs::create_directories(install);
  fs::create_directories(user);
  // Appending an empty part gives each folder a trailing separator, which the pages rely on when
  // they join file names to it.
  services.context.installDir = (install / "").string();
  services.context.userDataDir = (user / "").string();
  // Only entries 1 to 7 are filled, as "Brand1" to "Brand7". Entry 0 is left unset.
  for (int id = 1; id <= 7; ++id)
    services.context.branding[static_cast<std::size_t>(id)] = QStringLiteral("Brand%1").arg(id);
  createKey(kProductRegKey);

  // The product's answers come from the fixture's values; the firewall follows the switches.
  RecordingProduct& product = services.product;
  // Each answer reads the fixture's field when it is called, so a test can change a field after
  // show() and the page sees the new value on its next query or Refresh.
  product.blockedPrograms = [this] { return blocked; };
  product.monitorRunning = [this] { return monitorRunning; };
  product.firewall = [this] { return firewall; };
  product.setPendingIntrusionSwitch = [this](bool on) { firewall.pendingIntrusionSwitch = on; };
  // Switching copies the pending value into the current one, so a test can check that the
  // intrusion switch took the pending value.
  product.switchIntrusionProtection = [this] { firewall.intrusionSwitch = firewall.pendingIntrusionSwitch; };
  // Id 69 answers with item69, and every other id answers 0.
  product.productItem = [this](std::uint32_t id) { return id == 69 ? item69 : 0u; };
  // The two checks before an installation are recorded too, to see which ran.
  product.memoryForProtections = [this] {
    services.calls.push_back("MemoryForProtections");
    return memoryOk;
  };
  product.administratorToInstall = [this] {
    services.calls.push_back("AdministratorToInstall");
    return administratorOk;
  };
}

void SettingsPagesTest::TearDown() {
  // The frame is destroyed while boxes are still answered. Then any recorded boxes are discarded,
  // and answering stops.
  frame_.reset();
  alerts::TakeAutoAnsweredBoxes();
  alerts::StopAnsweringBoxes();
}

TPageFrame* SettingsPagesTest::show(int page, int from) {
  // The previous page is destroyed before the navigation is moved, and only then is the new one
  // built.
  frame_.reset();
  // Showing `from` first, then the page with `from` as its origin, makes the page appear reached
  // from `from`.
  services.ShowPageUnderTest(from);
  services.ShowPageUnderTest(page, -1, from);
  switch (page) {
    case Page::Settings: frame_ = std::make_unique<TFrameConfiguracionVigilor>(services, nullptr); break;
    case Page::ResidentSettings: frame_ = std::make_unique<TFrameConfigVigilor>(services, nullptr); break;
    case Page::Exclusions: frame_ = std::make_unique<TFrameConfigBrennor>(services, nullptr); break;
    case Page::UnsafeInternet: frame_ = std::make_unique<TFAutoCheck>(services, nullptr); break;
    case Page::Vulnerabilities: frame_ = std::make_unique<TFConfigVulnerabilidades>(services, nullptr); break;
    case Page::SelfDiagnosisSettings: frame_ = std::make_unique<TFrameConfigADiagnostic>(services, nullptr); break;
    case Page::Intrusions: frame_ = std::make_unique<TFConfigIntrusiones>(services, nullptr); break;
    case Page::BrowserProtection: frame_ = std::make_unique<TFConfigProteccIExplorer>(services, nullptr); break;
    // An unknown page fails the test and returns null, so the caller's next control() call finds
    // nothing.
    default: ADD_FAILURE() << "no settings page " << page; return nullptr;
  }
  // PreparePage runs before show() so the boxes hold their values when the page first appears.
  frame_->PreparePage();
  frame_->show();
  return frame_.get();
}

void SettingsPagesTest::click(const char* name) {
  // Links are tried first because a TLink may not be found as a button. A name that matches
  // neither fails the test.
  if (auto* link = control<TLink>(name)) {
    // A link reacts to a click on its caption.
    const QPoint onCaption(2, link->height() / 2);
    QTest::mouseClick(link, Qt::LeftButton, {}, onCaption);
    return;
  }
  QAbstractButton* button = control(name);
  ASSERT_NE(button, nullptr) << name;
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
}

void SettingsPagesTest::createKey(const char* key) {
  RegKey created;
  // Opens the key under HKLM, creating it if needed, and fails the test if that does not succeed.
  ASSERT_EQ(RegKey::create(RegRoot::LocalMachine, key, created), platform::kSuccess);
}

bool SettingsPagesTest::keyExists(const char* key) {
  RegKey opened;
  return RegKey::open(RegRoot::LocalMachine, key, platform::RegAccess::Read, opened) == platform::kSuccess;
}

void SettingsPagesTest::writeDword(const char* key, const char* name, std::uint32_t value) {
  RegKey opened;
  ASSERT_EQ(RegKey::create(RegRoot::LocalMachine, key, opened), platform::kSuccess);
  ASSERT_EQ(opened.writeDword(name, value), platform::kSuccess);
}

// Returns no value when either the key or the value is missing, so tests can tell an absent value
// from zero.
std::optional<std::uint32_t> SettingsPagesTest::readDword(const char* key, const char* name) {
  RegKey opened;
  std::uint32_t value = 0;
  if (RegKey::open(RegRoot::LocalMachine, key, platform::RegAccess::Read, opened) != platform::kSuccess ||
      opened.readDword(name, value) != platform::kSuccess)
    return std::nullopt;
  return value;
}

fs::path SettingsPagesTest::installIni() const { return fs::path(services.context.installDir) / kProductIniFile; }
fs::path SettingsPagesTest::userIni() const { return fs::path(services.context.userDataDir) / kProductIniFile; }

void SettingsPagesTest::writeIni(const fs::path& ini, const char* section, const char* key, const char* value) {
  ASSERT_TRUE(platform::iniWriteString(ini, section, key, value));
}

std::optional<std::string> SettingsPagesTest::readIni(const fs::path& ini, const char* section, const char* key) {
  // This default is not expected to be stored, so finding it means the key is absent, which tells
  // absence apart from an empty value.
  const std::string missing = "\x01missing";
  std::string value = platform::iniReadString(ini, section, key, missing);
  if (value == missing) return std::nullopt;
  return value;
}
