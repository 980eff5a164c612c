/*
 * Reads and writes the settings pages' options in the configuration store, the product's registry
 * values and the install-folder and per-user INI files, and tells the resident monitor through
 * ProductModel. Store writes go through PageServices and are followed by SaveConfiguration before
 * any monitor message, so the monitor reads saved values. The readers work out each box's state
 * from the same places the Apply methods write.
 */
#include "settings/SettingsOperations.h"

#include "interfaces/ResidentMonitor.h"
#include "pages/PageServices.h"
#include "product/ProductModel.h"
#include "services/ProductEnvironment.h"
#include "services/RegistryIni.h"
#include "status/AlertSuppression.h"

#include <filesystem>

using namespace config_keys;

namespace {

constexpr const char* kGlobalData = "GlobalData";
constexpr const char* kNotifyIntrusions = "NOTIFY INTRUSIONS";
constexpr const char* kStatisticsAgreement = "StatisticsAgreement";
constexpr const char* kAskBrowserChange = "AskForIExplorerConfigChange";
constexpr std::uint32_t kUnsafeInternetItem = 69;

// Install-folder INI values of the local alerts.
constexpr const char* kShowBrowserChanges = "ShowIEConfigChanges";
constexpr const char* kShowTrackingCookies = "ShowTrackingCookieAlert";
// The per-user key whose suppression alone does not count against the box.
constexpr const char* kIgnoredWhenLoading = "ActivateAutomaticProtection";

// A missing value counts as not suppressed; only a value present and equal to 0 does.
bool presentAndZero(bool present, std::uint32_t value) { return present && value == 0; }

}  // namespace

const std::vector<std::string>& GeneralOptionsAlertKeys() {
  // The list is built once. ResetAlertSuppression writes every key, ActivateAutomaticProtection
  // included, while AlertsShownAlways skips that one.
  static const std::vector<std::string> keys{
      "CheckAutomaticProtection",
      "ActivateAutomaticProtection",
      "UpdateProduct",
      "AnalyseMyPC",
      "ActivateDialersDetection",
      "ActivateHackingToolsDetection",
      "ActivateProteccionJokes",
      "ActivateSpywareDetection",
      "ActivateScriptExcecutionDetection",
      "CheckScriptExcecutionDetection",
      "ActivateVigilorProtection",
      "CheckVigilorProtection",
      "CheckAntiDialerProtection",
      "ActivateFirewall",
      "CheckFirewall",
      "ActivateDangerousAttachmentsDetection",
      "CheckInternetAccessProtection",
      "ActivateInternetAccessProtection",
      "CheckInstantMessagingProtection",
      "ActivateInstantMessagingProtection",
  };
  return keys;
}

SettingsOperations::SettingsOperations(PageServices& services) : services_(services) {}

ProductModel& SettingsOperations::Product() const { return services_.Product(); }

// installDir is joined by plain concatenation, so it must end with the separator.
std::string SettingsOperations::InstallIni() const { return services_.Context().installDir + kProductIniFile; }

std::string SettingsOperations::UserIni() const {
  const std::string& folder = services_.Context().userDataDir;
  // An empty user folder gives an empty path, which the callers take as no per-user INI file.
  return folder.empty() ? std::string() : (std::filesystem::path(folder) / kProductIniFile).string();
}

void SettingsOperations::SetSwitch(const ConfigKey& key, bool on) { services_.WriteDword(key, on ? 1u : 0u); }

bool SettingsOperations::Switch(const ConfigKey& key) const { return services_.ReadDword(key) != 0; }

// ---- General options ----

bool SettingsOperations::StatisticsAgreement() const {
  std::uint32_t value = 0;
  // A missing registry value reads as not agreed.
  return RegReadDword(kProductRegKey, kStatisticsAgreement, &value) && value != 0;
}

// Returns false as soon as one alert is suppressed: either install INI value or NOTIFY INTRUSIONS
// present and 0, or any per-user key except ActivateAutomaticProtection non-zero. With no per-user
// INI only the first three count.
bool SettingsOperations::AlertsShownAlways() const {
  const std::string ini = InstallIni();
  for (const char* key : {kShowBrowserChanges, kShowTrackingCookies}) {
    std::uint32_t value = 0;
    const bool present = IniReadNumber(ini.c_str(), kGlobalData, key, &value);
    if (presentAndZero(present, value)) return false;
  }
  std::uint32_t notify = 0;
  const bool present = RegReadDword(kFirewallRegKey, kNotifyIntrusions, &notify);
  if (presentAndZero(present, notify)) return false;
  const std::string user = UserIni();
  if (user.empty()) return true;
  for (const std::string& key : GeneralOptionsAlertKeys())
    if (key != kIgnoredWhenLoading && readAlertKey(user, key) != 0) return false;
  return true;
}

void SettingsOperations::ApplyGeneralOptions(bool periodicSelfDiagnosis, bool statisticsAgreement,
                                             bool showAlertsAlways) {
  // The store switch is written and saved first, the registry and the optional reset follow, and
  // the monitor is told last.
  SetSwitch(kPeriodicSelfDiagnosis, periodicSelfDiagnosis);
  services_.SaveConfiguration();
  RegWriteDword(kProductRegKey, kStatisticsAgreement, statisticsAgreement ? 1u : 0u);
  if (showAlertsAlways) ResetAlertSuppression();
  Product().PostMonitorMessage(kAovxdMsgSettingsChanged);
}

// Writes 1 to both install INI values and NOTIFY INTRUSIONS, and 0 to every per-user key: the
// values AlertsShownAlways reads as shown.
void SettingsOperations::ResetAlertSuppression() {
  const std::string ini = InstallIni();
  IniWriteNumber(ini.c_str(), kGlobalData, kShowBrowserChanges, 1);
  // Written only into a firewall key that exists: the key itself means "firewall present".
  RegWriteDword(kFirewallRegKey, kNotifyIntrusions, 1);
  IniWriteNumber(ini.c_str(), kGlobalData, kShowTrackingCookies, 1);
  const std::string user = UserIni();
  if (user.empty()) return;
  for (const std::string& key : GeneralOptionsAlertKeys()) writeAlertKey(user, key, 0);
}

// ---- Unknown-threat protection ----

std::array<bool, 3> SettingsOperations::StoredUnknownThreatSwitches() const {
  // The first switch is on only when all three technologies are; applying it sets them together
  // through SwitchTechnologies.
  const bool technologies = Switch(kTechnology1On) && Switch(kTechnology3On) && Switch(kTechnology4On);
  return {technologies, Switch(kNetworkAlert), Switch(kProgramAlert1)};
}

void SettingsOperations::ApplyUnknownThreatSettings(const std::array<bool, 3>& switches) {
  Product().SwitchTechnologies(switches[0]);
  SetNetworkAlert(switches[1]);
  SetProgramAlert(switches[2], true);
  // SetProgramAlert has already posted the settings-changed message; a stopped monitor is started
  // afterwards.
  if (!Product().MonitorRunning()) Product().StartMonitor();
}

void SettingsOperations::SetNetworkAlert(bool on) {
  SetSwitch(kNetworkAlert, on);
  services_.SaveConfiguration();
  // Written only into a firewall key that exists: the key itself means "firewall present".
  RegWriteDword(kFirewallRegKey, kNotifyIntrusions, on ? 1u : 0u);
}

void SettingsOperations::SetProgramAlert(bool on, bool notify) {
  // Both program-alert keys get the same value, though Switch reads back only kProgramAlert1.
  SetSwitch(kProgramAlert1, on);
  SetSwitch(kProgramAlert4, on);
  services_.SaveConfiguration();
  if (notify) Product().PostMonitorMessage(kAovxdMsgSettingsChanged);
}

// ---- Unsafe Internet access ----

bool SettingsOperations::UnsafeInternetInstalled() const { return Product().ProductItem(kUnsafeInternetItem) != 0; }

bool SettingsOperations::UnsafeInternetOn() const { return Switch(kUnsafeInternetOn); }

void SettingsOperations::ApplyUnsafeInternetAccess(bool on) {
  // Turning on is left entirely to ProductModel; turning off writes and saves the switch, then
  // sends the switched-off command only to a running monitor.
  if (on) {
    Product().SwitchUnsafeInternetOn();
    return;
  }
  SetSwitch(kUnsafeInternetOn, false);
  services_.SaveConfiguration();
  if (Product().MonitorRunning()) Product().PostMonitorCommand(kZirCmdSwitchedOff, 7);
}

bool SettingsOperations::InstallUnsafeInternetProtection() {
  // The checks run in order and the first failure returns false before the set-up program is
  // started.
  if (!Product().MemoryForProtections()) return false;
  if (!Product().AdministratorToInstall()) return false;
  return Product().RunProductProgram("FwSetup.exe", {"/cp"});
}

// ---- Vulnerabilities ----

bool SettingsOperations::VulnerabilitiesOn() const { return Switch(kVulnerabilities); }

void SettingsOperations::ApplyVulnerabilities(bool on) {
  SetSwitch(kVulnerabilities, on);
  services_.SaveConfiguration();
}

// ---- Browser change action ----

bool SettingsOperations::StoredBrowserChoice() const {
  // A missing value, like any non-zero one, means ask the user.
  std::uint32_t value = 1;
  if (!IniReadNumber(InstallIni().c_str(), kGlobalData, kAskBrowserChange, &value)) return true;
  return value != 0;
}

void SettingsOperations::ApplyBrowserChoice(bool ask) {
  IniWriteNumber(InstallIni().c_str(), kGlobalData, kAskBrowserChange, ask ? 1u : 0u);
}
