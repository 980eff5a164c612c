// The signature-file update and settings, the store subsystem and the trace-clean subsystem's
// detection and cleaning are not part of this build: each call answers QSKAS_NOT_AVAILABLE, so
// owners leave the feature off. The trace-clean registry copies are in TraceClean.cpp.
#include "AnalysisSystem.h"

#include "platform/library.h"

namespace {

// Records QSKAS_NOT_AVAILABLE as the last error of a live handle and returns it for any handle,
// live or not.
int notAvailable(AS_HANDLE handle) {
  if (AnalysisSystem* system = systemOf(handle)) {
    std::lock_guard lock(system->lock);
    system->lastError = QSKAS_NOT_AVAILABLE;
  }
  return QSKAS_NOT_AVAILABLE;
}

}  // namespace

// The signature-file update and the configuration setters ignore all their other arguments.
ORVAN_EXPORT int MDFS_UpdateSignatureFile(AS_HANDLE h, int, const char*, const char*) { return notAvailable(h); }
ORVAN_EXPORT int MDFS_SetConfigInt(AS_HANDLE h, int, int) { return notAvailable(h); }
ORVAN_EXPORT int MDFS_SetConfigString(AS_HANDLE h, int, void*, unsigned) { return notAvailable(h); }
ORVAN_EXPORT int MAS_InitializeMalwareAdministrationSubsystem(AS_HANDLE h, const char*, unsigned long) {
  return notAvailable(h);
}
// Nothing is returned, but a live handle's last error still becomes QSKAS_NOT_AVAILABLE.
ORVAN_EXPORT void MAS_FreeMalwareAdministrationSubsystem(AS_HANDLE h) { notAvailable(h); }
// The output report is not written.
ORVAN_EXPORT int MAS_OpenReport(AS_HANDLE h, void*, int, MAS_REPORT* out) { return notAvailable(h); }
ORVAN_EXPORT int MAS_CloseReport(AS_HANDLE h, MAS_REPORT) { return notAvailable(h); }
ORVAN_EXPORT int MAS_AddToReport(AS_HANDLE h, MAS_REPORT, MAS_REPORT_ELEMENT*, MAS_PROGRESS, void*) {
  return notAvailable(h);
}
ORVAN_EXPORT int MAS_GetNextReportElementInfo(AS_HANDLE h, MAS_REPORT, MAS_REPORT_ELEMENT*) { return notAvailable(h); }
ORVAN_EXPORT int MAS_GetNextReportElement(AS_HANDLE h, MAS_REPORT, MAS_REPORT_ELEMENT*) { return notAvailable(h); }
// Does not read the handle's last error: any live handle gives QSKAS_NOT_AVAILABLE and any other
// handle gives QSKAS_ERR_INVALID_HANDLE.
ORVAN_EXPORT int MAS_GetLastError(AS_HANDLE h) { return systemOf(h) ? QSKAS_NOT_AVAILABLE : QSKAS_ERR_INVALID_HANDLE; }
// The detection and cleaning calls return without invoking the callback or filling the info.
ORVAN_EXPORT int SCS_DetectMalwareTrace(AS_HANDLE h, void*, _SCS_INFOMALWARE*) { return notAvailable(h); }
ORVAN_EXPORT int SCS_DetectSystemMalwareTraces(AS_HANDLE h, SCS_CALLBACK, void*) { return notAvailable(h); }
ORVAN_EXPORT int SCS_DetectProcessAndRegistryPaths(AS_HANDLE h, SCS_CALLBACK, void*) { return notAvailable(h); }
ORVAN_EXPORT int SCS_CompleteMalwareClean(AS_HANDLE h, void*, SCS_CALLBACK, void*) { return notAvailable(h); }
ORVAN_EXPORT int SCS_SetConfigInt(AS_HANDLE h, int, int) { return notAvailable(h); }
ORVAN_EXPORT int SCS_SetConfigString(AS_HANDLE h, int, const char*, int) { return notAvailable(h); }
ORVAN_EXPORT int SCS_UpdateSubsystem(AS_HANDLE h, const char*, int) { return notAvailable(h); }
ORVAN_EXPORT int SCS_RestoreRegistryInfo(AS_HANDLE h, _SCS_REGISTRY_INFO*, SCS_CALLBACK, void*) {
  return notAvailable(h);
}
// Nothing is scheduled for reboot, and the callback is not called.
ORVAN_EXPORT int SCS_SetOperationOnReboot(AS_HANDLE h, void*, SCS_CALLBACK, void*) { return notAvailable(h); }
