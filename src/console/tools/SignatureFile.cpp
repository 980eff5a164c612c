/*
 * Opens the signature file in a fixed order (main binding, analysis handle, signature binding,
 * subsystem over the file) and stops at the first step that fails, leaving status_ at that step's
 * code. The destructor undoes only the steps that took place, in reverse. Every reader goes
 * through number or text, which refuse while the file is not Opened.
 */
#include "tools/SignatureFile.h"

#include "services/MachineProbes.h"
#include "services/NucleoBindings.h"

namespace {

constexpr int kPathBuffer = 1040;

}  // namespace

OpenedSignatureFile::OpenedSignatureFile(const std::string& installFolder) {
  try {
    main_ = std::make_unique<NucleoMainDll>(installFolder.c_str());
  } catch (const BindingError& error) {
    status_ = static_cast<int>(error.code());
    return;
  }
  handle_ = main_->AS_InitializeAnalysisSystem(0, nullptr, 0);
  // status_ keeps its initial kNoAnalysisSystem here, so Opened stays false.
  if (!handle_) return;
  try {
    signatures_ = std::make_unique<NucleoMalwareDefinitionFileDll>(installFolder.c_str());
  } catch (const BindingError& error) {
    status_ = static_cast<int>(error.code());
    return;
  }
  const std::string path = installFolder + "Orv.sig";
  char utf8[kPathBuffer];
  int length = kPathBuffer;
  // Falls back to the path as given when the conversion fails.
  const char* used = ConvertToUtf8(path.c_str(), utf8, 0, &length) ? utf8 : path.c_str();
  status_ = signatures_->MDFS_InitializeMalwareDefinitionFileSubsystem(handle_, used, 1);
  if (status_ != 0) {
    int line = 0;
    if (signatures_->MDFS_GetInfoInt(handle_, QSKAS_MDFS_ERROR_LINE, &line) == QSKAS_OK) errorLine_ = line;
    // Dropping the binding keeps the destructor from freeing a subsystem that never initialised.
    signatures_.reset();
  }
}

OpenedSignatureFile::~OpenedSignatureFile() {
  if (signatures_) {
    signatures_->MDFS_FreeMalwareDefinitionFileSubsystem(handle_);
    signatures_.reset();
  }
  if (main_ && handle_) main_->AS_FreeAnalysisSystem(handle_);
  handle_ = nullptr;
  main_.reset();
}

int OpenedSignatureFile::Count() const {
  int count = 0;
  // A failed read and a negative count both give 0.
  return number(QSKAS_MDFS_COUNT, count) && count > 0 ? count : 0;
}

bool OpenedSignatureFile::Select(int i) {
  return Opened() && signatures_->MDFS_SetInfoInt(handle_, QSKAS_MDFS_CURRENT, i) == QSKAS_OK;
}

bool OpenedSignatureFile::Name(std::string& out, int bufferSize) const {
  return text(QSKAS_MDFS_NAME, bufferSize, out);
}

bool OpenedSignatureFile::SecondText(std::string& out, int bufferSize) const {
  return text(QSKAS_MDFS_SECOND_TEXT, bufferSize, out);
}

bool OpenedSignatureFile::DetectionId(int& out) const { return number(QSKAS_MDFS_DETECTION_ID, out); }

bool OpenedSignatureFile::Type(int& out) const { return number(QSKAS_MDFS_TYPE, out); }

bool OpenedSignatureFile::text(int id, int bufferSize, std::string& out) const {
  out.clear();
  // The size is capped at the local buffer's 1040 bytes, so the library is never told it has more
  // room than there is.
  if (!Opened() || bufferSize <= 0 || bufferSize > kPathBuffer) return false;
  char buffer[kPathBuffer];
  buffer[0] = '\0';
  if (signatures_->MDFS_GetInfoString(handle_, id, buffer, bufferSize) != QSKAS_OK) return false;
  buffer[bufferSize - 1] = '\0';  // never read past the buffer, whatever the library wrote
  out.assign(buffer);
  return true;
}

bool OpenedSignatureFile::number(int id, int& out) const {
  return Opened() && signatures_->MDFS_GetInfoInt(handle_, id, &out) == QSKAS_OK;
}

bool OpenedSignatureFile::FileTime(int& out) const {
  int present = 0;
  // The time is read only when the library reports a file as present.
  return number(QSKAS_MDFS_PRESENT, present) && present != 0 && number(QSKAS_MDFS_FILE_TIME, out);
}
