/*
 * Runs the self-diagnosis through a dynamically loaded health-check library and hands the results
 * to a store. The HealthChk functions load, bind, unload and call that library under one mutex
 * shared by both threads. RunDiagnosis drives a run: it gathers a context, and runTheDiagnosis
 * turns the stored settings into masks, prepares a request, calls the library and computes states
 * and a recommendation. RunDiagnosis then writes the results into the store while holding the
 * store's lock. The remaining free functions read settings into diagnosis inputs and test named
 * system mutexes to see whether initialization or a full scan is running.
 */
#include "status/SelfDiagnosis.h"
#include "product/ConfigKeys.h"

#include "platform/sync.h"
#include "platform/system.h"
#include "services/LibraryWrapper.h"
#include "services/ProductEnvironment.h"
#include "services/RegistryIni.h"
#include "status/AlertSuppression.h"

#include <mutex>

namespace {

LibraryWrapper gHealthChk("HealthChk.dll");
// Load, Unload and Loaded take this lock; DoDiagnostic calls through the bound pointers without
// it.
std::mutex gHealthChkLock;  // load and unload from either thread

HChk_InitApi_Fn pInitApi = nullptr;
HChk_ReleaseApi_Fn pReleaseApi = nullptr;
HChk_DoDiagnostic_Fn pDoDiagnostic = nullptr;
HChk_IsModuleRunning_Fn pIsModuleRunning = nullptr;
HChk_IsModuleActive_Fn pIsModuleActive = nullptr;
HChk_IsOrvSigFileOK_Fn pIsOrvSigFileOK = nullptr;
HChk_IsOrvSigActualized_Fn pIsOrvSigActualized = nullptr;
HChk_IsEngineOK_Fn pIsEngineOK = nullptr;
HChk_GetLastError_Fn pGetLastError = nullptr;

// Function pointers are bound once per process: the static flag makes every later call return at
// once. It is called only from Load, under gHealthChkLock.
void bindHealthChk() {
  static bool bound = false;
  if (bound) return;
  bound = true;
  gHealthChk.bind("HChk_InitApi", pInitApi);
  gHealthChk.bind("HChk_ReleaseApi", pReleaseApi);
  gHealthChk.bind("HChk_DoDiagnostic", pDoDiagnostic);
  gHealthChk.bind("HChk_IsModuleRunning", pIsModuleRunning);
  gHealthChk.bind("HChk_IsModuleActive", pIsModuleActive);
  gHealthChk.bind("HChk_IsOrvSigFileOK", pIsOrvSigFileOK);
  gHealthChk.bind("HChk_IsOrvSigActualized", pIsOrvSigActualized);
  gHealthChk.bind("HChk_IsEngineOK", pIsEngineOK);
  // HChk_GetLastError is the only binding passed false as an extra argument.
  gHealthChk.bind("HChk_GetLastError", pGetLastError, false);
}

}  // namespace

namespace HealthChk {

int Load(const std::string& installFolder) {
  std::lock_guard<std::mutex> guard(gHealthChkLock);
  bindHealthChk();
  LibraryWrapper::Options options;
  // The wrapper's open step calls HChk_InitApi, and its close step calls HChk_ReleaseApi.
  options.open = [] { return pInitApi() != 0; };
  options.close = [] { pReleaseApi(); };
  return gHealthChk.load(installFolder.c_str(), options);
}

void Unload() {
  std::lock_guard<std::mutex> guard(gHealthChkLock);
  gHealthChk.unload();
}

bool Loaded() {
  std::lock_guard<std::mutex> guard(gHealthChkLock);
  return gHealthChk.loaded();
}

int32_t DoDiagnostic(const std::string& installFolder, DiagnosisRequest& request, uint32_t* lastError) {
  const int32_t answered =
      gHealthChk.call(int32_t{0}, pDoDiagnostic, installFolder.c_str(), request.data(), uint32_t{0}, uint32_t{0});
  // The library's last error is fetched only when the run answered 0; a nonzero answer reports 0.
  if (lastError) *lastError = answered ? 0 : gHealthChk.call(uint32_t{0}, pGetLastError);
  return answered;
}

}  // namespace HealthChk

std::string globalObjectPrefix() {
  const platform::OsVersion os = platform::osVersion();
  // On the platform id and major version tested here, the "Global\\" prefix puts the named mutexes
  // in the global namespace; otherwise names are used unprefixed.
  return os.platformId == 2 && os.major >= 5 ? "Global\\" : "";
}

bool productInitializationRunning() {
  bool existed = false;
  // The mutex is created only to learn whether it already existed. It is closed straight away, so
  // a true result means another holder keeps it alive.
  platform::Mutex probe =
      platform::createMutex(globalObjectPrefix() + "ZirconalInitializationControl", false, false, &existed);
  probe.close();
  return existed;
}

bool fullScanRunning() {
  platform::Mutex scan = platform::openMutex(globalObjectPrefix() + "ZirconalAnalysingAllPC");
  // The scan mutex is only opened, never created, so a valid handle means a full scan holds it.
  return scan.valid();
}

DiagnosisInputs readDiagnosisInputs(const ReadDword& read, bool active, bool intrusions) {
  using namespace config_keys;
  const auto on = [&](const ConfigKey& key) { return read(key.group, key.value) != 0; };
  DiagnosisInputs in;
  in.residentActive = active;
  in.dialers = on(kResidentDialers);
  // Anti-dialer, script execution, dangerous attachments and instant messaging count only while
  // the resident protection is active. Attachments also need all three attachment settings
  // non-zero.
  in.antiDialer = on(kAntiDialerOn) && active;
  in.mailOption = on(kMailOption);
  in.jokes = on(kResidentJokes);
  in.hackingTools = on(kResidentHackingTools);
  in.technology1 = on(kTechnology1On);
  in.networkVirus = on(kNetworkVirusOn);
  in.technology3 = on(kTechnology3On);
  in.technology4 = on(kTechnology4On);
  in.spyware = on(kResidentSpyware);
  in.scriptExecution = on(kScriptExecutionOn) && active;
  in.intrusions = intrusions;
  in.dangerousAttachments = on(kMailAttachments1) && on(kMailAttachments2) && on(kMailAttachments3) && active;
  in.unsafeInternet = on(kUnsafeInternetOn);
  in.instantMessaging = on(kInstantMessagingOn) && active;
  in.automaticUpdates = on(kAutomaticUpdates);
  return in;
}

std::optional<DiagnosisResults> runTheDiagnosis(const DiagnosisContext& c) {
  const DiagnosisMasks masks = computeMasks(c.inputs, c.facts);
  DiagnosisRequest request;
  DiagnosisResults results;
  prepareRun(c.inputs, c.facts, masks, request, results);

  // When Load returns nonzero, the results as prepareRun filled them are returned without a
  // library call.
  if (HealthChk::Load(c.installFolder) != 0) return results;

  uint32_t lastError = 0;
  if (HealthChk::DoDiagnostic(c.installFolder, request, &lastError) == 0) {
    // A busy library gives no results, so the store keeps its previous copy. Any other failure
    // marks the results as uninstalled and still returns them.
    if (lastError == HCHK_ERROR_BUSY) return std::nullopt;
    markUninstalled(c.facts, results);
    return results;
  }
  const uint32_t problem = computeStates(c.inputs, c.facts, masks, request, results);
  results.setU32(HCHK_RES_RECOMMENDATION, recommendationFor(problem, results, masks, c.facts));
  // Alert keys are touched only with a user ini file; ad alerts are migrated first, and only when
  // their file is named.
  if (!c.userIni.empty()) {
    if (!c.adAlertsFile.empty()) migrateAdAlerts(c.adAlertsFile, c.userIni);
    clearHealedAlertKeys(c.userIni, results);
  }
  return results;
}

bool RunDiagnosis(const DiagnosisHost& host) {
  // Each failure returns false before the store is touched: no store, a gather that fails, a busy
  // library or a store lock that is not obtained.
  if (!host.store) return false;
  DiagnosisContext context;
  if (host.gather && !host.gather(context)) return false;
  const std::optional<DiagnosisResults> results = runTheDiagnosis(context);
  if (!results) return false;
  if (!host.store->lock()) return false;
  host.store->setLocked(*results);
  // The published callback runs while the store is still locked, so it sees exactly the results
  // just stored.
  if (host.published) host.published(*results);
  host.store->unlock();
  return true;
}
