// The main window's side of the resident-monitor protocol: commands and private messages,
// the switch operations, the self-diagnosis runs and requests, the suspicious-program count
// and the background timers.
#include "app/Main.h"

#include "app/AlertWindows.h"
#include "app/ConfigStore.h"
#include "app/FirewallState.h"
#include "app/MonitorLink.h"
#include "app/PageFrame.h"
#include "app/PageHost.h"
#include "app/SettingsSession.h"
#include "app/WindowEndpoint.h"
#include "app/SuspiciousProgramCount.h"
#include "app/ZirCommands.h"
#include "interfaces/BSForms.h"
#include "interfaces/ResidentMonitor.h"
#include "platform/library.h"
#include "platform/registry.h"
#include "platform/sync.h"
#include "platform/windows.h"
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

// Private messages reporting that another component switched a setting off; HandleWindowMessage
// maps each one to the store value it clears.
constexpr std::uint32_t kMsgAutomaticNoticeOff = 54584;  // 0xD538
constexpr std::uint32_t kMsgAutomaticUpdatesOff = 54585;  // 0xD539
// The suspicious-program count is restarted once a minute.
constexpr int kCountTimerMs = 60000;
// Delay, in milliseconds, before the first-install tick.
constexpr int kFirstInstallTimerMs = 3000;

// Stores a switch as 1 or 0.
void setDword(std::uint32_t group, std::uint32_t value, bool on) { ConfigStore::SetDWORD(group, value, on ? 1u : 0u); }

}  // namespace

// ---- Construction ----

void TFormMain::BuildMonitorLink() {
  // 2. The command message and the diagnosis results with their lock.
  diagnosisResults_ = std::make_unique<DiagnosisResultsStore>();
  monitor_ = std::make_unique<MonitorLink>(context_.installDir);
  firewall_ = std::make_unique<FirewallState>();
  // 3. The product-information record.
  productInfo_ = std::make_unique<ProductInfoRecord>();
  LoadProductInfo(*productInfo_);
  productFolder_ = context_.branding[4].toStdString();
  // Part of the window's layout, enabled at the first show after a first install.
  firstInstallTimer_ = new QTimer(this);
  firstInstallTimer_->setObjectName(QStringLiteral("TimerVentanaAlFondo"));
  firstInstallTimer_->setInterval(kFirstInstallTimerMs);
  connect(firstInstallTimer_, &QTimer::timeout, this, &TFormMain::FirstInstallTick);
  // endpoint_ must exist before this runs; from here on, window messages reach
  // HandleWindowMessage.
  connect(endpoint_, &WindowEndpoint::messageReceived, this, &TFormMain::HandleWindowMessage);
  // At release, the statistics counters are closed only when they were bound.
  SetReleaseHook(Owned::StatisticsCounters, [] {
    if (counters::Bound()) counters::Close();
  });
}

void TFormMain::CheckFirewallAtConstruction() {
  // At construction the firewall reads the store through this callback; GatherDiagnosis later
  // calls the one-argument Check.
  firewall_->Check(ProductItem(56), [](std::uint32_t group, std::uint32_t value) {
    return ConfigStore::GetDWORD(group, value);
  });
}

void TFormMain::StartBackgroundWork() {
  // The count runs on another thread, and copying the folder keeps that work from reading the
  // window's members.
  const std::string folder = installDir_;
  suspiciousCount_ = new SuspiciousProgramCount(
      [folder] { return TThreadEsperaObtenerNumeroSospechosos::CountSuspiciousPrograms(folder); },
      [this] {
        // Once destruction has begun the callback does nothing; otherwise it refreshes only a page
        // whose row shows the blocked-programs link.
        if (destroying_) return;
        // Pages that show the blocked-programs link show the new count.
        const PageRow* row = FindPageRow(CurrentPage());
        if (row && row->blockedProgramsLink)
          if (TPageFrame* frame = CurrentFrame()) frame->Refresh();
      },
      this);
  // The release hook finishes the count at its place in the destruction order.
  SetReleaseHook(Owned::CountThread, [this] { suspiciousCount_->Finish(); });
  suspiciousCount_->Start();

  // The first run goes on beside the building of the first page, which waits for it before
  // it reads the results (DiagnosisResultsStore::WaitForFirstRun); it tells nobody when done,
  // as the page reads what it published. Later runs start after it.
  try {
    // std::async throws system_error when no thread can be started. firstDiagnosis_ then stays
    // empty, SetFirstRun gets an empty future, and WaitForFirstDiagnosis returns at once.
    firstDiagnosis_ = std::async(std::launch::async, [this] { RunDiagnosis(); }).share();
  } catch (const std::system_error&) {
    RunDiagnosis();  // no thread to be had: the run happens here
  }
  diagnosisResults_->SetFirstRun(firstDiagnosis_);
  try {
    // The diagnosis thread tells the window through its message queue; the thread is released
    // before the window's children go.
    auto* diagnosisEnded = new ThreadMailbox(this);
    diagnosisThread_ = std::make_unique<TThreadAutodiagnostico>(
        [this] {
          // Each later run first waits for the construction's run to end.
          if (firstDiagnosis_.valid()) firstDiagnosis_.wait();
          return RunDiagnosis();
        },
        [this, diagnosisEnded] { diagnosisEnded->Post([this] { HandleCommand(1001, 0); }); });
    SetReleaseHook(Owned::DiagnosisThread, [this] { diagnosisThread_.reset(); });

    countTimer_ = new QTimer(this);
    countTimer_->setInterval(kCountTimerMs);
    connect(countTimer_, &QTimer::timeout, this, &TFormMain::StartSuspiciousCount);
    countTimer_->start();

    // Sets the named event, when it exists, for whoever waits on it.
    platform::Event loaded = platform::openEvent("ORVBASE_LOADED");
    if (loaded.valid()) loaded.set();
  } catch (...) {
    // A construction that fails here frees what the run uses: it must be over first.
    WaitForFirstDiagnosis();
    throw;
  }
}

void TFormMain::ReleaseMonitorLink() {
  firewall_->Release();
  ResidentProtection::Unbind();
}

// ---- Product information ----

std::uint32_t TFormMain::ProductItem(std::uint32_t id) const {
  // The record is shared with the diagnosis thread, so every read and replacement goes through
  // productInfoLock_.
  std::lock_guard<std::mutex> guard(productInfoLock_);
  return productInfo_->item(id);
}

void TFormMain::SetProductInfo(const ProductInfoRecord& record) {
  std::lock_guard<std::mutex> guard(productInfoLock_);
  *productInfo_ = record;
}

bool TFormMain::TechnologiesInstalled() const {
  std::lock_guard<std::mutex> guard(productInfoLock_);
  // Any of the four items being nonzero counts. HandleCommand and status reports use this to
  // decide whether a request is delayed.
  return productInfo_->item(63) != 0 || productInfo_->item(64) != 0 || productInfo_->item(66) != 0 ||
         productInfo_->item(68) != 0;
}

// ---- Self-diagnosis ----

bool TFormMain::GatherDiagnosis(DiagnosisContext& c) {
  // Monitor presence; without its window the resident protection is not active.
  if (monitor_->LookForMonitor() == 0) monitor_->SetResidentActive(false);
  // While the product initialises nothing counts as active.
  const bool active = !productInitializationRunning() && monitor_->ResidentActive();
  c.inputs = readDiagnosisInputs([](std::uint32_t group, std::uint32_t value) { return ConfigStore::GetDWORD(group, value); },
                                 active, firewall_->IntrusionSwitch());

  DiagnosisFacts& f = c.facts;
  f.productId = context_.productId;
  {
    std::lock_guard<std::mutex> guard(productInfoLock_);
    // All items are copied under one lock, so the facts come from a single record even if command
    // 1006/3 replaces it meanwhile.
    for (std::uint32_t i = 0; i < f.items.size(); ++i) f.items[i] = productInfo_->item(i);
  }
  f.shieldInstalled = IsShieldInstalled();
  f.instKreExists = !installDir_.empty() && !platform::findProductFile(installDir_, "InstKRE.dat").empty();
  f.firewallRulesFile = !IsFirewallRulesFileMissing();
  f.netFilterFile = !IsNetFilterFileMissing();
  f.memoryUpgrade = IsMemoryUpgradeDetected();
  std::uint32_t value = 0;
  // A missing value leaves the two check fields at their defaults, while a missing
  // AllSystemScanDone counts as false.
  if (RegReadDword(kProductRegKey, "CheckUnistalledProtections", &value)) f.checkUninstalledProtections = value;
  if (RegReadDword(kProductRegKey, "CheckUnistalledModules", &value)) f.checkUninstalledModules = value;
  f.allSystemScanDone = RegReadDword(kProductRegKey, "AllSystemScanDone", &value) && value != 0;
  f.fullScanRunning = fullScanRunning();
  char svm[kMaxPath] = {};
  // The user's path is looked up only when product5() is false, and it is kept only when the
  // lookup succeeds.
  if (!f.product5() && GetUserSvmPath(svm, sizeof svm, productFolder_.c_str())) f.userSvmPath = svm;

  c.installFolder = installDir_;
  if (!context_.userDataDir.empty()) {
    c.userIni = std::filesystem::path(context_.userDataDir) / kProductIniFile;
    c.adAlertsFile = std::filesystem::path(context_.userDataDir) / "ADAlerts.dat";
  }
  // Runs after the copy's lock is released, since ProductItem takes the same lock again.
  firewall_->Check(ProductItem(56));
  return true;
}

bool TFormMain::RunDiagnosis() {
  DiagnosisHost host;
  host.store = diagnosisResults_.get();
  host.gather = [this](DiagnosisContext& c) { return GatherDiagnosis(c); };
  host.published = [this](const ::DiagnosisResults& r) {
    // After the results are published, the firewall state receives the firewall's diagnosis state
    // and whether the rules-file result is nonzero.
    firewall_->DiagnosisPublished(r.state(diag::kFirewall), r.u32(HCHK_RES_RULES_FILE) != 0);
  };
  return ::RunDiagnosis(host);
}

void TFormMain::WaitForFirstDiagnosis() {
  if (firstDiagnosis_.valid()) firstDiagnosis_.wait();
}

void TFormMain::RequestDiagnosis(bool delayed) {
  // The observer sees every request, even one made before the diagnosis thread exists or after its
  // release hook has reset it; in those cases the request itself is dropped.
  if (diagnosisRequestObserver_) diagnosisRequestObserver_(delayed);
  if (diagnosisThread_) diagnosisThread_->RequestDiagnosis(delayed);
}

// ---- Commands and messages ----

TPageFrame* TFormMain::CurrentFrame() const { return pageHost_->CurrentFrame(); }

void TFormMain::HandleCommand(std::uint32_t code, std::uint32_t argument) {
  if (destroying_) return;
  // With a nonzero argument, command 1001 requests a run, delayed by the technologies rule. With
  // 0, as posted after a run, it refreshes the status page when that page is shown.
  if (code == 1001) {
    if (argument != 0) {
      RequestDiagnosis(TechnologiesInstalled());
    } else if (CurrentPage() == Page::Status) {
      if (TPageFrame* frame = CurrentFrame()) frame->Refresh();
    }
    return;
  }
  if (code == 1006) {
    switch (argument) {
      case 2:
        // The page's preparation loads its values from the store.
        if (ConfigStore::ReadConfigFile() == 0 && CurrentPage() == Page::UpdateSettings)
          if (TPageFrame* frame = CurrentFrame()) frame->PreparePage();
        return;
      case 3: {
        // Loads into a fresh record and replaces the shared one only when loading succeeds, so a
        // failed load keeps the previous values.
        auto record = std::make_unique<ProductInfoRecord>();
        if (LoadProductInfo(*record)) SetProductInfo(*record);
        UpdateEngine::ConfigurationChanged(updateEngine_);
        RequestDiagnosis(false);
        return;
      }
      case 10:
        StartSuspiciousCount();
        return;
      // Other 1006 arguments fall through to the table of store commands.
      default:
        break;
    }
  }
  const StoreCommand* command = FindStoreCommand(code, argument);
  if (!command) return;
  // Both the current and the pending intrusion switch go on, so a later SwitchIntrusionProtection
  // keeps the protection on.
  if (command->intrusionSwitchOn) {
    firewall_->SetIntrusionSwitch(true);
    firewall_->SetPendingIntrusionSwitch(true);
  }
  // Writes are applied in table order and then saved, but only when the command asks for it.
  for (std::size_t i = 0; i < command->writeCount; ++i)
    ConfigStore::SetDWORD(command->writes[i].group, command->writes[i].value, command->writes[i].number);
  if (command->save) ConfigStore::SaveConfigFile();
  switch (command->request) {
    case DiagnosisRequestKind::Now: RequestDiagnosis(false); break;
    case DiagnosisRequestKind::DelayedRule: RequestDiagnosis(TechnologiesInstalled()); break;
    case DiagnosisRequestKind::None: break;
  }
}

void TFormMain::HandleWindowMessage(std::uint32_t message, std::uint64_t wParam, std::uint64_t lParam) {
  if (destroying_) return;
  if (monitor_->IsCommand(message)) {
    // Codes and arguments are 32-bit; anything wider is no command of ours.
    if (wParam <= 0xFFFFFFFFu && lParam <= 0xFFFFFFFFu)
      HandleCommand(static_cast<std::uint32_t>(wParam), static_cast<std::uint32_t>(lParam));
    return;
  }
  // Status messages carry their bits in the low 32 bits of wParam.
  const auto statusBits = static_cast<std::uint32_t>(wParam);
  switch (message) {
    case kAovxdMsgStatusReport: {
      const bool active = monitor_->StatusReport(statusBits);
      // A report from an active monitor requests a delayed run only when technologies are
      // installed; every other report requests a run at once.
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
    case kMsgAutomaticNoticeOff:
      SettingSwitchedOff(0x40005);
      break;
    case kMsgAutomaticUpdatesOff:
      SettingSwitchedOff(0x40004);
      break;
    default:
      break;
  }
}

// Another component switched automatic updates (0x40004) or their notice (0x40005) off: the
// store takes it unsaved, the page shown reflects it, and page 28's values kept during a
// visit to page 22 lose it.
void TFormMain::SettingSwitchedOff(std::uint32_t value) {
  ConfigStore::SetDWORD(1, value, 0);
  // The session drops the kept value only while the proxy settings page is current.
  if (CurrentPage() == Page::ProxySettings) {
    if (value == 0x40004) session_->KeptAutomaticUpdateOff();
    if (value == 0x40005) session_->KeptNotifyOff();
  }
  if (TPageFrame* frame = CurrentFrame()) frame->SettingSwitchedOff(1, value);
}

// ---- Switch operations ----

bool TFormMain::StartMonitorWhenOn(bool on) {
  // Returns true when there is no monitor, starting one only when switching on; callers therefore
  // post only when a monitor is present.
  if (!monitor_->MonitorAbsent()) return false;
  if (on && monitor_->StartMonitor()) monitor_->LookForMonitor();
  return true;
}

void TFormMain::SwitchResidentProtection(bool on) {
  try {
    setDword(0x2001, 0x50001, on);
    setDword(0x2002, 0x60001, on);
    ConfigStore::SaveConfigFile();
    // When a monitor is present but cannot be found, nothing is posted; either way, the active
    // flag follows the switch.
    if (!StartMonitorWhenOn(on) && monitor_->LookForMonitor() != 0)
      monitor_->Post(kAovxdMsgSwitchResident, on ? kAovxdResidentOn : kAovxdResidentOff);
    monitor_->SetResidentActive(on);
  } catch (const std::exception& error) {
    // Any standard exception in the steps above is shown in a box titled with the window's caption
    // instead of leaving this call.
    alerts::ShowExceptionBox(error, windowTitle());
  }
}

void TFormMain::SwitchIntrusionProtection() {
  // Reads the pending switch, which the page or SwitchIntrusionAndNetworkOn has set.
  const bool on = firewall_->PendingIntrusionSwitch();
  firewall_->SetIntrusionSwitch(on);
  setDword(0x2006, 0xA0001, on);
  ConfigStore::SaveConfigFile();
  if (!StartMonitorWhenOn(on)) monitor_->PostCommand(on ? 1002 : 1012, on ? 16 : 10);
}

void TFormMain::SwitchNetworkVirusProtection(bool on) {
  setDword(0x2004, 0x80001, on);
  ConfigStore::SaveConfigFile();
  if (!StartMonitorWhenOn(on)) monitor_->PostCommand(on ? 1002 : 1012, on ? 8 : 2);
}

void TFormMain::SwitchTechnologies(bool on) {
  setDword(0x2003, 0x70001, on);
  setDword(0x2007, 0xB0001, on);
  ConfigStore::SaveConfigFile();
  // Switching on with no monitor found starts one and posts nothing. Otherwise three commands are
  // posted: 1002 with 7, 11 and 10, or 1012 with 1, 4 and 3.
  if (on && monitor_->LookForMonitor() == 0) {
    if (monitor_->StartMonitor()) monitor_->LookForMonitor();
    return;
  }
  static constexpr std::uint32_t kOn[] = {7, 11, 10};
  static constexpr std::uint32_t kOff[] = {1, 4, 3};
  for (std::uint32_t argument : on ? kOn : kOff) monitor_->PostCommand(on ? 1002 : 1012, argument);
}

void TFormMain::SwitchUnsafeInternetOn() {
  ConfigStore::SetDWORD(0x200A, 0xE0001, 1);
  ConfigStore::SaveConfigFile();
  if (!StartMonitorWhenOn(true)) monitor_->PostCommand(1002, 14);
}

void TFormMain::SwitchIntrusionAndNetworkOn() {
  // Setting the pending switch first makes SwitchIntrusionProtection switch on.
  firewall_->SetPendingIntrusionSwitch(true);
  SwitchIntrusionProtection();
  SwitchNetworkVirusProtection(true);
}

void TFormMain::ApplySelfDiagnosisSettings(bool showAlways, int level) {
  setDword(1, 0x4000C, showAlways);
  ConfigStore::SetDWORD(1, 0x4000E, static_cast<std::uint32_t>(level));
  ConfigStore::SaveConfigFile();
  // The command posted depends only on showAlways; level is only written to the store.
  if (showAlways)
    monitor_->PostCommand(1013, 1);
  else
    monitor_->PostCommand(1014, 3);
}

// ---- Suspicious-program count and timers ----

void TFormMain::StartSuspiciousCount() {
  // These count calls do nothing until StartBackgroundWork has created the counter.
  if (suspiciousCount_) suspiciousCount_->Start();
}

std::uint32_t TFormMain::SuspiciousCount() const { return suspiciousCount_ ? suspiciousCount_->Value() : 0; }

bool TFormMain::SuspiciousCountRunning() const { return suspiciousCount_ && suspiciousCount_->Running(); }

void TFormMain::SetSuspiciousCountSource(std::function<std::uint32_t()> count) {
  if (suspiciousCount_) suspiciousCount_->SetCount(std::move(count));
}

void TFormMain::FirstInstallTick() {
  // Stopping the timer first makes the tick run once per start of the timer.
  firstInstallTimer_->stop();
  // Brings the installer's window, found by its class name, to the front, then deletes the
  // FirstInstall value when the key opens for writing.
  if (const platform::WindowHandle installer = platform::findWindow("InstallShield_Win", ""))
    platform::postBringToFront(installer);
  platform::RegKey key;
  if (platform::RegKey::open(platform::RegRoot::LocalMachine, kProductRegKey, platform::RegAccess::Write, key) ==
      platform::kSuccess)
    key.deleteValue("FirstInstall");
}
