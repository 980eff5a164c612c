// One self-diagnosis run: the binding of "HealthChk.dll", the run itself, and RunDiagnosis,
// which publishes the results into the main window's store.
#pragma once

#include "status/DiagnosisResultsStore.h"
#include "status/DiagnosisRules.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace HealthChk {
// Loads the library from the install folder (with its separator) once for the console's
// life, resolves its eight entry points and initialises it. 0 when bound.
int Load(const std::string& installFolder);
void Unload();  // HChk_ReleaseApi, then unload
bool Loaded();
// HChk_DoDiagnostic; 0 while unbound. `lastError` gets HChk_GetLastError after a zero result
// (0 when the export is absent).
int32_t DoDiagnostic(const std::string& installFolder, DiagnosisRequest& request, uint32_t* lastError);
}  // namespace HealthChk

// "Global\" on Windows 2000 and later, nothing on older versions.
std::string globalObjectPrefix();
// True when the product is being initialised: the mutex "ZirconalInitializationControl"
// already existed.
bool productInitializationRunning();
// True when a complete scan is running: the mutex "ZirconalAnalysingAllPC" can be opened.
bool fullScanRunning();

// Reads the switches of the configuration store. `readDword(group, value)` is the store's
// GetDWORD (ConfigStore::GetDWORD), which takes the store's own lock on every call, so the
// diagnosis thread may read while the user-interface thread writes; each value is read whole.
// The binding must not be loaded or unloaded while the thread runs. `active` is the resident protection's state for
// this run, `intrusions` the main window's intrusion switch.
using ReadDword = std::function<uint32_t(uint32_t group, uint32_t value)>;
DiagnosisInputs readDiagnosisInputs(const ReadDword& readDword, bool active, bool intrusions);

struct DiagnosisContext {
  DiagnosisInputs inputs;
  DiagnosisFacts facts;
  std::string installFolder;           // with its separator
  std::filesystem::path userIni;       // per-user "Zirconal.ini"
  std::filesystem::path adAlertsFile;  // per-user "ADAlerts.dat"
};

// The results to publish, or nullopt when the previous ones must stay (the library was busy).
std::optional<DiagnosisResults> runTheDiagnosis(const DiagnosisContext& context);

// What RunDiagnosis needs from the main window.
struct DiagnosisHost {
  // Steps before the run: monitor presence, product initialisation, inputs, firewall check.
  // Fills the context; false aborts the run.
  std::function<bool(DiagnosisContext&)> gather;
  DiagnosisResultsStore* store = nullptr;
  // Called with the published results while the results mutex is held (firewall flags).
  std::function<void(const DiagnosisResults&)> published;
};

// One complete run; false when nothing was published.
bool RunDiagnosis(const DiagnosisHost& host);
