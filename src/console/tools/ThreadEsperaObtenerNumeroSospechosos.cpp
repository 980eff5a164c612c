/*
 * Start creates the worker through a shared pointer so that Execute can hand shared_from_this to
 * finished, and the detached thread's copy keeps the worker alive until Execute returns. Execute
 * always records its count in found_, but writes the shared target only while not terminated.
 */
#include "tools/ThreadEsperaObtenerNumeroSospechosos.h"

#include "settings/ResidentProtection.h"

#include <thread>

TThreadEsperaObtenerNumeroSospechosos::TThreadEsperaObtenerNumeroSospechosos(
    std::shared_ptr<std::atomic<std::uint32_t>> target, Count count, Finished finished)
    : target_(std::move(target)), count_(std::move(count)), finished_(std::move(finished)) {}

std::shared_ptr<TThreadEsperaObtenerNumeroSospechosos> TThreadEsperaObtenerNumeroSospechosos::Start(
    std::shared_ptr<std::atomic<std::uint32_t>> target, Count count, Finished finished) {
  std::shared_ptr<TThreadEsperaObtenerNumeroSospechosos> worker(
      new TThreadEsperaObtenerNumeroSospechosos(std::move(target), std::move(count), std::move(finished)));
  // The running thread holds the worker until it ends.
  std::thread([worker] { worker->Execute(); }).detach();
  return worker;
}

void TThreadEsperaObtenerNumeroSospechosos::Execute() {
  // Without a count function the result is 0.
  const std::uint32_t found = count_ ? count_() : 0;
  found_.store(found);
  if (!terminated_.load() && target_) target_->store(found);
  if (finished_) finished_(shared_from_this());
}

std::uint32_t TThreadEsperaObtenerNumeroSospechosos::CountSuspiciousPrograms(const std::string& folder) {
  if (ResidentProtection::Bind(folder.empty() ? nullptr : folder.c_str()) != 0) return 0;
  std::uint32_t handle = 0;
  if (ResidentProtection::Open(&handle) != 0) return 0;
  std::uint32_t count = 0;
  // No list buffer is passed, only the count is asked for, and a failed request counts as 0; Close
  // runs whenever Open succeeded.
  if (ResidentProtection::GetSuspiciousProcessList(handle, nullptr, &count) != 0) count = 0;
  ResidentProtection::Close(handle);
  return count;
}
