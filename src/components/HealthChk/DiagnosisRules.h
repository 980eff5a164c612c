// The rules of "HealthChk.dll" (written down in interfaces/HealthChk.h) as one pure function,
// so that they can be checked case by case without files or a running monitor.
#pragma once

#include <cstdint>

namespace healthchk {

struct DiagnosisFacts {
  std::uint64_t enabled = 0;
  std::uint64_t installed = 0;
  std::uint64_t removalCheck = 0;
  bool autoUpdates = false;
  bool monitorRunning = false;
  std::uint64_t publishedRunning = 0;  // ignored unless the monitor runs
  std::uint64_t publishedActive = 0;
  bool firewallSetupPresent = false;  // "FwSetup.exe" in the install folder
  bool signaturePresent = false;
  std::uint32_t signatureHours = 0;
};

struct DiagnosisAnswer {
  std::uint64_t running = 0;
  std::uint64_t active = 0;
  std::uint64_t installable = 0;
  std::uint32_t level = 0;
  std::uint32_t problem = 0;
};

DiagnosisAnswer diagnose(const DiagnosisFacts& facts);

}  // namespace healthchk
