#include "status/SelfDiagnosis.h"

#include "services/LibraryWrapper.h"
#include "services/ProductEnvironment.h"
#include "services/RegistryIni.h"
#include "platform/sync.h"
#include "platform/system.h"
#include "status/AlertSuppression.h"

#include <mutex>

namespace {

LibraryWrapper gHealthChk("HealthChk.dll");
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
  gHealthChk.bind("HChk_GetLastError", pGetLastError, false);
}

}  // namespace

namespace HealthChk {

int Load(const std::string& installFolder) {
  std::lock_guard<std::mutex> guard(gHealthChkLock);
  bindHealthChk();
  LibraryWrapper::Options options;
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
  const int32_t answered = gHealthChk.call(int32_t{0}, pDoDiagnostic, installFolder.c_str(), request.data(),
                                           uint32_t{0}, uint32_t{0});
  if (lastError) *lastError = answered ? 0 : gHealthChk.call(uint32_t{0}, pGetLastError);
  return answered;
}

}  // namespace HealthChk

std::string globalObjectPrefix() {
  const platform::OsVersion os = platform::osVersion();
  return os.platformId == 2 && os.major >= 5 ? "Global\\" : "";
}

bool productInitializationRunning() {
  bool existed = false;
  platform::Mutex probe = platform::createMutex(globalObjectPrefix() + "ZirconalInitializationControl",
                                                false, false, &existed);
  probe.close();
  return existed;
}

bool fullScanRunning() {
  platform::Mutex scan = platform::openMutex(globalObjectPrefix() + "ZirconalAnalysingAllPC");
  return scan.valid();
}

DiagnosisInputs readDiagnosisInputs(const ReadDword& read, bool active, bool intrusions) {
  const auto on = [&](uint32_t group, uint32_t value) { return read(group, value) != 0; };
  DiagnosisInputs in;
  in.residentActive = active;
  in.dialers = on(0x2001, 15);
  in.antiDialer = on(0x2008, 0xC0001) && active;
  in.mailOption = on(0x2002, 17);
  in.jokes = on(0x2001, 16);
  in.hackingTools = on(0x2001, 14);
  in.technology1 = on(0x2003, 0x70001);
  in.networkVirus = on(0x2004, 0x80001);
  in.technology3 = on(0x2005, 0x90001);
  in.technology4 = on(0x2007, 0xB0001);
  in.spyware = on(0x2001, 18);
  in.scriptExecution = on(0x2009, 0xD0001) && active;
  in.intrusions = intrusions;
  in.dangerousAttachments = on(0x2002, 0x60005) && on(0x2002, 0x60008) && on(0x2002, 0x6000A) && active;
  in.unsafeInternet = on(0x200A, 0xE0001);
  in.instantMessaging = on(0x200B, 0xF0001) && active;
  in.automaticUpdates = on(1, 0x40004);
  return in;
}

std::optional<DiagnosisResults> runTheDiagnosis(const DiagnosisContext& c) {
  const DiagnosisMasks masks = computeMasks(c.inputs, c.facts);
  DiagnosisRequest request;
  DiagnosisResults results;
  prepareRun(c.inputs, c.facts, masks, request, results);

  if (HealthChk::Load(c.installFolder) != 0) return results;

  uint32_t lastError = 0;
  if (HealthChk::DoDiagnostic(c.installFolder, request, &lastError) == 0) {
    if (lastError == HCHK_ERROR_BUSY) return std::nullopt;
    markUninstalled(c.facts, results);
    return results;
  }
  const uint32_t problem = computeStates(c.inputs, c.facts, masks, request, results);
  results.setU32(HCHK_RES_RECOMMENDATION, recommendationFor(problem, results, masks, c.facts));
  if (!c.userIni.empty()) {
    if (!c.adAlertsFile.empty()) migrateAdAlerts(c.adAlertsFile, c.userIni);
    clearHealedAlertKeys(c.userIni, results);
  }
  return results;
}

bool RunDiagnosis(const DiagnosisHost& host) {
  if (!host.store) return false;
  DiagnosisContext context;
  if (host.gather && !host.gather(context)) return false;
  const std::optional<DiagnosisResults> results = runTheDiagnosis(context);
  if (!results) return false;
  if (!host.store->lock()) return false;
  host.store->setLocked(*results);
  if (host.published) host.published(*results);
  host.store->unlock();
  return true;
}
