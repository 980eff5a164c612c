/*
 * Resolves the emulated user's and machine's special folders, picks a temporary folder, and writes
 * whole files through TempFile. A TempFile holds a descriptor on its folder and one on an
 * exclusively created random name. Writes go through the file descriptor. commit and commitNew
 * first run prepare (identity check, mode, fsync), then rename or link relative to the folder
 * descriptor. The destructor's discard unlinks the name unless it was committed or already
 * dropped. replaceFile and createFileOnce both go through writeThroughTemp.
 */
#include "platform/folders.h"

#include "platform/ipc_files.h"
#include "platform/machine.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Each random byte picks one of these 62 characters by r % 62; isTempName accepts exactly this
// set.
constexpr char kTempAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr const char* kTempSuffix = ".tmp";

// ENOENT becomes kPathNotFound and EPERM kAccessDenied; every other errno goes through
// ipc::errorFromErrno.
ErrorCode errorOf(int err) {
  return err == ENOENT ? kPathNotFound : err == EPERM ? kAccessDenied : ipc::errorFromErrno(err);
}

bool fail(ErrorCode code) {
  setLastError(code);
  return false;
}

// A bare entry name (not empty, not "." or "..", no slash, no NUL), so renameat and linkat
// relative to dirFd_ stay inside that folder.
bool plainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace

std::filesystem::path specialFolder(SpecialFolder which) {
  // Only CommonAppData is machine-wide and gets mode 0755; the user folders get 0700.
  const bool machineWide = which == SpecialFolder::CommonAppData;
  const fs::path base = machineWide ? machineFolder() : userFolder();
  if (base.empty()) return {};
  fs::path folder;
  switch (which) {
    case SpecialFolder::LocalAppData: folder = base / "AppData" / "Local"; break;
    case SpecialFolder::AppData: folder = base / "AppData" / "Roaming"; break;
    case SpecialFolder::CommonAppData: folder = base / "ProgramData"; break;
    case SpecialFolder::Personal: folder = base / "Documents"; break;
  }
  if (!ensureFolder(folder, machineWide ? 0755 : 0700)) {
    setLastError(kAccessDenied);
    return {};
  }
  return folder;
}

bool specialFolderFromId(int id, SpecialFolder& out) {
  switch (id) {
    case 28: out = SpecialFolder::LocalAppData; return true;
    case 26: out = SpecialFolder::AppData; return true;
    case 35: out = SpecialFolder::CommonAppData; return true;
    case 5: out = SpecialFolder::Personal; return true;
    default: return false;
  }
}

std::filesystem::path tempFolder() {
  std::error_code ec;
  // TMPDIR counts only when set, non-empty and an existing directory; otherwise /tmp.
  if (const char* tmp = ::secure_getenv("TMPDIR"); tmp && *tmp && fs::is_directory(tmp, ec)) return tmp;
  return "/tmp";
}

// ---- TempFile ----

TempFile::TempFile(const fs::path& folder, const std::string& prefix)
    : folder_(folder.empty() ? tempFolder() : folder) {
  // A bad prefix leaves fd_ at -1, so valid() is false.
  if (prefix.find('/') != std::string::npos || prefix.find('\0') != std::string::npos) {
    setLastError(kInvalidParameter);
    return;
  }
  dirFd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd_ < 0) {
    setLastError(errorOf(errno));
    return;
  }
  // Up to 100 names are tried: a short getrandom read and an EEXIST clash both retry, and any
  // other open error stops at once.
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[kRandomLength];
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) continue;
    std::string name = prefix;
    for (unsigned char r : random) name += kTempAlphabet[r % (sizeof kTempAlphabet - 1)];
    name += kTempSuffix;
    fd_ = ::openat(dirFd_, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
      name_ = std::move(name);
      setLastError(kSuccess);
      return;
    }
    if (errno != EEXIST) break;
  }
  // After 100 clashes errno is still EEXIST, which is reported as kFileExists.
  setLastError(errno == EEXIST ? kFileExists : errorOf(errno));
}

TempFile::~TempFile() {
  discard();
  if (fd_ >= 0) ::close(fd_);
  if (dirFd_ >= 0) ::close(dirFd_);
}

void TempFile::discard() {
  // Runs at most once and never after a commit; failed_ also makes valid() false, so later writes
  // and commits are refused.
  if (fd_ < 0 || committed_ || failed_) return;
  failed_ = true;
  ::unlinkat(dirFd_, name_.c_str(), 0);
}

bool TempFile::write(std::span<const std::uint8_t> data) {
  // Retries on EINTR; a zero or failed write returns kWriteFault and leaves the partial file for
  // the destructor to remove.
  if (!valid() || committed_) return fail(kInvalidHandle);
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd_, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(kWriteFault);
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool TempFile::prepare(mode_t mode) {
  if (!valid() || committed_) return fail(kInvalidHandle);
  // The temporary name must still be this file: in a folder where someone else may rename
  // entries it could have been swapped for a link, which the rename would then put in place.
  struct stat named {
  }, open{};
  if (::fstatat(dirFd_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || ::fstat(fd_, &open) != 0 ||
      named.st_dev != open.st_dev || named.st_ino != open.st_ino) {
    ::close(fd_);
    // With fd_ at -1, discard does nothing, so a name that may now point at someone else's file is
    // not unlinked.
    fd_ = -1;
    return fail(kWriteFault);
  }
  // fchmod gives exactly `mode` whatever the umask, and fsync puts the data on disk before the
  // final name can appear.
  if (::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0) {
    discard();
    return fail(kWriteFault);
  }
  return true;
}

bool TempFile::commit(const std::string& name, mode_t mode) {
  if (!plainName(name)) return fail(kInvalidParameter);
  if (!prepare(mode)) return false;
  if (::renameat(dirFd_, name_.c_str(), dirFd_, name.c_str()) != 0) {
    const int err = errno;
    discard();
    // An existing directory at the final name gives EISDIR, reported as kAccessDenied.
    return fail(err == EISDIR ? kAccessDenied : kWriteFault);
  }
  // Now the destructor leaves the name, which belongs to the final file. The following folder
  // fsync makes the rename durable, and its result is ignored.
  committed_ = true;
  ::fsync(dirFd_);
  return true;
}

bool TempFile::commitNew(const std::string& name, mode_t mode) {
  if (!plainName(name)) return fail(kInvalidParameter);
  if (!prepare(mode)) return false;
  // A link to the finished file takes the name only when it is free; the temporary name goes.
  if (::linkat(dirFd_, name_.c_str(), dirFd_, name.c_str(), 0) != 0) {
    const int err = errno;
    discard();
    // EEXIST means the final name is already taken.
    return fail(err == EEXIST ? kFileExists : kWriteFault);
  }
  ::unlinkat(dirFd_, name_.c_str(), 0);
  committed_ = true;
  ::fsync(dirFd_);
  return true;
}

bool TempFile::isTempName(const std::string& name, const std::string& prefix) {
  const std::size_t suffix = std::char_traits<char>::length(kTempSuffix);
  // Example: prefix ".a." needs a name of 3 + 12 + 4 = 19 characters, starting ".a." and ending
  // ".tmp".
  if (name.size() != prefix.size() + kRandomLength + suffix || name.rfind(prefix, 0) != 0 ||
      !name.ends_with(kTempSuffix))
    return false;
  for (std::size_t i = prefix.size(); i < prefix.size() + kRandomLength; ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

namespace {

ErrorCode writeThroughTemp(const fs::path& file, std::span<const std::uint8_t> data, mode_t mode, bool onlyNew) {
  const std::string name = file.filename().string();
  if (!plainName(name)) return kInvalidParameter;
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  // For "conf.ini" the temporary file is ".conf.ini.<12 characters>.tmp" beside the target, so the
  // rename or link never leaves that folder.
  TempFile temp(folder, "." + name + ".");
  // Exhausted name attempts become kWriteFault, so a kFileExists from createFileOnce only ever
  // means the target already exists.
  if (!temp.valid()) return lastError() == kFileExists ? kWriteFault : lastError();
  if (!temp.write(data)) return kWriteFault;
  if (!(onlyNew ? temp.commitNew(name, mode) : temp.commit(name, mode))) return lastError();
  return kSuccess;
}

}  // namespace

ErrorCode replaceFile(const fs::path& file, std::span<const std::uint8_t> data, mode_t mode) {
  return writeThroughTemp(file, data, mode, false);
}

ErrorCode createFileOnce(const fs::path& file, std::span<const std::uint8_t> data, mode_t mode) {
  return writeThroughTemp(file, data, mode, true);
}

}  // namespace platform
