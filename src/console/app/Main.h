// TFormMain: the console's only top-level window and its hub. Banner, menu bar with the five
// area buttons and the help button, and the content panel in which the page host shows one
// page frame at a time. Pages never create one another and never include this header: they
// reach the console through the page services and its navigation entry points below.
#pragma once

#include "app/ConsoleContext.h"
#include "app/PageServices.h"
#include "app/PageTable.h"
#include "services/ProductInfo.h"
#include "updates/UpdateRunner.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class QLabel;
class QMenu;
class QAction;
class QTimer;
class TImageList;
class TViewImageFromIL;
class TWPopupButton;
class WindowEndpoint;
class MonitorLink;
class FirewallState;
class DiagnosisResultsStore;
class TThreadAutodiagnostico;
class SuspiciousProgramCount;
class TPageFrame;
class TPageHost;
class SettingsSession;
class WindowPageServices;
struct DiagnosisContext;

class TFormMain : public QWidget, public PageNavigation {
  Q_OBJECT
 public:
  static constexpr const char* kWindowClass = "TAgromenaguer";
  // The pictures the window draws at construction (its layout) and at its first show (the
  // status page), by resource and size, so that they can be drawn ahead (PrepareSvgPictures);
  // StartPictures is both.
  static QList<QPair<QString, QSize>> LayoutPictures();
  static QList<QPair<QString, QSize>> StartPagePictures();
  static QList<QPair<QString, QSize>> StartPictures();

  explicit TFormMain(ConsoleContext& context);
  ~TFormMain() override;

  // Start page chosen from the command line (1, 22, 28 or 19); shown at the first show.
  void SetStartPage(int page) { startPage_ = page; }
  bool StartFailed() const { return startFailed_; }

  // Navigation entry points (the page host does the work).
  bool ShowPage(int page, int areaPage = -1, int previousPage = -1) override;
  bool ShowStatusArea() override;
  bool ShowSettingsArea() override;
  bool ShowServicesArea() override;
  bool ShowToolsArea() override;
  bool ShowReportArea() override;
  bool ShowUpdateArea(int areaPage) override;
  bool GoToAreaPage() override;
  bool GoToPreviousPage() override;
  bool ShowAdminPage(int page) override;
  bool ShowUpdateSettings(int areaPage, bool showAdminMessage) override;
  bool ShowProxySettings(int areaPage, int previousPage, bool focus) override;
  int CurrentPage() const override;
  int PreviousPage() const override;
  int AreaPage() const override;
  AreaCode Area() const { return areaCode_; }

  // Report operations of the report page, performed by its controller when the page exists.
  void ReloadReport();
  void PrintReport();
  void ClearReport();

  // What pages are given, the settings state that outlives them, and the frames shown.
  PageServices& Services();
  SettingsSession& Session() { return *session_; }
  TPageHost& Pages() { return *pageHost_; }
  QWidget* PageFrame(int page) const;
  QWidget* ContentPanel() const { return panelRight_; }
  // Replaces a page's factory (pages under test, and pages built by later work).
  void SetPageFactory(int page, PageFactory factory);
  // After the page host has shown a page: buttons enabled, the page's area selected.
  void PageShown(int page);
  // The area buttons (disabled while a page's long task runs).
  void EnableAreaButtons(bool enabled);

  // Help.
  QMenu* HelpMenu() const { return helpMenu_; }
  QMenu* NewsMenu() const { return newsMenu_; }
  void OpenHelpMenu();

  TWPopupButton* AreaButton(AreaCode area) const;
  TWPopupButton* LastPressedButton() const { return lastPressed_; }
  TViewImageFromIL* HelpButton() const { return helpButton_; }

  // Objects that later parts of the console create during construction register how they
  // are released; destruction runs each at its place in the fixed order.
  enum class Owned {
    RenamedFiles, Cursors, AnalysisObject, ReportObject, UpdateEngine, SubmissionObject,
    DiagnosisThread, CountThread, CollectedRecords, FirewallBinding, StatisticsCounters,
  };
  void SetReleaseHook(Owned object, std::function<void()> release);

  // The named steps of destruction, in order, as they run (tests watch them).
  static void SetLifecycleObserver(std::function<void(const char* step)> observer);

  const ConsoleContext& Context() const { return context_; }

  // ---- Resident monitor, protections and self-diagnosis (MainMonitor.cpp) ----
  MonitorLink& Monitor() { return *monitor_; }
  FirewallState& Firewall() { return *firewall_; }
  DiagnosisResultsStore& ResultsStore() { return *diagnosisResults_; }
  void* UpdateEngineObject() const { return updateEngine_; }
  // The scan-control library's analysis object, made at construction (null without it).
  void* AnalysisObject() const { return analysisObject_; }
  // On-demand updates ("Run an update", "Run an update unless one is running").
  UpdateRunner& Updates() { return *updateRunner_; }

  // The product-information record, filled at construction and on command 1006/3. Read from
  // either thread through these.
  std::uint32_t ProductItem(std::uint32_t id) const;
  void SetProductInfo(const ProductInfoRecord& record);
  // At least one unknown-threat technology is installed (items 63, 64, 66, 68): requests of
  // the delayed rule are delayed.
  bool TechnologiesInstalled() const;

  // One complete self-diagnosis run; false when nothing was published.
  bool RunDiagnosis();
  // Returns once the construction's run is over: it goes on beside the building of the first
  // page, and the first show ends with it (tests that never show the window call this).
  void WaitForFirstDiagnosis();
  void RequestDiagnosis(bool delayed);
  // Sees every request as it is made (tests).
  void SetDiagnosisRequestObserver(std::function<void(bool delayed)> observer) {
    diagnosisRequestObserver_ = std::move(observer);
  }

  // A command of "_WM_ZIRCOMMAND_MSG_" and the monitor's private messages.
  void HandleCommand(std::uint32_t code, std::uint32_t argument);
  void HandleWindowMessage(std::uint32_t message, std::uint64_t wParam, std::uint64_t lParam);

  // Switch operations of the status and settings pages: store, save, then tell the monitor
  // (or start it when switching on without one).
  void SwitchResidentProtection(bool on);
  void SwitchIntrusionProtection();  // takes the pending intrusion switch
  void SwitchNetworkVirusProtection(bool on);
  void SwitchTechnologies(bool on);
  void SwitchUnsafeInternetOn();
  void SwitchIntrusionAndNetworkOn();
  void ApplySelfDiagnosisSettings(bool showAlways, int level);

  // Programs blocked as suspicious by the resident protection.
  void StartSuspiciousCount();
  std::uint32_t SuspiciousCount() const;
  bool SuspiciousCountRunning() const;
  // Replaces how a count is made (tests); by default the resident-protection library counts.
  void SetSuspiciousCountSource(std::function<std::uint32_t()> count);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildLayout();
  void ShowBrandingPictures();
  void BuildHelpMenu();
  void BuildCaption();
  void FirstShow();
  UpdateRunner::Hooks UpdateRunnerHooks();
  bool AreaEntry(bool shown);
  void PressButton(TWPopupButton* button);
  void ShowHelpForCurrentPage();
  void RefreshNewsMenu();
  void SettingSwitchedOff(std::uint32_t value);
  void Step(const char* name);
  void BringToFront();
  // Construction steps of the monitor link, the firewall, the diagnosis and the count.
  void BuildMonitorLink();
  void BuildScanObjects();
  void BuildSubmissionObjects();  // MainSubmission.cpp
  void CheckFirewallAtConstruction();
  void StartBackgroundWork();
  void FirstInstallTick();
  void ReleaseMonitorLink();
  bool GatherDiagnosis(DiagnosisContext& context);
  TPageFrame* CurrentFrame() const;
  bool StartMonitorWhenOn(bool on);

  ConsoleContext& context_;
  int startPage_ = Page::Status;
  bool startFailed_ = false;
  bool firstShowDone_ = false;

  std::unique_ptr<SettingsSession> session_;
  std::unique_ptr<WindowPageServices> services_;
  std::unique_ptr<TPageHost> pageHost_;
  AreaCode areaCode_ = AreaCode::None;
  std::map<Owned, std::function<void()>> releaseHooks_;
  void Release(Owned object, const char* step);

  // Layout.
  QWidget* panelBanner_ = nullptr;
  QLabel* imageLogo_ = nullptr;
  TViewImageFromIL* helpButton_ = nullptr;
  QWidget* menuBar_ = nullptr;
  QWidget* panelRight_ = nullptr;
  std::array<TWPopupButton*, 5> areaButtons_{};
  TWPopupButton* lastPressed_ = nullptr;
  std::unique_ptr<TImageList> areaPictures_;
  std::unique_ptr<TImageList> helpPictures_;
  QMenu* helpMenu_ = nullptr;
  QMenu* newsMenu_ = nullptr;
  QAction* helpAction_ = nullptr;
  QAction* newsAction_ = nullptr;
  QAction* aboutAction_ = nullptr;

  // Owned for the whole run.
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
  std::unique_ptr<UpdateRunner> updateRunner_;
  mutable std::mutex productInfoLock_;
  std::unique_ptr<ProductInfoRecord> productInfo_;
  bool destroying_ = false;
  std::string productFolder_;  // branding text 4: the per-user folder's name
  WindowEndpoint* endpoint_ = nullptr;
  QTimer* closeTimer_ = nullptr;
  QTimer* firstInstallTimer_ = nullptr;
  std::string installDir_;
  std::string zirconalIni_;
  std::string avbaseIni_;
  std::string newsPage_;
  std::string savedCurrentDir_;
};

// The one main window of the process, or nullptr.
TFormMain* FormMain();
