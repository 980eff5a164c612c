// A product for pages shown without the console's product object (page tests and demos).
// Every operation that changes something is recorded as a line, its name and arguments
// ("SwitchTechnologies 1", "PostMonitorCommand 1002 14"), then runs the function of the same
// name in camelCase when one is set; every question is answered by its function, whose default
// gives what a product without components would (nothing running, no counts, empty texts).
#pragma once

#include "product/ProductModel.h"

#include <QString>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// Each override that changes something records its line through Act before calling its hook, so
// the call list keeps the order of requests even when no hook is set. Question overrides only call
// their answer function and record nothing. RunProductProgram is the exception: it records and
// also answers.
class RecordingProduct : public ProductModel {
 public:
  // Lines go to `calls` (a page-services record, say) or to the product's own.
  explicit RecordingProduct(std::vector<std::string>* calls = nullptr) : calls_(calls ? calls : &ownCalls_) {}

  // Returns the vector that lines go to: the one given at construction, or the product's own when
  // none was given.
  std::vector<std::string>& Calls() { return *calls_; }

  // ---- Answers and effects; set what a test needs ----
  std::function<bool()> monitorRunning = [] { return false; };
  // Effect hooks start empty; with an empty hook the call is only a recorded line.
  std::function<void()> startMonitor;
  std::function<void(std::uint32_t, std::uint32_t)> postMonitorCommand;
  std::function<void(std::uint32_t, std::uint32_t, std::uint32_t)> postMonitorMessage;
  std::function<void(bool)> switchResidentProtection;
  std::function<void(bool)> switchTechnologies;
  std::function<void()> switchUnsafeInternetOn;
  std::function<void()> switchIntrusionProtection;
  std::function<void(bool)> switchNetworkVirusProtection;
  std::function<void()> switchIntrusionAndNetworkOn;
  std::function<void(bool, int)> applySelfDiagnosisSettings;
  // Answer functions start set, so every question has an answer without setup. Replacing one with
  // an empty std::function makes its call throw std::bad_function_call.
  std::function<FirewallFacts()> firewall = [] { return FirewallFacts{}; };
  std::function<void(bool)> setPendingIntrusionSwitch;
  // Left null, DiagnosisResults throws std::logic_error instead of returning a reference.
  DiagnosisResultsStore* diagnosisResults = nullptr;
  std::function<void(bool)> requestDiagnosis;
  // Counts and product items answer 0 and product texts answer empty by default, for any id.
  std::function<std::uint32_t()> blockedPrograms = [] { return 0u; };
  std::function<void()> showBlockedPrograms;
  std::function<std::uint32_t(std::uint32_t)> productItem = [](std::uint32_t) { return 0u; };
  std::function<std::string(std::uint32_t)> productText = [](std::uint32_t) { return std::string(); };
  // These two answer true by default, as does runProductProgram.
  std::function<bool()> memoryForProtections = [] { return true; };
  std::function<bool()> administratorToInstall = [] { return true; };
  std::function<bool(const char*, const std::vector<std::string>&)> runProductProgram =
      [](const char*, const std::vector<std::string>&) { return true; };
  std::function<QPixmap(int)> brandingBitmap = [](int) { return QPixmap(); };
  std::function<void(const char*)> openServicePage;
  // The service address defaults to an empty QString for every key and extra parameters.
  std::function<QString(const char*, const std::string&)> servicePageAddress = [](const char*, const std::string&) {
    return QString();
  };
  std::function<void(const QString&)> openMailOrWebAddress;
  std::function<void(const std::string&)> openMailTo;
  std::function<void(int)> runUpdate;
  std::function<void()> runUpdateUnlessRunning;
  std::function<UpdateEngine::RunOutcome()> lastUpdateOutcome = [] { return UpdateEngine::RunOutcome{}; };
  std::function<UpdateEngine::SignatureFigures()> signatureData = [] { return UpdateEngine::SignatureFigures{}; };
  std::function<std::string()> programVersion = [] { return std::string(); };
  std::function<std::string()> helpVersion = [] { return std::string(); };
  // The default returns 0 and leaves both output strings untouched.
  std::function<std::int32_t(std::int32_t, std::string&, std::string&)> updateFailureText =
      [](std::int32_t, std::string&, std::string&) { return 0; };
  std::function<void()> proxyChanged;
  std::function<void()> runVulnerabilityTool;
  // The default clears the totals and returns false, so no left-over numbers survive a default
  // answer.
  std::function<bool(BlockedThreatTotals&)> lastMonthTotals = [](BlockedThreatTotals& totals) {
    totals = {};
    return false;
  };
  std::function<bool(BlockedThreatTotals&, CounterPeriod, const QDate&, const QDate&)> readTotals =
      [](BlockedThreatTotals& totals, CounterPeriod, const QDate&, const QDate&) {
        totals = {};
        return false;
      };
  std::function<std::optional<CounterFileDays>()> recordedDays = [] { return std::optional<CounterFileDays>(); };
  // This is the only default that depends on the clock; setting it makes date results repeatable.
  std::function<QDate()> today = [] { return QDate::currentDate(); };
  // Left null, Report throws std::logic_error, which also stops the report page's factory.
  ReportController* report = nullptr;
  // The default returns 0 and leaves threatName as it was.
  std::function<int(const std::string&, std::string&)> checkFile = [](const std::string&, std::string&) { return 0; };
  // The pickers answer as if nothing was chosen: false or nullopt, with the path lists untouched.
  std::function<bool(std::vector<std::string>&)> chooseFiles = [](std::vector<std::string>&) { return false; };
  std::function<std::optional<std::string>()> chooseFile = [] { return std::optional<std::string>(); };
  std::function<bool(std::vector<std::string>&)> chooseElements = [](std::vector<std::string>&) { return false; };
  std::function<void(bool)> allowLibraryDialogs;
  std::function<void(const std::array<std::uint8_t, 16>&, std::uint32_t)> markSuspicious;
  // The default returns an empty list for any source and showAll value.
  std::function<std::vector<SRenombrado>(int, bool)> readSubmissionSource = [](int, bool) {
    return std::vector<SRenombrado>();
  };
  std::function<void(const std::vector<SRenombrado>&)> recordSent;
  // Support and sender questions answer false or an empty string by default.
  std::function<bool()> supportAddressFixed = [] { return false; };
  std::function<std::string()> defaultSenderAddress = [] { return std::string(); };
  std::function<std::string()> defaultSupportAddress = [] { return std::string(); };
  std::function<std::string()> legalAddress = [] { return std::string(); };
  std::function<void()> showBulletins;
  std::function<std::string()> coreLibraryFolder = [] { return std::string(); };
  std::function<std::string()> browserWatchList = [] { return std::string(); };

  // ---- ProductModel ----
  bool MonitorRunning() override { return monitorRunning(); }
  void StartMonitor() override { Act("StartMonitor", startMonitor); }
  // Codes are written in decimal: code 7 with argument 0 records "PostMonitorCommand 7 0".
  void PostMonitorCommand(std::uint32_t code, std::uint32_t argument) override {
    Act("PostMonitorCommand " + Text(code) + " " + Text(argument), postMonitorCommand, code, argument);
  }
  void PostMonitorMessage(std::uint32_t message, std::uint32_t wParam, std::uint32_t lParam) override {
    Act("PostMonitorMessage " + Text(message) + " " + Text(wParam) + " " + Text(lParam), postMonitorMessage, message,
        wParam, lParam);
  }
  void SwitchResidentProtection(bool on) override {
    Act("SwitchResidentProtection " + Text(on), switchResidentProtection, on);
  }
  void SwitchTechnologies(bool on) override { Act("SwitchTechnologies " + Text(on), switchTechnologies, on); }
  void SwitchUnsafeInternetOn() override { Act("SwitchUnsafeInternetOn", switchUnsafeInternetOn); }
  void SwitchIntrusionProtection() override { Act("SwitchIntrusionProtection", switchIntrusionProtection); }
  void SwitchNetworkVirusProtection(bool on) override {
    Act("SwitchNetworkVirusProtection " + Text(on), switchNetworkVirusProtection, on);
  }
  void SwitchIntrusionAndNetworkOn() override { Act("SwitchIntrusionAndNetworkOn", switchIntrusionAndNetworkOn); }
  // level is an int and goes through std::to_string, because Text has only bool and std::uint32_t
  // overloads and an int argument would match both ambiguously. A level of -1 records "-1".
  void ApplySelfDiagnosisSettings(bool showAlways, int level) override {
    Act("ApplySelfDiagnosisSettings " + Text(showAlways) + " " + std::to_string(level), applySelfDiagnosisSettings,
        showAlways, level);
  }
  FirewallFacts Firewall() override { return firewall(); }
  void SetPendingIntrusionSwitch(bool on) override {
    Act("SetPendingIntrusionSwitch " + Text(on), setPendingIntrusionSwitch, on);
  }
  DiagnosisResultsStore& DiagnosisResults() override {
    if (!diagnosisResults) throw std::logic_error("the recording product has no diagnosis results");
    return *diagnosisResults;
  }
  void RequestDiagnosis(bool delayed) override { Act("RequestDiagnosis " + Text(delayed), requestDiagnosis, delayed); }
  std::uint32_t BlockedPrograms() override { return blockedPrograms(); }
  void ShowBlockedPrograms() override { Act("ShowBlockedPrograms", showBlockedPrograms); }
  std::uint32_t ProductItem(std::uint32_t id) override { return productItem(id); }
  std::string ProductText(std::uint32_t id) override { return productText(id); }
  bool MemoryForProtections() override { return memoryForProtections(); }
  bool AdministratorToInstall() override { return administratorToInstall(); }
  // The line is recorded before the answer runs. Each argument follows the program name after one
  // space, so program "p" with arguments "a" and "b" records "RunProductProgram p a b". With no
  // arguments, only the name is recorded.
  bool RunProductProgram(const char* program, const std::vector<std::string>& arguments) override {
    std::string line = std::string("RunProductProgram ") + program;
    for (const std::string& argument : arguments) line += " " + argument;
    Record(line);
    return runProductProgram(program, arguments);
  }
  QPixmap BrandingBitmap(int id) override { return brandingBitmap(id); }
  void OpenServicePage(const char* serviceKey) override {
    Act(std::string("OpenServicePage ") + serviceKey, openServicePage, serviceKey);
  }
  QString ServicePageAddress(const char* serviceKey, const std::string& extraParameters) override {
    return servicePageAddress(serviceKey, extraParameters);
  }
  void OpenMailOrWebAddress(const QString& address) override {
    // The line holds the address's std::string conversion, while the hook gets the QString itself.
    Act("OpenMailOrWebAddress " + address.toStdString(), openMailOrWebAddress, address);
  }
  void OpenMailTo(const std::string& mailto) override { Act("OpenMailTo " + mailto, openMailTo, mailto); }
  // previousPage is an int, so it uses std::to_string for the same overload reason as level.
  void RunUpdate(int previousPage) override {
    Act("RunUpdate " + std::to_string(previousPage), runUpdate, previousPage);
  }
  void RunUpdateUnlessRunning() override { Act("RunUpdateUnlessRunning", runUpdateUnlessRunning); }
  UpdateEngine::RunOutcome LastUpdateOutcome() override { return lastUpdateOutcome(); }
  UpdateEngine::SignatureFigures SignatureData() override { return signatureData(); }
  std::string ProgramVersion() override { return programVersion(); }
  std::string HelpVersion() override { return helpVersion(); }
  // The output strings are passed by reference so the answer function can fill them.
  std::int32_t UpdateFailureText(std::int32_t code, std::string& message, std::string& address) override {
    return updateFailureText(code, message, address);
  }
  void ProxyChanged() override { Act("ProxyChanged", proxyChanged); }
  void RunVulnerabilityTool() override { Act("RunVulnerabilityTool", runVulnerabilityTool); }
  bool LastMonthTotals(BlockedThreatTotals& totals) override { return lastMonthTotals(totals); }
  // The period and both dates reach readTotals unchanged.
  bool ReadTotals(BlockedThreatTotals& totals, CounterPeriod period, const QDate& from, const QDate& to) override {
    return readTotals(totals, period, from, to);
  }
  std::optional<CounterFileDays> RecordedDays() override { return recordedDays(); }
  QDate Today() override { return today(); }
  ReportController& Report() override {
    if (!report) throw std::logic_error("the recording product has no report controller");
    return *report;
  }
  int CheckFile(const std::string& path, std::string& threatName) override { return checkFile(path, threatName); }
  bool ChooseFiles(std::vector<std::string>& paths) override { return chooseFiles(paths); }
  std::optional<std::string> ChooseFile() override { return chooseFile(); }
  bool ChooseElements(std::vector<std::string>& paths) override { return chooseElements(paths); }
  void AllowLibraryDialogs(bool allowed) override {
    Act("AllowLibraryDialogs " + Text(allowed), allowLibraryDialogs, allowed);
  }
  // Only the status is recorded; the 16-byte identifier reaches the hook but not the line.
  void MarkSuspicious(const std::array<std::uint8_t, 16>& identifier, std::uint32_t status) override {
    Act("MarkSuspicious " + Text(status), markSuspicious, identifier, status);
  }
  std::vector<SRenombrado> ReadSubmissionSource(int source, bool showAll) override {
    return readSubmissionSource(source, showAll);
  }
  // Records the number of items, not their content: two items record "RecordSent 2".
  void RecordSent(const std::vector<SRenombrado>& items) override {
    Act("RecordSent " + std::to_string(items.size()), recordSent, items);
  }
  bool SupportAddressFixed() override { return supportAddressFixed(); }
  std::string DefaultSenderAddress() override { return defaultSenderAddress(); }
  std::string DefaultSupportAddress() override { return defaultSupportAddress(); }
  std::string LegalAddress() override { return legalAddress(); }
  void ShowBulletins() override { Act("ShowBulletins", showBulletins); }
  std::string CoreLibraryFolder() override { return coreLibraryFolder(); }
  std::string BrowserWatchList() override { return browserWatchList(); }

 private:
  // A bool is written as 1 or 0, so SwitchResidentProtection(false) records
  // "SwitchResidentProtection 0".
  static std::string Text(bool value) { return value ? "1" : "0"; }
  // Codes and counts are written as decimal text.
  static std::string Text(std::uint32_t value) { return std::to_string(value); }
  // Appends to whichever vector calls_ points at.
  void Record(std::string line) { calls_->push_back(std::move(line)); }
  template <typename Function, typename... Arguments>
  void Act(std::string line, const Function& function, Arguments&&... arguments) {
    Record(std::move(line));
    if (function) function(std::forward<Arguments>(arguments)...);
  }

  std::vector<std::string> ownCalls_;
  // Points at ownCalls_ or at the caller's vector; the caller's vector must outlive the product.
  std::vector<std::string>* calls_;
};
