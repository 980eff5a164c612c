/*
 * Both publish and read wait for the first run, then copy the whole record under the mutex, or
 * give up and return false when the lock is not obtained.
 */
#include "status/DiagnosisResultsStore.h"

DiagnosisResultsStore::DiagnosisResultsStore() : mutex_(platform::createUnnamedMutex(false)) {}

bool DiagnosisResultsStore::lock(uint32_t timeoutMs) {
  const platform::WaitResult r = mutex_.wait(timeoutMs);
  // An abandoned mutex still counts as obtained.
  return r == platform::WaitResult::Signalled || r == platform::WaitResult::Abandoned;
}

void DiagnosisResultsStore::unlock() { mutex_.release(); }

bool DiagnosisResultsStore::publish(const DiagnosisResults& results) {
  WaitForFirstRun();
  if (!lock()) return false;
  results_ = results;
  unlock();
  return true;
}

bool DiagnosisResultsStore::read(DiagnosisResults& out) {
  WaitForFirstRun();
  if (!lock()) return false;
  out = results_;
  unlock();
  return true;
}
