/*
 * Runs the diagnosis callback on a worker thread started by the constructor. One mutex guards the
 * four flags, and one condition variable wakes the worker on resume or terminate and ends the
 * delay wait early.
 */
#include "status/ThreadAutodiagnostico.h"

#include <utility>

TThreadAutodiagnostico::TThreadAutodiagnostico(Run run, Completed completed, std::chrono::milliseconds delay,
                                               Sleep sleep)
    : run_(std::move(run)), completed_(std::move(completed)), delay_(delay), sleep_(std::move(sleep)) {
  // The thread starts at once but blocks in Execute until the first RequestDiagnosis or Terminate
  // clears suspended_.
  thread_ = std::thread([this] { Execute(); });
}

TThreadAutodiagnostico::~TThreadAutodiagnostico() {
  Terminate();
  if (thread_.joinable()) thread_.join();
}

void TThreadAutodiagnostico::Terminate() {
  std::lock_guard<std::mutex> guard(lock_);
  terminated_ = true;
  suspended_ = false;
  wake_.notify_all();
}

bool TThreadAutodiagnostico::Suspended() const {
  std::lock_guard<std::mutex> guard(lock_);
  return suspended_;
}

void TThreadAutodiagnostico::RequestDiagnosis(bool delayed) {
  std::lock_guard<std::mutex> guard(lock_);
  pending_ = true;
  if (delayed) delayed_ = true;
  if (suspended_) {
    suspended_ = false;
    wake_.notify_all();
  }
}

void TThreadAutodiagnostico::Execute() {
  std::unique_lock<std::mutex> guard(lock_);
  wake_.wait(guard, [this] { return !suspended_; });  // created suspended
  while (!terminated_) {
    pending_ = false;
    // The lock is released around the run and the completion callback, so requests made meanwhile
    // only set pending_, which the check after the run sees.
    guard.unlock();
    const bool published = run_ && run_();
    if (published && completed_) completed_();
    guard.lock();
    if (!pending_ && !terminated_) {
      suspended_ = true;
      wake_.wait(guard, [this] { return !suspended_; });
    }
    if (terminated_) break;
    if (delayed_) {
      if (sleep_) {
        guard.unlock();
        sleep_(delay_);
        guard.lock();
      } else {
        // Without a sleep callback, Terminate ends this wait early and the loop's condition then
        // exits.
        wake_.wait_for(guard, delay_, [this] { return terminated_; });
      }
      delayed_ = false;
    }
  }
}
