// The monitor's automatic updates: runs of the update engine "QXUPDATE.DLL" (automatic kind:
// no window, holding the lock the engine's busy() reports and stopping at its stop request)
// on a thread of their own, so the monitor keeps following its messages meanwhile.
#pragma once

#include "ProductLibrary.h"
#include "interfaces/QXUPDATE.h"
#include "interfaces/ZirCfg.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <thread>

namespace aovxd {

class AutoUpdate {
 public:
  explicit AutoUpdate(std::filesystem::path installFolder);
  ~AutoUpdate();
  AutoUpdate(const AutoUpdate&) = delete;
  AutoUpdate& operator=(const AutoUpdate&) = delete;

  // Binds the engine and makes its object with the monitor's configuration handle.
  bool start(ZIRCFG_HANDLE configuration);
  // Starts a run unless one is going on. False when none could start.
  bool run();
  // What a finished run did: whether it installed anything and whether that was the signature
  // file (with the count of new identifiers it brought, -1 when unknown), and the first error
  // status it gave (0: none) with whether that was the signature file's.
  struct Outcome {
    bool installed = false;
    bool signaturesUpdated = false;
    std::int32_t newIdentifiers = -1;
    std::int32_t error = 0;
    bool errorInSignatures = false;
  };
  // Called by the monitor's loop: collects a run that ended; nothing while none did.
  std::optional<Outcome> collect();
  bool running() const { return worker_.joinable(); }
  // Asks a running update to stop, waits for it, releases the engine.
  void finish();

 private:
  std::filesystem::path installFolder_;
  ProductLibrary library_;
  void* object_ = nullptr;
  QXUPDATE_Run_Fn run_ = nullptr;
  QXUPDATE_Stop_Fn stop_ = nullptr;
  QXUPDATE_SignatureData_Fn signatureData_ = nullptr;  // optional
  QXUPDATE_Finish_Fn finish_ = nullptr;
  std::thread worker_;
  std::atomic<bool> done_{false};
  Outcome outcome_;  // written by the run's thread, read after joining it
};

}  // namespace aovxd
