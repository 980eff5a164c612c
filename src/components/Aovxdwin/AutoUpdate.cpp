/*
 * Loads the update engine library, builds its object, and runs it on a worker thread that fills a
 * status record. That record is then turned into an Outcome the monitor reads. `start` must
 * succeed before `run` does anything. `collect` joins a run only after its thread has set `done_`,
 * and a new run can start only once the previous one has been collected. `finish`, which the
 * destructor also calls, keeps asking the engine to stop until the thread ends, then tears down
 * the object, the engine and the library in that order.
 */
#include "AutoUpdate.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace aovxd {

namespace {

// A status that is neither a success nor its "nothing to do" preset is an engine error code.
bool isError(std::int32_t status, std::int32_t preset, std::initializer_list<std::int32_t> fine = {}) {
  // Zero and the preset are never errors, nor is any status in `fine`. For example, with preset
  // QXUPDATE_PROGRAM_NONE and fine {RESTART, NO_PAGE}, RESTART gives false and any other nonzero
  // status gives true.
  return status != 0 && status != preset && std::find(fine.begin(), fine.end(), status) == fine.end();
}

// `installed` is worked out before any error is looked at, so one outcome can report both an
// install and an error.
AutoUpdate::Outcome outcomeOf(const QXUPDATE_ACTUALIZACION_DATA& record) {
  AutoUpdate::Outcome outcome;
  outcome.signaturesUpdated = record.signatureStatus == QXUPDATE_UPDATED;
  outcome.installed = outcome.signaturesUpdated || record.programStatus == QXUPDATE_UPDATED ||
                      record.programStatus == QXUPDATE_PROGRAM_RESTART || record.helpStatus == QXUPDATE_UPDATED ||
                      record.helpStatus == QXUPDATE_HELP_UPDATED_TOO;
  // A signature error wins over every other status and is the only one marked `errorInSignatures`.
  if (isError(record.signatureStatus, QXUPDATE_SIGNATURES_NONE)) {
    outcome.error = record.signatureStatus;
    outcome.errorInSignatures = true;
    return outcome;
  }
  // When several statuses are errors, the first in this order is the one kept.
  const std::pair<std::int32_t, bool> others[] = {
      {record.component4Status, isError(record.component4Status, QXUPDATE_COMPONENT_NONE)},
      {record.component5Status, isError(record.component5Status, QXUPDATE_COMPONENT_NONE)},
      {record.component6Status, isError(record.component6Status, QXUPDATE_COMPONENT_NONE)},
      {record.programStatus,
       isError(record.programStatus, QXUPDATE_PROGRAM_NONE, {QXUPDATE_PROGRAM_RESTART, QXUPDATE_PROGRAM_NO_PAGE})},
      {record.helpStatus,
       isError(record.helpStatus, QXUPDATE_HELP_NONE, {QXUPDATE_HELP_UPDATED_TOO, QXUPDATE_HELP_NO_PAGE})},
  };
  for (const auto& [status, error] : others)
    if (error) {
      outcome.error = status;
      break;
    }
  return outcome;
}

}  // namespace

AutoUpdate::AutoUpdate(std::filesystem::path installFolder) : installFolder_(std::move(installFolder)) {}

AutoUpdate::~AutoUpdate() { finish(); }

bool AutoUpdate::start(ZIRCFG_HANDLE configuration) {
  if (!library_.load(installFolder_, "QXUPDATE.DLL")) return false;
  auto start = library_.get<QXUPDATE_Start_Fn>("Ordinal_37");
  auto construct = library_.get<QXUPDATE_Construct_Fn>("Ordinal_40");
  run_ = library_.get<QXUPDATE_Run_Fn>("Ordinal_112");
  stop_ = library_.get<QXUPDATE_Stop_Fn>("Ordinal_68");
  finish_ = library_.get<QXUPDATE_Finish_Fn>("Ordinal_36");
  signatureData_ = library_.get<QXUPDATE_SignatureData_Fn>("Ordinal_79");
  // The five entry points checked here are required; the signature-data one may be missing. The
  // library is dropped when any is absent or when the engine's start call fails.
  if (!start || !construct || !run_ || !stop_ || !finish_ || start(1) != 0) {
    library_.release();
    return false;
  }
  // The object lives in a zero-filled block of the engine's size. When building it fails, the
  // block is freed and `finish_` balances the start call that already succeeded.
  void* block = std::calloc(1, QXUPDATE_OBJECT_SIZE);
  object_ = block ? construct(block, configuration) : nullptr;
  if (!object_) {
    std::free(block);
    finish_();
    library_.release();
    return false;
  }
  return true;
}

bool AutoUpdate::run() {
  // The thread stays joinable after it ends until `collect` joins it, so a finished but
  // uncollected run also blocks a new one.
  if (!object_ || worker_.joinable()) return false;
  done_ = false;
  worker_ = std::thread([this] {
    // The statuses start at their presets, so any status the engine leaves untouched reads as
    // "nothing done" in `outcomeOf`.
    QXUPDATE_ACTUALIZACION_DATA record{};
    record.size = sizeof record;
    record.kind = QXUPDATE_RUN_AUTOMATIC;
    record.signatureStatus = QXUPDATE_SIGNATURES_NONE;
    record.component4Status = record.component5Status = QXUPDATE_COMPONENT_NONE;
    record.programStatus = QXUPDATE_PROGRAM_NONE;
    record.helpStatus = QXUPDATE_HELP_NONE;
    const std::int32_t result = run_(object_, &record);
    // The record was zero-initialised, so these pointers are null unless the engine set them, and
    // freeing null does nothing.
    std::free(record.newsAddress);
    std::free(record.secondAddress);
    // Any other run result gives a default Outcome: nothing installed and no error.
    outcome_ = result == QXUPDATE_RUN_FINISHED ? outcomeOf(record) : Outcome{};
    std::int32_t newCount = 0, total = 0;
    char date[QXUPDATE_TEXT_SIZE] = {}, unused[QXUPDATE_TEXT_SIZE] = {};
    // The count is only asked for after a signature update. A failed call or a negative count
    // leaves `newIdentifiers` at -1.
    if (outcome_.signaturesUpdated && signatureData_ && signatureData_(object_, &newCount, &total, date, unused) == 0 &&
        newCount >= 0)
      outcome_.newIdentifiers = newCount;
    // This is set last, after `outcome_` is written, so `collect` never joins a thread that has
    // not yet produced its outcome.
    done_ = true;
  });
  return true;
}

std::optional<AutoUpdate::Outcome> AutoUpdate::collect() {
  // Because `done_` is already true here, the join below does not wait on a running update.
  if (!worker_.joinable() || !done_) return std::nullopt;
  worker_.join();
  return outcome_;
}

void AutoUpdate::finish() {
  // The stop request is only heard once the run holds its lock, so it is repeated until the
  // run has ended.
  while (worker_.joinable() && !done_) {
    stop_(object_);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (worker_.joinable()) worker_.join();
  if (object_) {
    // The object is destroyed before its block is freed and before the engine is finished and
    // unloaded. Nulling `object_` makes a second call skip this part.
    qxupdateDestroyObject(object_);
    std::free(object_);
    object_ = nullptr;
    finish_();
  }
  library_.release();
}

}  // namespace aovxd
