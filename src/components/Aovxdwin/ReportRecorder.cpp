/*
 * Writes protection-report entries. A zirscan record builder makes each entry, stamped with the
 * current time and the product language, and its bytes are handed to an append function taken from
 * ZIRSCAN.DLL in the install folder. bind loads that library on the first entry and remembers the
 * outcome, so a failed lookup is never retried for this recorder. The destructor releases the
 * loaded module.
 */
#include "ReportRecorder.h"
#include "ProductGroup.h"

#include "ReportRecords.h"

#include <ctime>

namespace aovxd {

ReportRecorder::~ReportRecorder() {
  if (module_ != nullptr) platform::freeLibrary(module_);
}

// `tried_` makes every later call return the first outcome: a missing file, a failed load or an
// unresolved export leaves `append_` null and every record fails.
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

// The library call runs while a ProductGroupScope is held. Only a return of exactly 1 counts as
// recorded.
bool ReportRecorder::append(const std::uint8_t* record) {
  if (!bind()) return false;
  const ProductGroupScope machineWrite;
  return append_(record) == 1;
}

bool ReportRecorder::RecordActivation(bool activated, std::uint32_t source, bool succeeded) {
  const zirscan::EventRecord record =
      zirscan::ActivationRecord(activated, source, succeeded, std::time(nullptr), zirscan::ProductLanguage());
  return append(record.data());
}

bool ReportRecorder::RecordAutomaticUpdateFailure(bool signatureFile, std::uint32_t errorCode) {
  const zirscan::EventRecord record =
      zirscan::UpdateFailureRecord(signatureFile, true, errorCode, std::time(nullptr), zirscan::ProductLanguage());
  return append(record.data());
}

// When BlockRecord rejects the kind, the `&&` skips append, so nothing reaches the library and the
// call returns false.
bool ReportRecorder::RecordBlock(std::uint32_t blockKind, std::uint32_t source, std::string_view sampleFile) {
  zirscan::EventRecord record;
  return zirscan::BlockRecord(blockKind, source, sampleFile, std::time(nullptr), zirscan::ProductLanguage(), record) &&
         append(record.data());
}

}  // namespace aovxd
