// TConsoleProduct: everything the console holds of the product while it runs, without widgets.
// The monitor link and its commands, the firewall state, the product information, the
// self-diagnosis with its results and thread, the scan library's analysis and report objects,
// the update engine and on-demand runs, the submission objects, the switch operations and the
// suspicious-program count. The main window builds it step by step at its construction steps,
// hands it the messages its endpoint receives, and releases it step by step in its fixed
// order of destruction; pages reach it through ProductModel.
#pragma once

#include "pages/ConsoleContext.h"
#include "product/ConfigKeys.h"
#include "product/ProductModel.h"
#include "services/ProductInfo.h"
#include "updates/UpdateRunner.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class QTimer;
class DiagnosisResultsStore;
class FirewallState;
class MonitorLink;
class ReportController;
class SubmissionObjects;
class SuspiciousProgramCount;
class TThreadAutodiagnostico;
struct DiagnosisContext;
struct SubmissionSession;

class TConsoleProduct : public QObject, public ProductModel {
  Q_OBJECT
 public:
  // What the product builds and releases at its own steps of the window's destruction.
  enum class Owned {
    RenamedFiles,
    AnalysisObject,
    ReportObject,
    UpdateEngine,
    SubmissionObject,
    DiagnosisThread,
    CountThread,
    CollectedRecords,
    FirewallBinding,
    StatisticsCounters,
  };

  explicit TConsoleProduct(const ConsoleContext& context, QObject* parent = nullptr);
  ~TConsoleProduct() override;

  // ---- Construction steps, in the window's order ----
  // The diagnosis results with their lock, the monitor link, the firewall state and the
  // product-information record.
  void BuildMonitorLink();
  // The scan library's analysis object and the report controller.
  void BuildScanObjects();
  void BuildSubmissionObjects(const std::string& avbaseIni);
  // The update engine's object and the on-demand runner, whose window hooks (running state,
  // boxes, result pages) the window gives.
  void BuildUpdateEngine(UpdateRunner::Hooks windowHooks);
  void QueryMonitorStatus();
  void CheckFirewallAtConstruction();
  // The suspicious-program count, the first diagnosis (beside the first page), the diagnosis
  // thread and the 60-second count timer; then "ORVBASE_LOADED" is set.
  void StartBackgroundWork();
  // Every step above in order, for a product without a window (tests, tools).
  void BuildAll(UpdateRunner::Hooks windowHooks = {});

  // ---- Destruction ----
  // The window is being destroyed: commands and messages are ignored from now on.
  void BeginDestruction();
  // Releases one owned object at its step; a release not registered does nothing.
  void Release(Owned object);
  // Replaces or adds the release of one object (tests).
  void SetReleaseHook(Owned object, std::function<void()> release);
  // Releases the diagnosis results and their lock, once neither the thread nor a page uses them.
  void ReleaseDiagnosisResults();

  // ---- What the window and tests use ----
  const ConsoleContext& Context() const { return context_; }
  MonitorLink& Monitor() { return *monitor_; }
  FirewallState& FirewallStateOf() { return *firewall_; }
  void* UpdateEngineObject() const { return updateEngine_; }
  void* AnalysisObject() const { return analysisObject_; }
  UpdateRunner& Updates() { return *updateRunner_; }
  SubmissionSession& Submission();
  SubmissionObjects* SubmissionObjectsOf() { return submission_.get(); }
  // The window handle the update engine's progress window belongs to.
  void SetWindowHandle(std::uint64_t handle) { windowHandle_ = handle; }
  // The window's caption, shown on the product's exception boxes.
  void SetWindowTitle(const QString& title) { windowTitle_ = title; }
  // Construction step 14: the update engine is ready and the product information file exists.
  bool ProductReady();
  // An automatic update runs (the window's close stops it).
  bool AutomaticUpdateRunning();
  void StopAutomaticUpdate();
  // After the first show of a first install: the installer comes forward, the mark goes.
  void FinishFirstInstall();

  // The product-information record, filled at construction and on command 1006/3. Read from
  // either thread through these.
  void SetProductInfo(const ProductInfoRecord& record);
  // At least one unknown-threat technology is installed (items 63, 64, 66, 68): requests of
  // the delayed rule are delayed.
  bool TechnologiesInstalled() const;

  // One complete self-diagnosis run; false when nothing was published.
  bool RunDiagnosis();
  // Returns once the construction's run is over (it goes on beside the building of the first
  // page).
  void WaitForFirstDiagnosis();
  void SetDiagnosisRequestObserver(std::function<void(bool delayed)> observer) {
    diagnosisRequestObserver_ = std::move(observer);
  }

  // A command of "_WM_ZIRCOMMAND_MSG_" and the monitor's private messages.
  void HandleCommand(std::uint32_t code, std::uint32_t argument);
  void HandleWindowMessage(std::uint32_t message, std::uint64_t wParam, std::uint64_t lParam);

  void StartSuspiciousCount();
  bool SuspiciousCountRunning() const;
  // The window's destruction stops the 60-second count timer first.
  void StopCountTimer();
  // Replaces how a count is made (tests); by default the resident-protection library counts.
  void SetSuspiciousCountSource(std::function<std::uint32_t()> count);

  // ---- ProductModel ----
  bool MonitorRunning() override;
  void StartMonitor() override;
  void PostMonitorCommand(std::uint32_t code, std::uint32_t argument) override;
  void PostMonitorMessage(std::uint32_t message, std::uint32_t wParam, std::uint32_t lParam) override;
  void SwitchResidentProtection(bool on) override;
  void SwitchTechnologies(bool on) override;
  void SwitchUnsafeInternetOn() override;
  void SwitchIntrusionProtection() override;
  void SwitchNetworkVirusProtection(bool on) override;
  void SwitchIntrusionAndNetworkOn() override;
  void ApplySelfDiagnosisSettings(bool showAlways, int level) override;
  FirewallFacts Firewall() override;
  void SetPendingIntrusionSwitch(bool on) override;
  DiagnosisResultsStore& DiagnosisResults() override { return *diagnosisResults_; }
  void RequestDiagnosis(bool delayed) override;
  std::uint32_t BlockedPrograms() override;
  void ShowBlockedPrograms() override;
  std::uint32_t ProductItem(std::uint32_t id) override;
  std::string ProductText(std::uint32_t id) override;
  bool MemoryForProtections() override;
  bool AdministratorToInstall() override;
  bool RunProductProgram(const char* program, const std::vector<std::string>& arguments) override;
  QPixmap BrandingBitmap(int id) override;
  void OpenServicePage(const char* serviceKey) override;
  QString ServicePageAddress(const char* serviceKey, const std::string& extraParameters) override;
  void OpenMailOrWebAddress(const QString& address) override;
  void OpenMailTo(const std::string& mailto) override;
  void RunUpdate(int previousPage) override;
  void RunUpdateUnlessRunning() override;
  UpdateEngine::RunOutcome LastUpdateOutcome() override;
  UpdateEngine::SignatureFigures SignatureData() override;
  std::string ProgramVersion() override;
  std::string HelpVersion() override;
  std::int32_t UpdateFailureText(std::int32_t code, std::string& message, std::string& address) override;
  void ProxyChanged() override;
  void RunVulnerabilityTool() override;
  bool LastMonthTotals(BlockedThreatTotals& totals) override;
  bool ReadTotals(BlockedThreatTotals& totals, CounterPeriod period, const QDate& from, const QDate& to) override;
  std::optional<CounterFileDays> RecordedDays() override;
  QDate Today() override;
  ReportController& Report() override { return *report_; }
  int CheckFile(const std::string& path, std::string& threatName) override;
  bool ChooseFiles(std::vector<std::string>& paths) override;
  std::optional<std::string> ChooseFile() override;
  bool ChooseElements(std::vector<std::string>& paths) override;
  void AllowLibraryDialogs(bool allowed) override;
  void MarkSuspicious(const std::array<std::uint8_t, 16>& identifier, std::uint32_t status) override;
  std::vector<SRenombrado> ReadSubmissionSource(int source, bool showAll) override;
  void RecordSent(const std::vector<SRenombrado>& items) override;
  bool SupportAddressFixed() override;
  std::string DefaultSenderAddress() override;
  std::string DefaultSupportAddress() override;
  std::string LegalAddress() override;
  void ShowBulletins() override;
  std::string CoreLibraryFolder() override;
  std::string BrowserWatchList() override;

 signals:
  // A diagnosis was published (command 1001/0): the status page shows it.
  void DiagnosisPublished();
  // A suspicious-program count ended: pages with the blocked-programs link show it.
  void BlockedProgramsCounted();
  // The store was read again after another program changed it (command 1006/2).
  void ConfigurationReloaded();
  // Another component switched the stored setting (group, value) off: the store took it.
  void SettingSwitchedOff(std::uint32_t group, std::uint32_t value);

 private:
  bool GatherDiagnosis(DiagnosisContext& context);
  bool StartMonitorWhenOn(bool on);
  void SwitchedOff(const ConfigKey& key);
  void ReleaseMonitorLink();

  const ConsoleContext& context_;
  std::string installDir_;
  std::string productFolder_;  // branding text 4: the per-user folder's name
  bool destroying_ = false;
  std::uint64_t windowHandle_ = 0;
  QString windowTitle_;
  std::map<Owned, std::function<void()>> releaseHooks_;

  std::unique_ptr<DiagnosisResultsStore> diagnosisResults_;
  std::unique_ptr<MonitorLink> monitor_;
  std::unique_ptr<FirewallState> firewall_;
  std::unique_ptr<TThreadAutodiagnostico> diagnosisThread_;
  std::shared_future<void> firstDiagnosis_;  // the construction's run (StartBackgroundWork)
  SuspiciousProgramCount* suspiciousCount_ = nullptr;
  std::function<void(bool)> diagnosisRequestObserver_;
  QTimer* countTimer_ = nullptr;
  void* updateEngine_ = nullptr;
  void* analysisObject_ = nullptr;
  ReportController* report_ = nullptr;
  std::unique_ptr<SubmissionObjects> submission_;
  std::unique_ptr<UpdateRunner> updateRunner_;
  mutable std::mutex productInfoLock_;
  std::unique_ptr<ProductInfoRecord> productInfo_;
};
