// The main window's objects of the scan-control library: the analysis object and the report
// object (kept by the report page's controller), made at construction, and the callbacks
// through which the library hands records over and asks for the window that owns its dialogs.
#include "app/Main.h"

#include "app/ConfigStore.h"
#include "report/ReportController.h"
#include "report/ScanControl.h"

namespace {

// The analysis object's records join the collected records of the main window.
void analysisRecord(const std::uint8_t* record, void* context) {
  auto* window = static_cast<TFormMain*>(context);
  if (!record || !window || window != FormMain()) return;
  if (ReportController* report = ReportController::Of(*window)) report->Events().Append(record);
}

// The library's dialogs belong to the main window for code 1 with the number 1080 only.
void* ownerWindow(std::int32_t code, std::int32_t* number, void* context) {
  auto* window = static_cast<TFormMain*>(context);
  if (window && window == FormMain() && code == 1 && number && *number == 1080) return window;
  return nullptr;
}

constexpr std::uint32_t kAnalysisConfigGroup = 0x1001, kAnalysisConfigValue = 5;

}  // namespace

void TFormMain::BuildScanObjects() {
  if (!ScanControl::Loaded()) ScanControl::Load(installDir_.empty() ? nullptr : installDir_.c_str());
  // The report object lives in the report page's controller so that the page finds it.
  ReportController& report = ReportController::For(*this, context_);
  SetReleaseHook(Owned::ReportObject, [&report] { report.ReleaseSource(); });
  SetReleaseHook(Owned::CollectedRecords, [&report] { report.Events().Clear(); });
  if (!ScanControl::Loaded()) return;
  analysisObject_ =
      ScanControl::CreateAnalysisObject(this, ConfigStore::DefaultHandle(),
                                        ConfigStore::GetDWORD(kAnalysisConfigGroup, kAnalysisConfigValue),
                                        &analysisRecord, &ownerWindow);
  SetReleaseHook(Owned::AnalysisObject, [this] { ScanControl::DestroyAnalysisObject(analysisObject_); });
}
