// The product object's construction, destruction, product information and the operations
// pages ask for that are not commands of the resident monitor (ConsoleProductMonitor.cpp) or
// submissions (ConsoleProductSubmission.cpp).
#include "product/ConsoleProduct.h"

#include "interfaces/BSForms.h"
#include "product/ConfigStore.h"
#include "product/FirewallState.h"
#include "product/MonitorLink.h"
#include "product/SubmissionObjects.h"
#include "product/SuspiciousProgramCount.h"
#include "report/ReportController.h"
#include "report/ScanControl.h"
#include "services/Administrator.h"
#include "services/AlertWindows.h"
#include "services/BrandingImages.h"
#include "services/ProductEnvironment.h"
#include "services/WebLinks.h"
#include "status/DiagnosisResultsStore.h"
#include "status/ThreadAutodiagnostico.h"
#include "tools/UrlConfig.h"

namespace {

// The analysis object's records join the collected records of the report.
void analysisRecord(const std::uint8_t* record, void* context) {
  // The context is the ReportController passed to CreateAnalysisObject. A null record or a null
  // context is dropped silently.
  auto* report = static_cast<ReportController*>(context);
  if (record && report) report->Events().Append(record);
}

// The library's dialogs belong to the main window for code 1 with the number 1080 only; the
// product answers with its own address, which the library only compares and hands back.
void* ownerWindow(std::int32_t code, std::int32_t* number, void* context) {
  // The number pointer is checked before it is read. Code 1 with number 1079, or with a null
  // number, gets nullptr.
  if (context && code == 1 && number && *number == 1080) return context;
  return nullptr;
}

}  // namespace

// installDir_ serves as a path prefix, since BuildAll appends "AVBase.ini" straight to it.
TConsoleProduct::TConsoleProduct(const ConsoleContext& context, QObject* parent)
    : QObject(parent), context_(context), installDir_(context.installDir) {
  setObjectName(QStringLiteral("ConsoleProduct"));
}

// Release removes each hook it runs, so objects the window already released are skipped here and
// nothing is released twice. destroying_ is set before anything is torn down.
TConsoleProduct::~TConsoleProduct() {
  // What the window did not release at its steps goes here, in the same order.
  BeginDestruction();
  WaitForFirstDiagnosis();
  for (Owned object : {Owned::RenamedFiles, Owned::AnalysisObject, Owned::ReportObject, Owned::UpdateEngine,
                       Owned::SubmissionObject, Owned::DiagnosisThread, Owned::CountThread, Owned::CollectedRecords,
                       Owned::FirewallBinding, Owned::StatisticsCounters})
    Release(object);
  // The thread object itself is dropped only after every release hook above, including the
  // DiagnosisThread one, has run.
  diagnosisThread_.reset();
}

// StartBackgroundWork comes last, after the monitor link, scan objects, submission objects and
// update engine all exist.
void TConsoleProduct::BuildAll(UpdateRunner::Hooks windowHooks) {
  BuildMonitorLink();
  BuildScanObjects();
  BuildSubmissionObjects(installDir_ + "AVBase.ini");
  BuildUpdateEngine(std::move(windowHooks));
  QueryMonitorStatus();
  CheckFirewallAtConstruction();
  StartBackgroundWork();
}

void TConsoleProduct::BeginDestruction() { destroying_ = true; }

void TConsoleProduct::SetReleaseHook(Owned object, std::function<void()> release) {
  // A second hook for the same object replaces the first.
  releaseHooks_[object] = std::move(release);
}

void TConsoleProduct::Release(Owned object) {
  const auto found = releaseHooks_.find(object);
  if (found == releaseHooks_.end()) return;
  // The hook is moved out and erased before it runs, so a hook that calls Release for its own
  // object again finds nothing.
  std::function<void()> release = std::move(found->second);
  releaseHooks_.erase(found);
  if (release) release();
}

void TConsoleProduct::ReleaseDiagnosisResults() { diagnosisResults_.reset(); }

// ---- Construction: scan objects, submission and update engine ----

void TConsoleProduct::BuildScanObjects() {
  // The scan library is loaded only if it is not already loaded, and an empty install folder is
  // passed as null.
  if (!ScanControl::Loaded()) ScanControl::Load(installDir_.empty() ? nullptr : installDir_.c_str());
  // The report is built even without the scan library, so the ReportObject and CollectedRecords
  // hooks are always registered.
  report_ = new ReportController(context_, this);
  SetReleaseHook(Owned::ReportObject, [this] { report_->ReleaseSource(); });
  SetReleaseHook(Owned::CollectedRecords, [this] { report_->Events().Clear(); });
  // Without the scan library no analysis object is made and no AnalysisObject hook exists, so
  // releasing it does nothing.
  if (!ScanControl::Loaded()) return;
  analysisObject_ = ScanControl::CreateAnalysisObject(report_, ConfigStore::DefaultHandle(),
                                                      ConfigStore::GetDWORD(config_keys::kAnalysisOptions),
                                                      &analysisRecord, &ownerWindow);
  // The pointer is nulled after destruction, so nothing keeps the freed object.
  SetReleaseHook(Owned::AnalysisObject, [this] {
    ScanControl::DestroyAnalysisObject(analysisObject_);
    analysisObject_ = nullptr;
  });
}

void TConsoleProduct::BuildSubmissionObjects(const std::string& avbaseIni) {
  submission_ = std::make_unique<SubmissionObjects>(context_, avbaseIni);
  SetReleaseHook(Owned::RenamedFiles, [this] { submission_->ReleaseRenamedFiles(); });
  SetReleaseHook(Owned::SubmissionObject, [this] { submission_->ReleaseSubmissionObject(); });
}

// This requires BuildSubmissionObjects to have run; before that submission_ is null.
SubmissionSession& TConsoleProduct::Submission() { return submission_->Session(); }

void TConsoleProduct::BuildUpdateEngine(UpdateRunner::Hooks hooks) {
  updateEngine_ = UpdateEngine::CreateObject(ConfigStore::DefaultHandle());
  SetReleaseHook(Owned::UpdateEngine, [this] {
    UpdateEngine::DestroyObject(updateEngine_);
    updateEngine_ = nullptr;
  });
  // These four hooks are always set by the product and overwrite whatever the window passed in.
  // The three below only get defaults when the window left them empty.
  hooks.automaticRunning = [this] { return UpdateEngine::Busy(updateEngine_); };
  hooks.run = [this](UpdateEngine::RunOutcome& outcome) {
    // Product item 63 is passed as a signed number, together with whether item 66 or item 68 is
    // nonzero.
    return UpdateEngine::Run(updateEngine_, outcome, static_cast<std::int32_t>(ProductItem(63)),
                             ProductItem(66) != 0 || ProductItem(68) != 0, windowHandle_);
  };
  hooks.wakeDiagnosis = [this] { RequestDiagnosis(false); };
  hooks.brandingText4 = [this] { return context_.branding[4]; };
  if (!hooks.setRunning) hooks.setRunning = [](bool) {};
  if (!hooks.showPage) hooks.showPage = [](int, int) {};
  if (!hooks.information)
    hooks.information = [](const QString& text, const QString& caption) {
      alerts::ShowMessageBox(text, caption, MB_ICONINFORMATION);
    };
  // Every hook lambda captures this, so the runner is held by the product and ends with it.
  updateRunner_ = std::make_unique<UpdateRunner>(std::move(hooks));
}

// Without a context function the product counts as ready.
bool TConsoleProduct::ProductReady() { return context_.productReady ? context_.productReady(updateEngine_) : true; }

bool TConsoleProduct::AutomaticUpdateRunning() {
  // A context function, when given, replaces the engine's own busy check; stopping works the same
  // way.
  return context_.automaticUpdateRunning ? context_.automaticUpdateRunning() : UpdateEngine::Busy(updateEngine_);
}

void TConsoleProduct::StopAutomaticUpdate() {
  if (context_.stopAutomaticUpdate)
    context_.stopAutomaticUpdate();
  else
    UpdateEngine::Stop(updateEngine_);
}

// ---- Product information ----

std::uint32_t TConsoleProduct::ProductItem(std::uint32_t id) {
  // The lock orders this read against SetProductInfo.
  std::lock_guard<std::mutex> guard(productInfoLock_);
  return productInfo_->item(id);
}

void TConsoleProduct::SetProductInfo(const ProductInfoRecord& record) {
  std::lock_guard<std::mutex> guard(productInfoLock_);
  *productInfo_ = record;
}

bool TConsoleProduct::TechnologiesInstalled() const {
  std::lock_guard<std::mutex> guard(productInfoLock_);
  // All four items are read under one lock, so a SetProductInfo in between cannot mix old and new
  // values. The result is true when any of them is nonzero.
  return productInfo_->item(63) != 0 || productInfo_->item(64) != 0 || productInfo_->item(66) != 0 ||
         productInfo_->item(68) != 0;
}

std::string TConsoleProduct::ProductText(std::uint32_t id) { return GetProductText(id); }

bool TConsoleProduct::MemoryForProtections() { return HasMemoryForProtections(true); }

bool TConsoleProduct::AdministratorToInstall() { return RequireAdministratorToInstall(true); }

bool TConsoleProduct::RunProductProgram(const char* program, const std::vector<std::string>& arguments) {
  return ::RunProductProgram(program, arguments);
}

QPixmap TConsoleProduct::BrandingBitmap(int id) { return ::BrandingBitmap(installDir_, id); }

// ---- Addresses ----

void TConsoleProduct::OpenServicePage(const char* serviceKey) { ::OpenServicePage(serviceKey); }

QString TConsoleProduct::ServicePageAddress(const char* serviceKey, const std::string& extraParameters) {
  // Empty extra parameters are passed as null, not as an empty string.
  return QString::fromStdString(
      ::ServicePageAddress(serviceKey, nullptr, extraParameters.empty() ? nullptr : extraParameters.c_str()));
}

void TConsoleProduct::OpenMailOrWebAddress(const QString& address) { OpenMailOrWebLink(address.toStdString()); }

void TConsoleProduct::OpenMailTo(const std::string& mailto) { ShellOpen(mailto); }

// ---- Updates ----

void TConsoleProduct::RunUpdate(int previousPage) { updateRunner_->Run(previousPage); }

// This runs an update only when the runner reports that none is already in progress.
void TConsoleProduct::RunUpdateUnlessRunning() { updateRunner_->RunUnlessRunning(); }

UpdateEngine::RunOutcome TConsoleProduct::LastUpdateOutcome() { return updateRunner_->LastOutcome(); }

UpdateEngine::SignatureFigures TConsoleProduct::SignatureData() {
  // The figures start default-constructed and the engine fills them; its return value is ignored.
  UpdateEngine::SignatureFigures figures;
  UpdateEngine::SignatureData(updateEngine_, figures);
  return figures;
}

std::string TConsoleProduct::ProgramVersion() { return UpdateEngine::ProgramVersion(updateEngine_); }

std::string TConsoleProduct::HelpVersion() { return UpdateEngine::HelpVersion(updateEngine_); }

std::int32_t TConsoleProduct::UpdateFailureText(std::int32_t code, std::string& message, std::string& address) {
  return UpdateEngine::FailureText(updateEngine_, code, message, address);
}

void TConsoleProduct::ProxyChanged() { UpdateEngine::ProxyChanged(updateEngine_); }

// The engine's own tool takes over (interactive); its result is not used.
void TConsoleProduct::RunVulnerabilityTool() { UpdateEngine::CheckVulnerabilities(updateEngine_); }

// ---- Counters ----

bool TConsoleProduct::LastMonthTotals(BlockedThreatTotals& totals) {
  // The counters are opened on first use. If opening fails, the totals are zeroed and false is
  // returned without reading.
  if (!counters::Bound() && !counters::Open(installDir_)) {
    totals = {};
    return false;
  }
  return ::ReadTotals(totals, CounterPeriod::CurrentMonth);
}

bool TConsoleProduct::ReadTotals(BlockedThreatTotals& totals, CounterPeriod period, const QDate& from,
                                 const QDate& to) {
  // This also opens the counters on first use, but it reads the totals whatever the open returned.
  if (!counters::Bound()) counters::Open(installDir_);
  return ::ReadTotals(totals, period, from, to);
}

std::optional<CounterFileDays> TConsoleProduct::RecordedDays() {
  if (!counters::Bound()) counters::Open(installDir_);
  return ReadCounterFileDays();
}

// The current date is taken from the system clock in local time.
QDate TConsoleProduct::Today() { return QDate::currentDate(); }

// ---- Alert library's windows ----

void TConsoleProduct::ShowBlockedPrograms() { alerts::ShowBlockedProgramsWindow(installDir_); }

void TConsoleProduct::ShowBulletins() {
  // Technologies count as not installed when the context gives no function for them, and the tag
  // is empty when no customTag function is given.
  const bool technologies = context_.technologiesInstalled && context_.technologiesInstalled();
  const QString tag = context_.customTag ? context_.customTag() : QString();
  alerts::ShowBulletins(context_.productId, technologies, tag.toStdString());
}

// ---- Browser settings recovery ----

std::string TConsoleProduct::CoreLibraryFolder() { return installDir_; }

// This is the product file path for kUrlConfigFile.
std::string TConsoleProduct::BrowserWatchList() { return ProductFilePath(kUrlConfigFile); }
