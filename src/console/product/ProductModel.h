// What a page may ask of the product: the resident monitor and the switch operations, the
// firewall, the self-diagnosis results, the suspicious-program count, updates, the report,
// submissions, the counters and the product's programs, libraries and addresses. The console's
// product object (TConsoleProduct) is the one implementation; pages reach it through their page
// services and never through the main window. A new product operation is one method here.
#pragma once

#include "submission/SubmissionFiles.h"
#include "tools/Counters.h"
#include "updates/UpdateEngine.h"

#include <QDate>
#include <QPixmap>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class DiagnosisResultsStore;
class ReportController;
class TFModifConfigIE;

// What the product knows of the firewall when a page asks.
struct FirewallFacts {
  bool present = false;
  bool bound = false;
  bool error = false;
  bool rulesFile = false;
  bool intrusionSwitch = false;
  bool pendingIntrusionSwitch = false;
};

// Sources of the renamed-file dialog.
enum SubmissionSource : int { kSourceScanReport = 1, kSourceSuspiciousPrograms = 2, kSourceBufferOverflows = 8 };
inline constexpr int kAllSubmissionSources = kSourceScanReport | kSourceSuspiciousPrograms | kSourceBufferOverflows;

class ProductModel {
 public:
  virtual ~ProductModel() = default;

  // ---- Resident monitor and switch operations: store, save, then the monitor told (or
  // started when a protection is switched on without one). ----
  virtual bool MonitorRunning() = 0;  // at the last look
  virtual void StartMonitor() = 0;    // then looked for again
  virtual void PostMonitorCommand(std::uint32_t code, std::uint32_t argument) = 0;
  virtual void PostMonitorMessage(std::uint32_t message, std::uint32_t wParam = 0, std::uint32_t lParam = 0) = 0;
  virtual void SwitchResidentProtection(bool on) = 0;
  virtual void SwitchTechnologies(bool on) = 0;
  virtual void SwitchUnsafeInternetOn() = 0;
  virtual void SwitchIntrusionProtection() = 0;  // takes the pending intrusion switch
  virtual void SwitchNetworkVirusProtection(bool on) = 0;
  virtual void SwitchIntrusionAndNetworkOn() = 0;
  virtual void ApplySelfDiagnosisSettings(bool showAlways, int level) = 0;

  // ---- Firewall ----
  virtual FirewallFacts Firewall() = 0;
  virtual void SetPendingIntrusionSwitch(bool on) = 0;

  // ---- Self-diagnosis: the results of the last run (read under their lock), and a new run.
  virtual DiagnosisResultsStore& DiagnosisResults() = 0;
  virtual void RequestDiagnosis(bool delayed) = 0;

  // ---- Programs the resident protection blocked as suspicious ----
  virtual std::uint32_t BlockedPrograms() = 0;
  virtual void ShowBlockedPrograms() = 0;  // the alert-window library's list

  // ---- Product information, checks and programs ----
  virtual std::uint32_t ProductItem(std::uint32_t id) = 0;
  virtual std::string ProductText(std::uint32_t id) = 0;
  virtual bool MemoryForProtections() = 0;    // with its message when there is not enough
  virtual bool AdministratorToInstall() = 0;  // with its message when refused
  virtual bool RunProductProgram(const char* program, const std::vector<std::string>& arguments) = 0;
  virtual QPixmap BrandingBitmap(int id) = 0;  // null when the branding library has none

  // ---- Addresses of the maker's service and the desktop's openers ----
  virtual void OpenServicePage(const char* serviceKey) = 0;
  virtual QString ServicePageAddress(const char* serviceKey, const std::string& extraParameters) = 0;
  // A mail address when it holds "@", else a web page.
  virtual void OpenMailOrWebAddress(const QString& address) = 0;
  virtual void OpenMailTo(const std::string& mailto) = 0;

  // ---- Updates ----
  virtual void RunUpdate(int previousPage) = 0;  // the result page returns to previousPage
  virtual void RunUpdateUnlessRunning() = 0;     // only a box while an automatic one runs
  virtual UpdateEngine::RunOutcome LastUpdateOutcome() = 0;
  virtual UpdateEngine::SignatureFigures SignatureData() = 0;
  virtual std::string ProgramVersion() = 0;
  virtual std::string HelpVersion() = 0;
  // The engine's HTML message and address for a classified code; 2: show the address.
  virtual std::int32_t UpdateFailureText(std::int32_t code, std::string& message, std::string& address) = 0;
  virtual void ProxyChanged() = 0;
  virtual void RunVulnerabilityTool() = 0;

  // ---- Counters of blocked threats ----
  // The current calendar month; false when the counters cannot be read.
  virtual bool LastMonthTotals(BlockedThreatTotals& totals) = 0;
  virtual bool ReadTotals(BlockedThreatTotals& totals, CounterPeriod period, const QDate& from, const QDate& to) = 0;
  virtual std::optional<CounterFileDays> RecordedDays() = 0;
  virtual QDate Today() = 0;

  // ---- Report ----
  virtual ReportController& Report() = 0;

  // ---- Submissions and support ----
  // The scan library's verdict on a file (ZIRSCAN_CHECK_*), the virus name for an infected one.
  virtual int CheckFile(const std::string& path, std::string& threatName) = 0;
  // The scan library's choosers; false or nothing when the user chose nothing.
  virtual bool ChooseFiles(std::vector<std::string>& paths) = 0;
  virtual std::optional<std::string> ChooseFile() = 0;
  // The exclusion pages' chooser of files and folders.
  virtual bool ChooseElements(std::vector<std::string>& paths) = 0;
  // Keeps the scan library's own dialogs back while the store is built (false), then allows them.
  virtual void AllowLibraryDialogs(bool allowed) = 0;
  // Writes the status word of the resident protection's suspicious program `identifier`.
  virtual void MarkSuspicious(const std::array<std::uint8_t, 16>& identifier, std::uint32_t status) = 0;
  // The items of one source (a SubmissionSource); with showAll also those already sent.
  virtual std::vector<SRenombrado> ReadSubmissionSource(int source, bool showAll) = 0;
  // After a file submission was sent: the programs' time sent and the renamed files' list.
  virtual void RecordSent(const std::vector<SRenombrado>& items) = 0;
  // AVBase.ini names the technical-support address: the support page offers no country.
  virtual bool SupportAddressFixed() = 0;
  virtual std::string DefaultSenderAddress() = 0;   // from the mail programs; empty when none
  virtual std::string DefaultSupportAddress() = 0;  // from the product information
  virtual std::string LegalAddress() = 0;
  // The alert library's bulletins.
  virtual void ShowBulletins() = 0;

  // ---- Browser settings recovery ----
  virtual std::string CoreLibraryFolder() = 0;  // with the trailing separator
  virtual std::string BrowserWatchList() = 0;   // "UrlConfig.ini"
};
