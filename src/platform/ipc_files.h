// File, lock and socket helpers shared by the named objects and the message windows.
// Internal to the platform layer.
#pragma once

#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace platform::ipc {

// Owns a file descriptor.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(Fd&& other) noexcept : fd_(other.release()) {}
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void reset(int fd = -1);

 private:
  int fd_ = -1;
};

// True while a process of that id exists (including one of another user).
bool pidAlive(unsigned long pid);

// Sleeps a little longer at each call (1 ms doubling up to 10 ms) so pollers stay cheap.
void backoffSleep(int& stepMs);

// Takes a flock() lock (LOCK_SH or LOCK_EX), polling until timeoutMs has passed
// (0xFFFFFFFF: forever). Returns 0, EWOULDBLOCK on timeout, or another errno.
int lockWithTimeout(int fd, int operation, std::uint32_t timeoutMs);

// Opens the folder for *at() calls and locking, creating it with exactly `mode` when missing
// (openCheckedFolder: a link or a folder another user could change is refused).
Fd openFolder(const std::filesystem::path& folder, mode_t mode);

// Opens a regular file inside dirFd without following links and without blocking on
// special files. With create, a missing file is made with exactly `mode` (O_EXCL settles
// racing creators); *created tells whether this call made it. Returns an invalid Fd with
// errno set on failure (EINVAL when the entry is not a regular file).
Fd openRegularAt(int dirFd, const std::string& name, int flags, bool create, mode_t mode, bool* created = nullptr);

// A Unix socket address for a path of any length: paths too long for sun_path are reached
// through /proc/self/fd and a descriptor of their folder, which this object keeps open.
class UnixAddress {
 public:
  bool set(const std::filesystem::path& path);
  const sockaddr* addr() const { return reinterpret_cast<const sockaddr*>(&addr_); }
  socklen_t length() const { return length_; }

 private:
  sockaddr_un addr_{};
  socklen_t length_ = 0;
  Fd folder_;
};

// Maps errno values to the platform's error codes.
std::uint32_t errorFromErrno(int err);

}  // namespace platform::ipc
