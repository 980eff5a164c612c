// Virtual files of the analysis system, over real disk files.
#include "AnalysisSystem.h"

#include "platform/library.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Maps errno after a failed call: ENOENT to not-found, EACCES, EPERM and EISDIR to access-denied,
// and anything else to the caller's fallback.
int errorFromErrno(int fallback) {
  switch (errno) {
    case ENOENT: return QSKAS_ERR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR: return QSKAS_ERR_ACCESS_DENIED;
    default: return fallback;
  }
}

// Mode strings must match one of the standard fopen modes exactly: "rb+" and "r+b" pass, while
// "rt" or "wx" is rejected as an invalid parameter.
bool allowedMode(const char* mode) {
  static constexpr const char* kModes[] = {"r",   "rb",  "r+", "r+b", "rb+", "w",   "wb", "w+",
                                           "w+b", "wb+", "a",  "ab",  "a+",  "a+b", "ab+"};
  for (const char* m : kModes)
    if (std::strcmp(m, mode) == 0) return true;
  return false;
}

// Looks up the handle and the file under the system's lock.
class Access {
 public:
  // Holds the system's lock until the end of the calling function, so no operation can race
  // AS_VFClose. An unknown system leaves the object false with no error recorded; an unknown file
  // records INVALID_HANDLE.
  Access(AS_HANDLE handle, AS_VFILE vf) : system_(systemOf(handle)) {
    if (!system_) return;
    lock_ = std::unique_lock(system_->lock);
    auto it = system_->files.find(static_cast<VirtualFile*>(vf));
    if (it != system_->files.end())
      file_ = it->second.get();
    else
      system_->lastError = QSKAS_ERR_INVALID_HANDLE;
  }
  explicit operator bool() const { return file_ != nullptr; }
  VirtualFile* operator->() const { return file_; }
  // Only valid once the object has tested true, since it writes through system_; it returns
  // QSKAS_ERROR so callers can fail in a single return statement.
  int fail(int error) {
    system_->lastError = error;
    return QSKAS_ERROR;
  }

 private:
  AnalysisSystem* system_;
  std::unique_lock<std::mutex> lock_;
  VirtualFile* file_ = nullptr;
};

}  // namespace

// A null mode opens for binary reading, and the last argument is ignored. Directories are refused
// before fopen is tried.
ORVAN_EXPORT AS_VFILE AS_VFOpen(AS_HANDLE handle, const char* name, void* mode, void*) {
  AnalysisSystem* system = systemOf(handle);
  if (!system) return nullptr;
  std::lock_guard lock(system->lock);
  const char* openMode = mode ? static_cast<const char*>(mode) : "rb";
  if (!name || !*name || !allowedMode(openMode)) {
    system->lastError = QSKAS_ERR_INVALID_PARAMETER;
    return nullptr;
  }
  std::error_code ec;
  if (fs::is_directory(name, ec)) {
    system->lastError = QSKAS_ERR_ACCESS_DENIED;
    return nullptr;
  }
  std::FILE* file = std::fopen(name, openMode);
  if (!file) {
    system->lastError = errorFromErrno(QSKAS_ERR_ACCESS_DENIED);
    return nullptr;
  }
  auto vf = std::make_unique<VirtualFile>();
  vf->file = file;
  vf->path = name;
  VirtualFile* key = vf.get();
  // The registry owns the VirtualFile and is keyed by its own address, which is also the handle
  // that every later call looks up.
  system->files[key] = std::move(vf);
  return key;
}

// Unknown handles are ignored without an error. After the erase, calls on this handle record
// INVALID_HANDLE.
ORVAN_EXPORT void AS_VFClose(AS_HANDLE handle, AS_VFILE vf) {
  AnalysisSystem* system = systemOf(handle);
  if (!system) return;
  std::lock_guard lock(system->lock);
  auto it = system->files.find(static_cast<VirtualFile*>(vf));
  if (it == system->files.end()) return;
  if (it->second->file) std::fclose(it->second->file);
  system->files.erase(it);
}

ORVAN_EXPORT int AS_VFCopy(AS_HANDLE handle, AS_VFILE vf, void* destination) {
  Access f(handle, vf);
  if (!f) return QSKAS_ERROR;
  if (!destination) return f.fail(QSKAS_ERR_INVALID_PARAMETER);
  // Flushing first puts buffered writes into the copy, which reads the file by its path.
  std::fflush(f->file);
  std::error_code ec;
  fs::copy_file(f->path, static_cast<const char*>(destination), fs::copy_options::overwrite_existing, ec);
  return ec ? f.fail(QSKAS_ERR_WRITE_FAULT) : QSKAS_OK;
}

// Move and Rename share this body. The path changes only after a successful rename, so later
// path-based calls follow the file.
static int renameTo(AS_HANDLE handle, AS_VFILE vf, const char* target) {
  Access f(handle, vf);
  if (!f) return QSKAS_ERROR;
  if (!target || !*target) return f.fail(QSKAS_ERR_INVALID_PARAMETER);
  std::fflush(f->file);
  std::error_code ec;
  fs::rename(f->path, target, ec);
  if (ec) return f.fail(QSKAS_ERR_ACCESS_DENIED);
  f->path = target;
  return QSKAS_OK;
}

ORVAN_EXPORT int AS_VFMove(AS_HANDLE handle, AS_VFILE vf, const char* target) { return renameTo(handle, vf, target); }
ORVAN_EXPORT int AS_VFRename(AS_HANDLE handle, AS_VFILE vf, const char* target) { return renameTo(handle, vf, target); }

ORVAN_EXPORT int AS_VFDelete(AS_HANDLE handle, AS_VFILE vf) {
  Access f(handle, vf);
  if (!f) return QSKAS_ERROR;
  std::error_code ec;
  // Removes the file by its path only; the virtual file stays registered and still has to be
  // closed. Any false result reports FILE_NOT_FOUND.
  return fs::remove(f->path, ec) ? QSKAS_OK : f.fail(QSKAS_ERR_FILE_NOT_FOUND);
}

ORVAN_EXPORT long AS_VFFilelength(AS_HANDLE handle, AS_VFILE vf) {
  Access f(handle, vf);
  if (!f) return QSKAS_ERROR;
  std::fflush(f->file);
  // Measures by seeking to the end and back: at position 10 of a 100-byte file it returns 100 and
  // leaves the position at 10.
  const long here = std::ftell(f->file);
  if (here < 0 || std::fseek(f->file, 0, SEEK_END) != 0) return f.fail(QSKAS_ERR_READ_FAULT);
  const long length = std::ftell(f->file);
  std::fseek(f->file, here, SEEK_SET);
  return length;
}

ORVAN_EXPORT int AS_VFSeek(AS_HANDLE handle, AS_VFILE vf, long offset, short origin) {
  Access f(handle, vf);
  if (!f) return QSKAS_ERROR;
  // Origins 0, 1 and 2 map to SEEK_SET, SEEK_CUR and SEEK_END; any other value is invalid.
  const int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : -1;
  if (whence < 0) return f.fail(QSKAS_ERR_INVALID_PARAMETER);
  return std::fseek(f->file, offset, whence) == 0 ? QSKAS_OK : f.fail(QSKAS_ERR_INVALID_PARAMETER);
}

ORVAN_EXPORT int AS_VFTell(AS_HANDLE handle, AS_VFILE vf) {
  Access f(handle, vf);
  if (!f) return QSKAS_ERROR;
  const long here = std::ftell(f->file);
  return here < 0 ? f.fail(QSKAS_ERR_READ_FAULT) : static_cast<int>(here);
}

ORVAN_EXPORT int AS_VFRead(AS_HANDLE handle, AS_VFILE vf, int size, int count, void* buffer) {
  Access f(handle, vf);
  if (!f) return QSKAS_ERROR;
  // A null buffer is allowed only when nothing is read. The result counts items, not bytes: size 4
  // and count 10 with 22 bytes left returns 5.
  if (size < 0 || count < 0 || (!buffer && size && count)) return f.fail(QSKAS_ERR_INVALID_PARAMETER);
  if (size == 0 || count == 0) return 0;
  const std::size_t read = std::fread(buffer, static_cast<std::size_t>(size), static_cast<std::size_t>(count), f->file);
  // A stream error is recorded and cleared, yet the partial count is still returned; callers see
  // the error only through AS_VFGetLastError.
  if (std::ferror(f->file)) {
    std::clearerr(f->file);
    f.fail(QSKAS_ERR_READ_FAULT);
  }
  return static_cast<int>(read);
}

ORVAN_EXPORT int AS_VFWrite(AS_HANDLE handle, AS_VFILE vf, int size, int count, void* buffer) {
  Access f(handle, vf);
  if (!f) return QSKAS_ERROR;
  if (size < 0 || count < 0 || (!buffer && size && count)) return f.fail(QSKAS_ERR_INVALID_PARAMETER);
  if (size == 0 || count == 0) return 0;
  const std::size_t written =
      std::fwrite(buffer, static_cast<std::size_t>(size), static_cast<std::size_t>(count), f->file);
  // A short write records WRITE_FAULT and clears the stream's flags, but still returns the number
  // of items written.
  if (written != static_cast<std::size_t>(count)) {
    std::clearerr(f->file);
    f.fail(QSKAS_ERR_WRITE_FAULT);
  }
  return static_cast<int>(written);
}

ORVAN_EXPORT int AS_VFChSize(AS_HANDLE handle, AS_VFILE vf, long size) {
  Access f(handle, vf);
  if (!f) return QSKAS_ERROR;
  if (size < 0) return f.fail(QSKAS_ERR_INVALID_PARAMETER);
  std::fflush(f->file);
  std::error_code ec;
  fs::resize_file(f->path, static_cast<std::uintmax_t>(size), ec);
  return ec ? f.fail(QSKAS_ERR_WRITE_FAULT) : QSKAS_OK;
}

ORVAN_EXPORT int AS_VFSetInfoInt(AS_HANDLE handle, AS_VFILE vf, int id, int value) {
  Access f(handle, vf);
  if (!f) return QSKAS_ERROR;
  f->infoInts[id] = value;
  return QSKAS_OK;
}

ORVAN_EXPORT int AS_VFGetInfoInt(AS_HANDLE handle, AS_VFILE vf, int id, int* out) {
  Access f(handle, vf);
  if (!f) return QSKAS_ERROR;
  if (!out) return f.fail(QSKAS_ERR_INVALID_PARAMETER);
  auto it = f->infoInts.find(id);
  if (it == f->infoInts.end()) return f.fail(QSKAS_ERR_INVALID_PARAMETER);
  *out = it->second;
  return QSKAS_OK;
}

ORVAN_EXPORT int AS_VFSetInfoString(AS_HANDLE handle, AS_VFILE vf, int id, char* text, int size) {
  Access f(handle, vf);
  if (!f) return QSKAS_ERROR;
  if (!text || size < 0 || id == QSKAS_VFINFO_NAME) return f.fail(QSKAS_ERR_INVALID_PARAMETER);
  // Stops at the first NUL or after size characters: "abcdef" with size 3 stores "abc". The name
  // id is refused because reading it returns the path.
  f->infoStrings[id] = std::string(text, strnlen(text, static_cast<std::size_t>(size)));
  return QSKAS_OK;
}

ORVAN_EXPORT int AS_VFGetInfoString(AS_HANDLE handle, AS_VFILE vf, int id, char* text, int size) {
  Access f(handle, vf);
  if (!f) return QSKAS_ERROR;
  if (!text || size <= 0) return f.fail(QSKAS_ERR_INVALID_PARAMETER);
  // Emptied first so that any failure below leaves an empty string.
  text[0] = '\0';
  std::string value;
  if (id == QSKAS_VFINFO_NAME) {
    value = f->path;
  } else {
    auto it = f->infoStrings.find(id);
    if (it == f->infoStrings.end()) return f.fail(QSKAS_ERR_INVALID_PARAMETER);
    value = it->second;
  }
  // The value must fit together with its NUL: a 5-character value needs size 6.
  if (value.size() >= static_cast<std::size_t>(size)) return f.fail(QSKAS_ERR_INSUFFICIENT_BUFFER);
  std::memcpy(text, value.c_str(), value.size() + 1);
  return QSKAS_OK;
}

// Successful calls never reset the error, so this reports the latest failure; an unknown system
// gets INVALID_HANDLE directly.
ORVAN_EXPORT int AS_VFGetLastError(AS_HANDLE handle) {
  AnalysisSystem* system = systemOf(handle);
  if (!system) return QSKAS_ERR_INVALID_HANDLE;
  std::lock_guard lock(system->lock);
  return system->lastError;
}
