// The product's side of the resident-monitor protocol: commands and private messages, the
// switch operations, the self-diagnosis runs and requests, the suspicious-program count and
// its timer.
#include "product/ConsoleProduct.h"

#include "interfaces/BSForms.h"
#include "interfaces/ResidentMonitor.h"
#include "platform/library.h"
#include "platform/registry.h"
#include "platform/sync.h"
#include "platform/windows.h"
#include "product/ConfigStore.h"
#include "product/FirewallState.h"
#include "product/MonitorLink.h"
#include "product/SuspiciousProgramCount.h"
#include "product/ZirCommands.h"
#include "services/AlertWindows.h"
#include "services/MachineProbes.h"
#include "services/ProductEnvironment.h"
#include "services/RegistryIni.h"
#include "services/ThreadMailbox.h"
#include "services/UserData.h"
#include "settings/ResidentProtection.h"
#include "status/SelfDiagnosis.h"
#include "status/ThreadAutodiagnostico.h"
#include "tools/Counters.h"
#include "updates/UpdateEngine.h"

#include <QTimer>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <future>
#include <iterator>
#include <system_error>

namespace {

// Private messages another component sends after switching the automatic-update notice or
// automatic updates off; HandleWindowMessage passes each to SwitchedOff with its own key.
constexpr std::uint32_t kMsgAutomaticNoticeOff = 54584;   // 0xD538
constexpr std::uint32_t kMsgAutomaticUpdatesOff = 54585;  // 0xD539
// Period of the count timer set up in StartBackgroundWork; each timeout calls
// StartSuspiciousCount, so a new count starts once a minute while the timer runs.
constexpr int kCountTimerMs = 60000;

// Stored switches are DWORDs holding 1 for on and 0 for off; the store is not saved here, so
// callers call SaveConfigFile afterwards when the change must be kept.
void setSwitch(const ConfigKey& key, bool on) { ConfigStore::SetDWORD(key, on ? 1u : 0u); }

}  // namespace

using namespace config_keys;

// ---- Construction ----

void TConsoleProduct::BuildMonitorLink() {
  // 2. The command message and the diagnosis results with their lock.
  diagnosisResults_ = std::make_unique<DiagnosisResultsStore>();
  // The firewall state is built in the same step as the monitor link, so that GatherDiagnosis and
  // every switch operation can use both from the first diagnosis on.
  monitor_ = std::make_unique<MonitorLink>(context_.installDir);
  firewall_ = std::make_unique<FirewallState>();
  // 3. The product-information record.
  productInfo_ = std::make_unique<ProductInfoRecord>();
  // The load's result is not checked here; the diagnosis reads the record item by item whatever
  // the load left in it.
  LoadProductInfo(*productInfo_);
  productFolder_ = context_.branding[4].toStdString();
  // The counters are closed only when they were bound, so this release does nothing if no counter
  // was ever used.
  SetReleaseHook(Owned::StatisticsCounters, [] {
    if (counters::Bound()) counters::Close();
  });
}

void TConsoleProduct::CheckFirewallAtConstruction() {
  // The release hook for the firewall binding is registered only after this check, so
  // Release(FirewallBinding) before this step does nothing.
  firewall_->Check(ProductItem(56),
                   [](std::uint32_t group, std::uint32_t value) { return ConfigStore::GetDWORD(group, value); });
  // Releasing the firewall binding also unbinds the resident protection, in that order, through
  // ReleaseMonitorLink.
  SetReleaseHook(Owned::FirewallBinding, [this] { ReleaseMonitorLink(); });
}

void TConsoleProduct::QueryMonitorStatus() { monitor_->QueryStatus(); }

void TConsoleProduct::StartBackgroundWork() {
  // The install folder is copied into the counting lambda, which then works on its own copy rather
  // than on the member.
  const std::string folder = installDir_;
  suspiciousCount_ = new SuspiciousProgramCount(
      [folder] { return TThreadEsperaObtenerNumeroSospechosos::CountSuspiciousPrograms(folder); },
      [this] {
        // A count that ends after BeginDestruction is dropped instead of being signalled to pages.
        if (!destroying_) emit BlockedProgramsCounted();
      },
      this);
  SetReleaseHook(Owned::CountThread, [this] { suspiciousCount_->Finish(); });
  suspiciousCount_->Start();

  // The first run goes on beside the building of the first page, which waits for it before
  // it reads the results (DiagnosisResultsStore::WaitForFirstRun); it tells nobody when done,
  // as the page reads what it published. Later runs start after it.
  try {
    // std::launch::async starts a thread at once; share() lets the diagnosis thread, the results
    // store and WaitForFirstDiagnosis all wait on the same run.
    firstDiagnosis_ = std::async(std::launch::async, [this] { RunDiagnosis(); }).share();
  } catch (const std::system_error&) {
    // std::async reports a thread it cannot start with std::system_error; firstDiagnosis_ then
    // stays invalid, and every valid() check below skips the wait.
    RunDiagnosis();  // no thread to be had: the run happens here
  }
  diagnosisResults_->SetFirstRun(firstDiagnosis_);
  try {
    // The diagnosis thread tells the window through its message queue; the thread is released
    // before the window's children go.
    auto* diagnosisEnded = new ThreadMailbox(this);
    // Each run of the thread first waits for the construction's run, so its gathering does not
    // overlap that first run.
    diagnosisThread_ = std::make_unique<TThreadAutodiagnostico>(
        [this] {
          if (firstDiagnosis_.valid()) firstDiagnosis_.wait();
          return RunDiagnosis();
        },
        [this, diagnosisEnded] { diagnosisEnded->Post([this] { HandleCommand(1001, 0); }); });
    SetReleaseHook(Owned::DiagnosisThread, [this] { diagnosisThread_.reset(); });

    countTimer_ = new QTimer(this);
    countTimer_->setInterval(kCountTimerMs);
    connect(countTimer_, &QTimer::timeout, this, &TConsoleProduct::StartSuspiciousCount);
    // The first count was started above, so the timer's first count comes 60 seconds after
    // construction.
    countTimer_->start();

    // Sets the named event only when it can be opened; when no other process created it, nothing
    // is signalled.
    platform::Event loaded = platform::openEvent("ORVBASE_LOADED");
    if (loaded.valid()) loaded.set();
  } catch (...) {
    // A construction that fails here frees what the run uses: it must be over first.
    WaitForFirstDiagnosis();
    // The original exception is rethrown after the wait, so the caller sees the construction's own
    // failure.
    throw;
  }
}

void TConsoleProduct::ReleaseMonitorLink() {
  // The firewall is released before the resident protection is unbound.
  firewall_->Release();
  ResidentProtection::Unbind();
}

// ---- Self-diagnosis ----

bool TConsoleProduct::GatherDiagnosis(DiagnosisContext& c) {
  // Monitor presence; without its window the resident protection is not active.
  if (monitor_->LookForMonitor() == 0) monitor_->SetResidentActive(false);
  // While the product initialises nothing counts as active.
  const bool active = !productInitializationRunning() && monitor_->ResidentActive();
  // Stored settings are read through a lookup on the configuration store, together with the active
  // flag and the current intrusion switch.
  c.inputs =
      readDiagnosisInputs([](std::uint32_t group, std::uint32_t value) { return ConfigStore::GetDWORD(group, value); },
                          active, firewall_->IntrusionSwitch());

  DiagnosisFacts& f = c.facts;
  f.productId = context_.productId;
  {
    std::lock_guard<std::mutex> guard(productInfoLock_);
    // Command 1006/3 can replace the record on the window's side while this runs on a diagnosis
    // thread, so the items are copied under productInfoLock_.
    for (std::uint32_t i = 0; i < f.items.size(); ++i) f.items[i] = productInfo_->item(i);
  }
  f.shieldInstalled = IsShieldInstalled();
  // An empty install folder counts as no InstKRE.dat, without a search.
  f.instKreExists = !installDir_.empty() && !platform::findProductFile(installDir_, "InstKRE.dat").empty();
  f.firewallRulesFile = !IsFirewallRulesFileMissing();
  f.netFilterFile = !IsNetFilterFileMissing();
  f.memoryUpgrade = IsMemoryUpgradeDetected();
  std::uint32_t value = 0;
  // Each field is assigned only when its registry value is read, so a missing value leaves the
  // field's default.
  if (RegReadDword(kProductRegKey, "CheckUnistalledProtections", &value)) f.checkUninstalledProtections = value;
  if (RegReadDword(kProductRegKey, "CheckUnistalledModules", &value)) f.checkUninstalledModules = value;
  // The scan counts as done only when the read succeeds and the value is non-zero; a failed read
  // short-circuits, so a value left in value by the line above is never used.
  f.allSystemScanDone = RegReadDword(kProductRegKey, "AllSystemScanDone", &value) && value != 0;
  f.fullScanRunning = fullScanRunning();
  char svm[kMaxPath] = {};
  // The zero-filled buffer is taken as the user path only for a product other than product5 and
  // only when the lookup succeeds.
  if (!f.product5() && GetUserSvmPath(svm, sizeof svm, productFolder_.c_str())) f.userSvmPath = svm;

  c.installFolder = installDir_;
  // Without a user data folder, the user ini and ADAlerts.dat paths stay empty.
  if (!context_.userDataDir.empty()) {
    c.userIni = std::filesystem::path(context_.userDataDir) / kProductIniFile;
    c.adAlertsFile = std::filesystem::path(context_.userDataDir) / "ADAlerts.dat";
  }
  // The firewall is checked again with product item 56 at each gathering; gathering always reports
  // success.
  firewall_->Check(ProductItem(56));
  return true;
}

bool TConsoleProduct::RunDiagnosis() {
  DiagnosisHost host;
  host.store = diagnosisResults_.get();
  host.gather = [this](DiagnosisContext& c) { return GatherDiagnosis(c); };
  host.published = [this](const ::DiagnosisResults& r) {
    // After publishing, the firewall state learns the firewall's diagnosed state and whether the
    // rules-file result is non-zero.
    firewall_->DiagnosisPublished(r.state(diag::kFirewall), r.u32(HCHK_RES_RULES_FILE) != 0);
  };
  return ::RunDiagnosis(host);
}

void TConsoleProduct::WaitForFirstDiagnosis() {
  if (firstDiagnosis_.valid()) firstDiagnosis_.wait();
}

void TConsoleProduct::RequestDiagnosis(bool delayed) {
  // The observer is called before the thread, so tests see every request; before
  // StartBackgroundWork there is no thread, and only the observer sees it.
  if (diagnosisRequestObserver_) diagnosisRequestObserver_(delayed);
  if (diagnosisThread_) diagnosisThread_->RequestDiagnosis(delayed);
}

// ---- Commands and messages ----

void TConsoleProduct::HandleCommand(std::uint32_t code, std::uint32_t argument) {
  // After BeginDestruction every command is dropped, including the 1001/0 the diagnosis thread
  // posts.
  if (destroying_) return;
  if (code == 1001) {
    // For 1001, a non-zero argument is a request for a diagnosis, delayed when a technology is
    // installed; 0 means a run was published.
    if (argument != 0) {
      RequestDiagnosis(TechnologiesInstalled());
    } else {
      emit DiagnosisPublished();
    }
    return;
  }
  if (code == 1006) {
    switch (argument) {
      case 2:
        // The page's preparation loads its values from the store.
        if (ConfigStore::ReadConfigFile() == 0) emit ConfigurationReloaded();
        return;
      case 3: {
        auto record = std::make_unique<ProductInfoRecord>();
        // A fresh record replaces the current one only when it loads, so a failed load keeps the
        // old record; the update engine is told and a diagnosis is requested either way.
        if (LoadProductInfo(*record)) SetProductInfo(*record);
        UpdateEngine::ConfigurationChanged(updateEngine_);
        RequestDiagnosis(false);
        return;
      }
      case 10: StartSuspiciousCount(); return;
      default: break;
    }
  }
  // Codes and arguments not handled above, including 1006 with arguments other than 2, 3 and 10,
  // are looked up in the store-command table; pairs missing from it are ignored.
  const StoreCommand* command = FindStoreCommand(code, argument);
  if (!command) return;
  // A command that switches intrusion protection on sets both the current and the pending switch,
  // so a later SwitchIntrusionProtection keeps it on.
  if (command->intrusionSwitchOn) {
    firewall_->SetIntrusionSwitch(true);
    firewall_->SetPendingIntrusionSwitch(true);
  }
  for (std::size_t i = 0; i < command->writeCount; ++i)
    ConfigStore::SetDWORD(command->writes[i].group, command->writes[i].value, command->writes[i].number);
  if (command->save) ConfigStore::SaveConfigFile();
  // DelayedRule asks for a delayed run only when a technology is installed; otherwise the run is
  // immediate.
  switch (command->request) {
    case DiagnosisRequestKind::Now: RequestDiagnosis(false); break;
    case DiagnosisRequestKind::DelayedRule: RequestDiagnosis(TechnologiesInstalled()); break;
    case DiagnosisRequestKind::None: break;
  }
}

void TConsoleProduct::HandleWindowMessage(std::uint32_t message, std::uint64_t wParam, std::uint64_t lParam) {
  if (destroying_) return;
  if (monitor_->IsCommand(message)) {
    // Codes and arguments are 32-bit; anything wider is no command of ours.
    if (wParam <= 0xFFFFFFFFu && lParam <= 0xFFFFFFFFu)
      HandleCommand(static_cast<std::uint32_t>(wParam), static_cast<std::uint32_t>(lParam));
    return;
  }
  // Only the low 32 bits of wParam carry the status.
  const auto statusBits = static_cast<std::uint32_t>(wParam);
  switch (message) {
    case kAovxdMsgStatusReport: {
      const bool active = monitor_->StatusReport(statusBits);
      // StatusReport tells whether protection is active. For example, an inactive monitor gives
      // RequestDiagnosis(false), an immediate run even with technologies installed.
      RequestDiagnosis(active && TechnologiesInstalled());
      break;
    }
    case kAovxdMsgStatusReportNow:
      monitor_->StatusReport(statusBits);
      RequestDiagnosis(false);
      break;
    case kAovxdMsgGone:
      monitor_->MonitorGone();
      RequestDiagnosis(false);
      break;
    case kMsgAutomaticNoticeOff: SwitchedOff(kAutomaticUpdateNotice); break;
    case kMsgAutomaticUpdatesOff: SwitchedOff(kAutomaticUpdates); break;
    default: break;
  }
}

// Another component switched automatic updates or their notice off: the
// store takes it unsaved, and the window tells the page shown.
void TConsoleProduct::SwitchedOff(const ConfigKey& key) {
  ConfigStore::SetDWORD(key, 0);
  emit SettingSwitchedOff(key.group, key.value);
}

// ---- Switch operations ----

bool TConsoleProduct::StartMonitorWhenOn(bool on) {
  // Returns true when the monitor is absent, so the caller posts nothing; the monitor is started
  // only when switching on. With the monitor present it returns false and the caller posts its
  // command.
  if (!monitor_->MonitorAbsent()) return false;
  if (on && monitor_->StartMonitor()) monitor_->LookForMonitor();
  return true;
}

void TConsoleProduct::SwitchResidentProtection(bool on) {
  try {
    setSwitch(kResidentOn, on);
    setSwitch(kMailOn, on);
    ConfigStore::SaveConfigFile();
    // The switch is posted only when the monitor is present and its window is found; the
    // resident-active flag follows the request either way.
    if (!StartMonitorWhenOn(on) && monitor_->LookForMonitor() != 0)
      monitor_->Post(kAovxdMsgSwitchResident, on ? kAovxdResidentOn : kAovxdResidentOff);
    monitor_->SetResidentActive(on);
  } catch (const std::exception& error) {
    // An exception stops the remaining steps, so the stored switches may already be changed when
    // the box shows.
    alerts::ShowExceptionBox(error, windowTitle_);
  }
}

void TConsoleProduct::SwitchIntrusionProtection() {
  // The value applied is the pending switch, set beforehand by a page or by
  // SwitchIntrusionAndNetworkOn.
  const bool on = firewall_->PendingIntrusionSwitch();
  firewall_->SetIntrusionSwitch(on);
  setSwitch(kIntrusionOn, on);
  ConfigStore::SaveConfigFile();
  // Command 1002 is posted when switching on and 1012 when switching off, each with its own
  // argument.
  if (!StartMonitorWhenOn(on)) monitor_->PostCommand(on ? 1002 : 1012, on ? 16 : 10);
}

void TConsoleProduct::SwitchNetworkVirusProtection(bool on) {
  setSwitch(kNetworkVirusOn, on);
  ConfigStore::SaveConfigFile();
  if (!StartMonitorWhenOn(on)) monitor_->PostCommand(on ? 1002 : 1012, on ? 8 : 2);
}

void TConsoleProduct::SwitchTechnologies(bool on) {
  setSwitch(kTechnology1On, on);
  setSwitch(kTechnology4On, on);
  ConfigStore::SaveConfigFile();
  // Unlike the other switches, this tests LookForMonitor rather than MonitorAbsent: switching on
  // with no monitor window starts the monitor and posts nothing, while switching off always posts.
  if (on && monitor_->LookForMonitor() == 0) {
    if (monitor_->StartMonitor()) monitor_->LookForMonitor();
    return;
  }
  static constexpr std::uint32_t kOn[] = {7, 11, 10};
  static constexpr std::uint32_t kOff[] = {1, 4, 3};
  // Three commands are posted, one per argument in the list chosen by the switch.
  for (std::uint32_t argument : on ? kOn : kOff) monitor_->PostCommand(on ? 1002 : 1012, argument);
}

void TConsoleProduct::SwitchUnsafeInternetOn() {
  ConfigStore::SetDWORD(kUnsafeInternetOn, 1);
  ConfigStore::SaveConfigFile();
  if (!StartMonitorWhenOn(true)) monitor_->PostCommand(1002, 14);
}

void TConsoleProduct::SwitchIntrusionAndNetworkOn() {
  // The pending switch is set first because SwitchIntrusionProtection reads it.
  firewall_->SetPendingIntrusionSwitch(true);
  SwitchIntrusionProtection();
  SwitchNetworkVirusProtection(true);
}

void TConsoleProduct::ApplySelfDiagnosisSettings(bool showAlways, int level) {
  setSwitch(kSelfDiagnosisShowAlways, showAlways);
  ConfigStore::SetDWORD(kSelfDiagnosisLevel, static_cast<std::uint32_t>(level));
  ConfigStore::SaveConfigFile();
  // The command and its argument depend only on showAlways; the level reaches the monitor through
  // the saved store.
  if (showAlways)
    monitor_->PostCommand(1013, 1);
  else
    monitor_->PostCommand(1014, 3);
}

// ---- Suspicious-program count and timers ----

void TConsoleProduct::StopCountTimer() {
  if (countTimer_) countTimer_->stop();
}

void TConsoleProduct::StartSuspiciousCount() {
  // Before StartBackgroundWork there is no count, and the call does nothing; BlockedPrograms then
  // reports 0.
  if (suspiciousCount_) suspiciousCount_->Start();
}

std::uint32_t TConsoleProduct::BlockedPrograms() { return suspiciousCount_ ? suspiciousCount_->Value() : 0; }

bool TConsoleProduct::SuspiciousCountRunning() const { return suspiciousCount_ && suspiciousCount_->Running(); }

void TConsoleProduct::SetSuspiciousCountSource(std::function<std::uint32_t()> count) {
  if (suspiciousCount_) suspiciousCount_->SetCount(std::move(count));
}

// A first install: the installer's window comes forward and the mark is removed.
void TConsoleProduct::FinishFirstInstall() {
  // The installer is brought forward only when its window is found.
  if (const platform::WindowHandle installer = platform::findWindow("InstallShield_Win", ""))
    platform::postBringToFront(installer);
  platform::RegKey key;
  // The FirstInstall mark is deleted only when the key opens for writing; otherwise the mark
  // stays.
  if (platform::RegKey::open(platform::RegRoot::LocalMachine, kProductRegKey, platform::RegAccess::Write, key) ==
      platform::kSuccess)
    key.deleteValue("FirstInstall");
}

// ---- Monitor link and firewall as pages see them ----

bool TConsoleProduct::MonitorRunning() { return !monitor_->MonitorAbsent(); }

void TConsoleProduct::StartMonitor() {
  if (monitor_->StartMonitor()) monitor_->LookForMonitor();
}

void TConsoleProduct::PostMonitorCommand(std::uint32_t code, std::uint32_t argument) {
  monitor_->PostCommand(code, argument);
}

void TConsoleProduct::PostMonitorMessage(std::uint32_t message, std::uint32_t wParam, std::uint32_t lParam) {
  monitor_->Post(message, wParam, lParam);
}

FirewallFacts TConsoleProduct::Firewall() {
  const FirewallState& state = *firewall_;
  // A snapshot of the firewall state at the call; later changes do not reach the returned value.
  return FirewallFacts{state.Present(),   state.Bound(),           state.Error(),
                       state.RulesFile(), state.IntrusionSwitch(), state.PendingIntrusionSwitch()};
}

void TConsoleProduct::SetPendingIntrusionSwitch(bool on) { firewall_->SetPendingIntrusionSwitch(on); }
