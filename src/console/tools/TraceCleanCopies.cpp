/*
 * Opens the core library's analysis system and then its trace-clean subsystem, and reads or stores
 * a browser setting's saved copy through them. The constructor stops at the first failing step,
 * and only a completed trace-clean start leaves traceClean_ set, which is what IsOpen tests.
 */
#include "tools/TraceCleanCopies.h"

#include "services/NucleoBindings.h"

TraceCleanCopies::TraceCleanCopies(const std::string& installFolder) {
  try {
    analysis_ = std::make_unique<NucleoMainDll>(installFolder.c_str());
  } catch (const BindingError&) {
    return;
  }
  handle_ = analysis_->AS_InitializeAnalysisSystem(0, nullptr, 0);
  if (!handle_) return;
  try {
    traceClean_ = std::make_unique<NucleoTraceCleanDll>(installFolder.c_str());
  } catch (const BindingError&) {
    return;
  }
  // A non-zero answer means the subsystem did not start. Dropping its binding keeps the object
  // closed, while the destructor still frees the analysis handle.
  if (traceClean_->SCS_InitializeTraceCleanSubsystem(handle_, nullptr, 0) != 0) traceClean_.reset();
}

TraceCleanCopies::~TraceCleanCopies() {
  // Teardown runs in reverse order: the subsystem is freed before the analysis system it was
  // started on.
  if (traceClean_) {
    if (handle_) traceClean_->SCS_FreeTraceCleanSubsystem(handle_);
    traceClean_.reset();
  }
  if (analysis_) {
    if (handle_) analysis_->AS_FreeAnalysisSystem(handle_);
    analysis_.reset();
  }
}

int TraceCleanCopies::Get(BrowserSettingEntry& entry) {
  if (!IsOpen()) return kClosed;
  _SCS_REGISTRY_INFO request{QSKAS_SCS_REGISTRY_KIND, entry.Data()};
  return traceClean_->SCS_GetRegistryInfo(handle_, &request);
}

int TraceCleanCopies::Store(BrowserSettingEntry& entry) {
  if (!IsOpen()) return kClosed;
  _SCS_REGISTRY_INFO request{QSKAS_SCS_REGISTRY_KIND, entry.Data()};
  return traceClean_->SCS_StoreRegistryInfo(handle_, &request);
}
