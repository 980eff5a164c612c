// The exports of "HealthChk.dll": the request's facts are gathered from the install folder
// and the resident monitor's published state, judged by DiagnosisRules, and written back.
#include "DiagnosisRules.h"
#include "PublishedState.h"

#include "interfaces/HealthChk.h"
#include "interfaces/RecordBytes.h"
#include "platform/library.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;
using namespace healthchk;

namespace {

// Counts HChk_InitApi calls not yet matched by HChk_ReleaseApi; HChk_DoDiagnostic requires it to
// be above 0.
std::atomic<int> gInitCount{0};
std::mutex gDiagnosisMutex;
// The last error is kept per thread: fail and succeed set it, and HChk_GetLastError reads it.
thread_local std::uint32_t tLastError = HCHK_OK;

// Exports report failure as 0 and success as 1, leaving the reason in tLastError.
std::int32_t fail(std::uint32_t error) {
  tLastError = error;
  return 0;
}

std::int32_t succeed() {
  tLastError = HCHK_OK;
  return 1;
}

// A null or empty folder is refused, as is a path that is not an existing directory; a failed
// check counts as not a directory.
bool validFolder(const char* folder, fs::path& out) {
  if (folder == nullptr || *folder == '\0') return false;
  std::error_code ec;
  out = fs::path(folder);
  return fs::is_directory(out, ec);
}

struct Signature {
  bool present = false;
  std::uint32_t hours = 0;
  char date[HCHK_REQ_SIG_DATE_SIZE] = {};
};

Signature signatureOf(const fs::path& installFolder) {
  Signature sig;
  const fs::path file = platform::findProductFile(installFolder, "Orv.sig");
  if (file.empty()) return sig;
  std::error_code ec;
  // An empty or unreadable signature file counts as absent.
  if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) == 0 || ec) return sig;
  const auto changed = fs::last_write_time(file, ec);
  if (ec) return sig;
  const auto changedSystem = std::chrono::file_clock::to_sys(changed);
  const auto age = std::chrono::system_clock::now() - changedSystem;
  const auto hours = std::chrono::duration_cast<std::chrono::hours>(age).count();
  sig.present = true;
  // Age rounds down to whole hours. A modification time in the future gives 0, and very old files
  // are capped at 0xFFFFFFFF. Example: a file written 80 hours 30 minutes ago gives 80.
  sig.hours = hours <= 0 ? 0 : static_cast<std::uint32_t>(std::min<long long>(hours, 0xFFFFFFFFLL));
  const std::time_t when = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(changedSystem));
  std::tm local{};
  if (localtime_r(&when, &local) != nullptr) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // The date is in local time. At most size-1 bytes are copied into a zero-filled date, so it
    // always ends in a NUL.
    std::memcpy(sig.date, text, std::min(std::strlen(text), sizeof sig.date - 1));
  }
  return sig;
}

}  // namespace

ORVAN_EXPORT std::int32_t HChk_InitApi() {
  ++gInitCount;
  return succeed();
}

ORVAN_EXPORT std::int32_t HChk_ReleaseApi() {
  int count = gInitCount.load();
  // The compare-exchange loop decrements only while the count is positive. An extra release
  // therefore fails with HCHK_ERROR_NOT_INITIALIZED instead of taking the count below 0.
  while (count > 0 && !gInitCount.compare_exchange_weak(count, count - 1)) {
  }
  return count > 0 ? succeed() : fail(HCHK_ERROR_NOT_INITIALIZED);
}

ORVAN_EXPORT std::int32_t HChk_DoDiagnostic(const char* installFolder, std::uint8_t* request, std::uint32_t,
                                            std::uint32_t) {
  if (gInitCount.load() <= 0) return fail(HCHK_ERROR_NOT_INITIALIZED);
  // The request's own size and format fields must match before anything else is read.
  if (request == nullptr || recordGetU32(request, HCHK_REQ_SIZE) != HCHK_REQUEST_SIZE) {
    return fail(HCHK_ERROR_BAD_REQUEST);
  }
  if (recordGetU32(request, HCHK_REQ_FORMAT) != HCHK_FORMAT_NUMBER) {
    return fail(HCHK_ERROR_BAD_FORMAT);
  }
  fs::path folder;
  if (!validFolder(installFolder, folder)) return fail(HCHK_ERROR_BAD_FOLDER);
  // A second diagnosis running at the same time fails at once with HCHK_ERROR_BUSY instead of
  // waiting.
  std::unique_lock<std::mutex> lock(gDiagnosisMutex, std::try_to_lock);
  if (!lock.owns_lock()) return fail(HCHK_ERROR_BUSY);

  DiagnosisFacts facts;
  facts.enabled = recordGetU64(request, HCHK_REQ_ENABLED);
  facts.installed = recordGetU64(request, HCHK_REQ_INSTALLED);
  // The removal-installable field is both input and output: it is read here as removalCheck and
  // overwritten below with answer.installable.
  facts.removalCheck = recordGetU64(request, HCHK_REQ_REMOVAL_INSTALLABLE);
  facts.autoUpdates = recordGetU32(request, HCHK_REQ_AUTO_UPDATES) != 0;
  AovxdState state;
  // When no published state can be read, the monitor counts as not running and diagnose ignores
  // its masks.
  facts.monitorRunning = readPublishedState(state);
  facts.publishedRunning = state.running;
  facts.publishedActive = state.active;
  facts.firewallSetupPresent = !platform::findProductFile(folder, "FwSetup.exe").empty();
  const Signature sig = signatureOf(folder);
  facts.signaturePresent = sig.present;
  facts.signatureHours = sig.hours;

  const DiagnosisAnswer answer = diagnose(facts);
  // Results are written back into the caller's request in place.
  recordPutU64(request, HCHK_REQ_RUNNING, answer.running);
  recordPutU64(request, HCHK_REQ_ACTIVE, answer.active);
  recordPutU64(request, HCHK_REQ_REMOVAL_INSTALLABLE, answer.installable);
  recordPutU32(request, HCHK_REQ_LEVEL, answer.level);
  recordPutU32(request, HCHK_REQ_SIG_HOURS, sig.hours);
  recordPutU32(request, HCHK_REQ_SIG_PRESENT, sig.present ? 1 : 0);
  std::memcpy(request + HCHK_REQ_SIG_DATE, sig.date, HCHK_REQ_SIG_DATE_SIZE);
  recordPutU32(request, HCHK_REQ_PROBLEM, answer.problem);
  return succeed();
}

ORVAN_EXPORT std::int32_t HChk_IsModuleRunning(std::uint64_t mask) {
  AovxdState state;
  // Every bit of mask must be published as running; a zero mask or unreadable published state
  // gives 0. This check does not require HChk_InitApi.
  return mask != 0 && readPublishedState(state) && (state.running & mask) == mask ? 1 : 0;
}

ORVAN_EXPORT std::int32_t HChk_IsModuleActive(std::uint64_t mask) {
  AovxdState state;
  return mask != 0 && readPublishedState(state) && (state.active & mask) == mask ? 1 : 0;
}

ORVAN_EXPORT std::int32_t HChk_IsOrvSigFileOK(const char* installFolder) {
  fs::path folder;
  if (!validFolder(installFolder, folder)) return fail(HCHK_ERROR_BAD_FOLDER);
  // A bad folder returns 0, the same as a missing signature; only HChk_GetLastError tells the two
  // apart.
  return signatureOf(folder).present ? 1 : 0;
}

ORVAN_EXPORT std::int32_t HChk_IsOrvSigActualized(const char* installFolder) {
  fs::path folder;
  if (!validFolder(installFolder, folder)) return fail(HCHK_ERROR_BAD_FOLDER);
  const Signature sig = signatureOf(folder);
  // Fresh means under 72 hours, the same age at which diagnosis starts lowering the level.
  return sig.present && sig.hours < 72 ? 1 : 0;
}

ORVAN_EXPORT std::int32_t HChk_IsEngineOK(const char* installFolder) {
  fs::path folder;
  if (!validFolder(installFolder, folder)) return fail(HCHK_ERROR_BAD_FOLDER);
  // Requires "qskas.dll" among the product's files as well as a present signature.
  return !platform::findProductFile(folder, "qskas.dll").empty() && signatureOf(folder).present ? 1 : 0;
}

ORVAN_EXPORT std::uint32_t HChk_GetLastError() { return tLastError; }
