#include "ReportRecorder.h"

#include "ReportRecords.h"

#include <ctime>

namespace aovxd {

ReportRecorder::~ReportRecorder() {
  if (module_ != nullptr) platform::freeLibrary(module_);
}

bool ReportRecorder::bind() {
  if (tried_) return append_ != nullptr;
  tried_ = true;
  const std::filesystem::path file = platform::findProductFile(installFolder_, "ZIRSCAN.DLL");
  if (file.empty()) return false;
  module_ = platform::loadLibrary(file.string(), platform::LoadFlags::AlteredSearchPath);
  if (module_ == nullptr) return false;
  append_ = platform::resolveAs<ZIRSCAN_ReportAppend_Fn>(module_, "Ordinal_200");
  return append_ != nullptr;
}

bool ReportRecorder::RecordActivation(bool activated, std::uint32_t source, bool succeeded) {
  if (!bind()) return false;
  const zirscan::EventRecord record =
      zirscan::ActivationRecord(activated, source, succeeded, std::time(nullptr), zirscan::ProductLanguage());
  return append_(record.data()) == 1;
}

}  // namespace aovxd
