// The resident monitor's entries in the protection report: the activations and deactivations
// of its protections, the threats they blocked and its failed automatic updates, appended through the scan-control
// library of the install folder. The library is loaded on the first entry and kept; without it nothing is recorded.
#pragma once

#include "interfaces/ZIRSCAN.h"
#include "platform/library.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace aovxd {

class ReportRecorder {
 public:
  explicit ReportRecorder(std::filesystem::path installFolder) : installFolder_(std::move(installFolder)) {}
  ~ReportRecorder();
  ReportRecorder(const ReportRecorder&) = delete;
  ReportRecorder& operator=(const ReportRecorder&) = delete;

  // Records that the protection `source` (3: resident protection against known threats) was
  // switched on or off, and whether it now is as asked. False when it could not be recorded.
  bool RecordActivation(bool activated, std::uint32_t source, bool succeeded);
  // Records an automatic update that failed with the engine's error code, of the signature
  // file or else of the program. False when it could not be recorded.
  bool RecordAutomaticUpdateFailure(bool signatureFile, std::uint32_t errorCode);
  // Records that the protection `source` blocked a simulated threat of that AovxdBlockKind;
  // `sampleFile` is the file of an unknown threat. False when it could not be recorded.
  bool RecordBlock(std::uint32_t blockKind, std::uint32_t source, std::string_view sampleFile);

 private:
  bool bind();
  bool append(const std::uint8_t* record);

  std::filesystem::path installFolder_;
  platform::ModuleHandle module_ = nullptr;
  bool tried_ = false;
  ZIRSCAN_ReportAppend_Fn append_ = nullptr;
};

}  // namespace aovxd
