// The background count of the programs the resident protection blocked as suspicious: one
// worker that asks "GuardApi.dll" for the number of entries of its list and writes it into
// the main window's count. It frees itself when it ends; the owner keeps a shared reference
// while it wants the end notification.
//
// The count cell is shared with the owner, so a worker that outlives its owner (a forced
// stop at destruction) still writes nowhere it must not; once asked to stop it writes nothing.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TThreadEsperaObtenerNumeroSospechosos
    : public std::enable_shared_from_this<TThreadEsperaObtenerNumeroSospechosos> {
 public:
  using Count = std::function<std::uint32_t()>;
  // Runs on the worker after the count was written; the owner hands it to its own thread.
  using Finished = std::function<void(const std::shared_ptr<TThreadEsperaObtenerNumeroSospechosos>&)>;

  // Creates the worker and runs it. Throws std::system_error when no thread can be created.
  static std::shared_ptr<TThreadEsperaObtenerNumeroSospechosos> Start(
      std::shared_ptr<std::atomic<std::uint32_t>> target, Count count, Finished finished);

  // The product's count: bind the resident protection (from `folder`, or the program's folder
  // when empty), open it, ask the number of suspicious programs, close. 0 on any failure.
  static std::uint32_t CountSuspiciousPrograms(const std::string& folder);

  // Asks the worker to stop: its count is then not written.
  void Terminate() { terminated_.store(true); }
  bool Terminated() const { return terminated_.load(); }
  std::uint32_t Found() const { return found_.load(); }

 private:
  TThreadEsperaObtenerNumeroSospechosos(std::shared_ptr<std::atomic<std::uint32_t>> target, Count count,
                                        Finished finished);
  void Execute();

  std::shared_ptr<std::atomic<std::uint32_t>> target_;
  Count count_;
  Finished finished_;
  std::atomic<bool> terminated_{false};
  std::atomic<std::uint32_t> found_{0};
};
