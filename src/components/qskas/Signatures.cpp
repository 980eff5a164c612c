// The signature-file reader of the analysis system: the file is read and checked once when it
// is opened (outside the system's lock), then entries are selected by index and their fields
// split on demand.
#include "AnalysisSystem.h"

#include "interfaces/Utf8Text.h"
#include "platform/library.h"

#include <chrono>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Gives the seconds since the Unix epoch of the file's last write, via file_clock::to_sys, or 0
// when the time cannot be read.
long long fileTime(const fs::path& file) {
  std::error_code ec;
  const auto time = fs::last_write_time(file, ec);
  if (ec) return 0;
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::file_clock::to_sys(time).time_since_epoch())
      .count();
}

// Looks up the handle under the system's lock; fail() records the reason.
class Signatures {
 public:
  // The lock is held for the object's whole life, so each call runs under the system's lock.
  // operator-> and fail need a live handle.
  explicit Signatures(AS_HANDLE handle) : system_(systemOf(handle)) {
    if (system_) lock_ = std::unique_lock(system_->lock);
  }
  explicit operator bool() const { return system_ != nullptr; }
  AnalysisSystem* operator->() const { return system_; }
  int fail(int error) {
    system_->lastError = error;
    return QSKAS_ERROR;
  }
  // The current entry, or null after recording why there is none.
  const qskas::SignatureIndex* open() {
    // Returns the index itself; when none is open, it records QSKAS_SIG_NOT_OPEN and returns null.
    if (!system_->signatures) fail(QSKAS_SIG_NOT_OPEN);
    return system_->signatures.get();
  }
  bool current(qskas::SignatureEntry& entry) {
    if (!open()) return false;
    if (system_->currentEntry < 0) {
      fail(QSKAS_SIG_NO_CURRENT_ENTRY);
      return false;
    }
    // A copy of the entry cached by MDFS_SetInfoInt; its texts point into the open index.
    entry = system_->current;
    return true;
  }

 private:
  AnalysisSystem* system_;
  std::unique_lock<std::mutex> lock_;
};

}  // namespace

ORVAN_EXPORT int MDFS_InitializeMalwareDefinitionFileSubsystem(AS_HANDLE handle, const char* signatureFile, int) {
  // The handle is checked without the lock, so a bad handle fails before the file is read.
  if (!systemOf(handle)) return QSKAS_ERR_INVALID_HANDLE;
  if (!signatureFile || !*signatureFile) {
    Signatures s(handle);
    if (s) s.fail(QSKAS_ERR_INVALID_PARAMETER);
    return QSKAS_ERR_INVALID_PARAMETER;
  }
  const fs::path file(signatureFile);
  auto index = std::make_unique<qskas::SignatureIndex>();
  // The file is read and checked with no lock held, so other calls on the handle are not blocked
  // meanwhile.
  const int status = index->Load(file);
  const long long time = status == QSKAS_OK ? fileTime(file) : 0;
  Signatures s(handle);
  // The handle may have been freed while the file was loading.
  if (!s) return QSKAS_ERR_INVALID_HANDLE;
  s->currentEntry = -1;
  if (status != QSKAS_OK) {
    // A failed open also drops any index opened before. The status is returned as it is rather
    // than as QSKAS_ERROR.
    s->signatures.reset();
    s->signatureErrorLine = index->ErrorLine();
    s.fail(status);
    return status;
  }
  s->signatures = std::move(index);
  s->signatureTime = time;
  s->signatureErrorLine = 0;
  return QSKAS_OK;
}

ORVAN_EXPORT void MDFS_FreeMalwareDefinitionFileSubsystem(AS_HANDLE handle) {
  // Declared before s, so it is destroyed after s releases the lock and the index is freed outside
  // the lock.
  std::unique_ptr<qskas::SignatureIndex> released;
  Signatures s(handle);
  if (!s) return;
  released = std::move(s->signatures);
  s->currentEntry = -1;
}

ORVAN_EXPORT int MDFS_GetInfoInt(AS_HANDLE handle, int id, int* out) {
  Signatures s(handle);
  if (!s) return QSKAS_ERROR;
  if (!out) return s.fail(QSKAS_ERR_INVALID_PARAMETER);
  // The error line of the last failed open can be read even when no file is open.
  if (id == QSKAS_MDFS_ERROR_LINE) {
    *out = s->signatureErrorLine;
    return QSKAS_OK;
  }
  const qskas::SignatureIndex* index = s.open();
  if (!index) return QSKAS_ERROR;
  qskas::SignatureEntry entry;
  switch (id) {
    case QSKAS_MDFS_COUNT: *out = static_cast<int>(index->Count()); return QSKAS_OK;
    case QSKAS_MDFS_CURRENT:
      if (s->currentEntry < 0) return s.fail(QSKAS_SIG_NO_CURRENT_ENTRY);
      *out = static_cast<int>(s->currentEntry);
      return QSKAS_OK;
    case QSKAS_MDFS_FILE_TIME: *out = static_cast<int>(s->signatureTime); return QSKAS_OK;
    // Reached only with an open index, so it is always 1 here; without one, the call fails with
    // QSKAS_SIG_NOT_OPEN.
    case QSKAS_MDFS_PRESENT: *out = 1; return QSKAS_OK;
    case QSKAS_MDFS_DETECTION_ID:
      if (!s.current(entry)) return QSKAS_ERROR;
      *out = entry.detectionId;
      return QSKAS_OK;
    case QSKAS_MDFS_TYPE:
      if (!s.current(entry)) return QSKAS_ERROR;
      *out = entry.type;
      return QSKAS_OK;
    default: return s.fail(QSKAS_ERR_INVALID_PARAMETER);
  }
}

ORVAN_EXPORT int MDFS_GetInfoString(AS_HANDLE handle, int id, char* buffer, int size) {
  Signatures s(handle);
  if (!s) return QSKAS_ERROR;
  if (!buffer || size <= 0 || (id != QSKAS_MDFS_NAME && id != QSKAS_MDFS_SECOND_TEXT))
    return s.fail(QSKAS_ERR_INVALID_PARAMETER);
  buffer[0] = '\0';
  qskas::SignatureEntry entry;
  if (!s.current(entry)) return QSKAS_ERROR;
  const std::string_view text = id == QSKAS_MDFS_NAME ? entry.name : entry.text;
  // Copies at most size - 1 bytes, as utf8CutLength decides, leaving room for the NUL; size 1
  // returns an empty string.
  const std::size_t n = utf8CutLength(text, static_cast<std::size_t>(size) - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return QSKAS_OK;
}

ORVAN_EXPORT int MDFS_SetInfoInt(AS_HANDLE handle, int id, int value) {
  Signatures s(handle);
  if (!s) return QSKAS_ERROR;
  if (id != QSKAS_MDFS_CURRENT) return s.fail(QSKAS_ERR_INVALID_PARAMETER);
  const qskas::SignatureIndex* index = s.open();
  if (!index) return QSKAS_ERROR;
  // An out-of-range value also clears any earlier selection.
  if (value < 0 || static_cast<std::size_t>(value) >= index->Count()) {
    s->currentEntry = -1;
    return s.fail(QSKAS_ERR_INVALID_PARAMETER);
  }
  s->currentEntry = value;
  s->current = index->At(static_cast<std::size_t>(value));  // split once for the reads that follow
  return QSKAS_OK;
}

ORVAN_EXPORT int MDFS_GetLastError(AS_HANDLE handle) {
  Signatures s(handle);
  return s ? s->lastError : QSKAS_ERR_INVALID_HANDLE;
}
