#include "PublishedState.h"

#include "platform/machine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace healthchk {

std::filesystem::path publishedStatePath() {
  const std::filesystem::path folder = platform::sessionFolder();
  return folder.empty() ? folder : folder / kAovxdStateFileName;
}

bool readPublishedState(AovxdState& out) { return readPublishedState(publishedStatePath(), out); }

namespace {

// True while a monitor holds its read lock on the open file (see ResidentMonitor.h).
bool monitorHoldsLock(int fd) {
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

}  // namespace

bool readPublishedState(const std::filesystem::path& file, AovxdState& out) {
  out = AovxdState{};
  if (file.empty()) return false;
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  // One byte more than the record tells a longer file apart.
  std::uint8_t bytes[kAovxdStateSize + 1];
  struct stat st {};
  ssize_t size = -1;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    do size = ::read(fd, bytes, sizeof bytes);
    while (size < 0 && errno == EINTR);
  }
  AovxdState state;
  const bool live = size >= 0 && aovxdDecodeState(bytes, static_cast<std::size_t>(size), state) && monitorHoldsLock(fd);
  ::close(fd);
  if (!live) return false;
  out = state;
  return true;
}

}  // namespace healthchk
