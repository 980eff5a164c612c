#include "SettingsPagesFixture.h"

#include "services/AlertWindows.h"
#include "pages/PageTable.h"
#include "controls/Link.h"
#include "platform/ini.h"
#include "platform/registry.h"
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
  alerts::AnswerBoxes({IDOK});
  alerts::TakeAutoAnsweredBoxes();
  const fs::path install = machine.scratch() / "install dir";
  const fs::path user = machine.scratch() / "user data";
  fs::create_directories(install);
  fs::create_directories(user);
  services.context.installDir = (install / "").string();
  services.context.userDataDir = (user / "").string();
  for (int id = 1; id <= 7; ++id) services.context.branding[static_cast<std::size_t>(id)] = QStringLiteral("Brand%1").arg(id);
  createKey(kProductRegKey);

  auto& log = services.calls;
  host.blockedPrograms = [this] { return blocked; };
  host.showBlockedPrograms = [&log] { log.push_back("blocked programs window"); };
  host.monitorRunning = [this] { return monitorRunning; };
  host.startMonitor = [&log] { log.push_back("start monitor"); };
  host.postCommand = [&log](std::uint32_t code, std::uint32_t argument) {
    log.push_back("post " + std::to_string(code) + " " + std::to_string(argument));
  };
  host.postMessage = [&log](std::uint32_t message) { log.push_back("post " + std::to_string(message)); };
  host.switchTechnologies = [&log](bool on) { log.push_back("switch technologies " + std::to_string(on)); };
  host.switchUnsafeInternetOn = [&log] { log.push_back("switch unsafe Internet on"); };
  host.switchIntrusionProtection = [this, &log] {
    firewall.intrusionSwitch = firewall.pendingIntrusionSwitch;
    log.push_back("switch intrusions " + std::to_string(firewall.intrusionSwitch));
  };
  host.switchNetworkVirusProtection = [&log](bool on) { log.push_back("switch network viruses " + std::to_string(on)); };
  host.applySelfDiagnosisSettings = [&log](bool showAlways, int level) {
    log.push_back("self-diagnosis " + std::to_string(showAlways) + " " + std::to_string(level));
  };
  host.firewall = [this] { return firewall; };
  host.setPendingIntrusionSwitch = [this](bool on) { firewall.pendingIntrusionSwitch = on; };
  host.productItem = [this](std::uint32_t id) { return id == 69 ? item69 : 0u; };
  host.memoryForProtections = [this, &log] {
    log.push_back("memory check");
    return memoryOk;
  };
  host.administratorToInstall = [this, &log] {
    log.push_back("administrator check");
    return administratorOk;
  };
  host.runProductProgram = [&log](const char* program, const std::vector<std::string>& arguments) {
    std::string line = std::string("run ") + program;
    for (const std::string& argument : arguments) line += " " + argument;
    log.push_back(line);
    return true;
  };
}

void SettingsPagesTest::TearDown() {
  frame_.reset();
  alerts::TakeAutoAnsweredBoxes();
  alerts::StopAnsweringBoxes();
}

TPageFrame* SettingsPagesTest::show(int page) {
  frame_.reset();
  switch (page) {
    case Page::Settings: frame_ = std::make_unique<TFrameConfiguracionVigilor>(services, host, nullptr); break;
    case Page::ResidentSettings: frame_ = std::make_unique<TFrameConfigVigilor>(services, host, nullptr); break;
    case Page::Exclusions: frame_ = std::make_unique<TFrameConfigBrennor>(services, host, nullptr); break;
    case Page::UnsafeInternet: frame_ = std::make_unique<TFAutoCheck>(services, host, nullptr); break;
    case Page::Vulnerabilities: frame_ = std::make_unique<TFConfigVulnerabilidades>(services, host, nullptr); break;
    case Page::SelfDiagnosisSettings: frame_ = std::make_unique<TFrameConfigADiagnostic>(services, host, nullptr); break;
    case Page::Intrusions: frame_ = std::make_unique<TFConfigIntrusiones>(services, host, nullptr); break;
    case Page::BrowserProtection: frame_ = std::make_unique<TFConfigProteccIExplorer>(services, host, nullptr); break;
    default: ADD_FAILURE() << "no settings page " << page; return nullptr;
  }
  frame_->PreparePage();
  frame_->show();
  services.previous = Page::Settings;
  services.current = page;
  return frame_.get();
}

void SettingsPagesTest::click(const char* name) {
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
  const std::string missing = "\x01missing";
  std::string value = platform::iniReadString(ini, section, key, missing);
  if (value == missing) return std::nullopt;
  return value;
}
