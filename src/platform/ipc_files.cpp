/*
 * Small POSIX building blocks for the cross-process objects: an owning descriptor, a liveness
 * probe for process ids, a polling flock with a deadline, guarded opening of folders and regular
 * files, Unix socket addresses that get past sun_path's size limit, and a mapping from errno to
 * platform codes. lockWithTimeout drives backoffSleep, and its EWOULDBLOCK timeout maps through
 * errorFromErrno to kWaitTimeout.
 */
#include "platform/ipc_files.h"

#include "platform/error.h"
#include "platform/machine.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace platform::ipc {

// Closes any descriptor already held before taking the new one, so reset() with no argument just
// closes, and move assignment frees the target's old descriptor.
void Fd::reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

bool pidAlive(unsigned long pid) {
  if (pid == 0 || pid > 0x7FFFFFFFul) return false;
  // Pid 0 is refused because kill(0, ...) addresses the whole process group, and ids beyond
  // pid_t's range are refused before the cast. Signal 0 only probes, and EPERM means the process
  // exists but belongs to another user, so it counts as alive.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

void backoffSleep(int& stepMs) {
  std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
  // Successive steps are 1, 2, 4, 8, then 10 ms from then on.
  stepMs = stepMs >= 5 ? 10 : stepMs * 2;
}

int lockWithTimeout(int fd, int operation, std::uint32_t timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int step = 1;
  for (;;) {
    // LOCK_NB turns the blocking flock into a poll so the deadline can be kept; EINTR retries at
    // once.
    if (::flock(fd, operation | LOCK_NB) == 0) return 0;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return errno;
    if (timeoutMs != 0xFFFFFFFFu) {
      const auto now = std::chrono::steady_clock::now();
      if (now >= deadline) return EWOULDBLOCK;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
      // Shrinks the next sleep to the time left, at least 1 ms, so the wait overshoots the
      // deadline only a little; e.g. 3 ms left with step 8 sleeps 3 ms.
      if (left < step) step = static_cast<int>(left > 0 ? left : 1);
    }
    backoffSleep(step);
  }
}

Fd openFolder(const std::filesystem::path& folder, mode_t mode) { return Fd(openCheckedFolder(folder, mode)); }

Fd openRegularAt(int dirFd, const std::string& name, int flags, bool create, mode_t mode, bool* created) {
  if (created) *created = false;
  const int base = flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  for (int attempt = 0; attempt < 16; ++attempt) {
    // Opening without O_CREAT first: in sticky shared folders O_CREAT on another user's
    // file may be refused even when the file itself may be opened.
    Fd fd(::openat(dirFd, name.c_str(), base));
    if (!fd.valid() && errno == ENOENT && create) {
      fd.reset(::openat(dirFd, name.c_str(), base | O_CREAT | O_EXCL, mode));
      // Another process created the name between the two opens, so the plain open is tried again,
      // for at most 16 rounds in all.
      if (!fd.valid() && errno == EEXIST) continue;
      // After creation with O_EXCL, fchmod sets the exact mode, because the mode passed to open is
      // reduced by the umask.
      if (fd.valid()) {
        ::fchmod(fd.get(), mode);
        if (created) *created = true;
      }
    }
    if (!fd.valid()) return fd;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
      errno = EINVAL;
      return Fd();
    }
    ::fcntl(fd.get(), F_SETFL, flags & O_APPEND);
    // The F_SETFL above keeps only the caller's O_APPEND, which drops the O_NONBLOCK used while
    // opening so later reads and writes block normally.
    return fd;
  }
  errno = EEXIST;
  return Fd();
}

bool UnixAddress::set(const std::filesystem::path& path) {
  addr_ = {};
  addr_.sun_family = AF_UNIX;
  std::string target = path.string();
  if (target.size() >= sizeof(addr_.sun_path)) {
    folder_.reset(::open(path.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder_.valid()) return false;
    // The kept folder descriptor makes this short alias resolve to the same folder for as long as
    // this object lives; e.g. descriptor 5 gives /proc/self/fd/5/ followed by the file name.
    target = "/proc/self/fd/" + std::to_string(folder_.get()) + "/" + path.filename().string();
    if (target.size() >= sizeof(addr_.sun_path)) {
      errno = ENAMETOOLONG;
      return false;
    }
  }
  std::memcpy(addr_.sun_path, target.data(), target.size());
  // addr_ was zeroed, so the byte after the path is already the terminating NUL counted in this
  // length.
  length_ = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + target.size() + 1);
  return true;
}

std::uint32_t errorFromErrno(int err) {
  switch (err) {
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return kAccessDenied;
    case ENOMEM:
    case ENOSPC:
    case EMFILE:
    case ENFILE: return kNotEnoughMemory;
    case ENAMETOOLONG: return kFilenameTooLong;
    case EEXIST: return kFileExists;
    case EINVAL: return kInvalidParameter;
    // Matches lockWithTimeout's timeout result, so a lock that timed out reports kWaitTimeout.
    case EWOULDBLOCK: return kWaitTimeout;
    default: return kUnexpected;
  }
}

}  // namespace platform::ipc
