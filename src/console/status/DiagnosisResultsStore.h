// The main window's copy of the diagnosis results, shared between the diagnosis thread
// (which publishes) and the user-interface thread (which reads), under the results mutex.
// Both sides wait at most 500 ms; a publisher that times out drops its results, so the
// previous copy stays until the next run.
#pragma once

#include "platform/sync.h"
#include "status/DiagnosisRecords.h"

#include <cstdint>
#include <future>

class DiagnosisResultsStore {
 public:
  static constexpr uint32_t kWaitMs = 500;

  DiagnosisResultsStore();

  // False when the mutex was not obtained in time; the stored copy is then unchanged. Both wait
  // for the first run first (below).
  bool publish(const DiagnosisResults& results);
  // False when the mutex was not obtained in time; `out` is then unchanged.
  bool read(DiagnosisResults& out);

  // The main window's construction starts the first run beside the building of its first page;
  // reads and publications wait for that run to end, so nothing is read from before it and no
  // copy published meanwhile is overwritten by it. Set once, before anything reads.
  void SetFirstRun(std::shared_future<void> run) { firstRun_ = std::move(run); }
  void WaitForFirstRun() const {
    if (firstRun_.valid()) firstRun_.wait();
  }

  // Holding the mutex across several reads of the user-interface thread.
  bool lock(uint32_t timeoutMs = kWaitMs);
  void unlock();
  // Replaces the copy; only while holding the mutex through lock().
  void setLocked(const DiagnosisResults& results) { results_ = results; }
  const DiagnosisResults& lockedResults() const { return results_; }

 private:
  platform::Mutex mutex_;
  DiagnosisResults results_;
  std::shared_future<void> firstRun_;
};
