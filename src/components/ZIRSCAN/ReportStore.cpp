#include "ReportStore.h"

#include "ComponentFiles.h"

#include "interfaces/RecordBytes.h"
#include "platform/machine.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace zirscan {

namespace {

constexpr std::uint32_t kFileMagic = 0x5450525A;   // "ZRPT"
constexpr std::uint32_t kFrameMagic = 0x544E5645;  // "EVNT"
constexpr std::uint32_t kVersion = 1;

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes) { return componentfiles::crc32(bytes); }

std::filesystem::path ReportStore::DefaultFile() {
  const std::filesystem::path machine = platform::machineFolder();
  if (machine.empty()) return {};
  const std::filesystem::path folder = machine / "report";
  if (!platform::ensureFolder(folder, 0755)) return {};
  return folder / "events.dat";
}

bool ReportStore::Append(const std::uint8_t* record) { return AppendMany(record, 1); }

namespace {

// Opens the report in its folder for appending: never through a link, never anything but a
// regular file, created 0644 when missing, 0664 in a folder its group may write (the machine's
// report, which the resident monitors of all users append to through the product's group).
int openReport(int dir, const std::string& name, bool& created) {
  struct stat folder {};
  const mode_t mode = ::fstat(dir, &folder) == 0 && (folder.st_mode & S_IWGRP) != 0 ? 0664 : 0644;
  created = false;
  constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    fd = ::openat(dir, name.c_str(), kFlags);
    if (fd >= 0 || errno != ENOENT) break;
    fd = ::openat(dir, name.c_str(), kFlags | O_CREAT | O_EXCL, mode);
    created = fd >= 0;
    if (fd >= 0)
      ::fchmod(fd, mode);
    else if (errno != EEXIST)
      break;  // EEXIST: another appender made it meanwhile
  }
  struct stat st {};
  if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// True while fd is still the file that has the name (no one moved it aside meanwhile).
bool stillNamed(int dir, const std::string& name, int fd) {
  struct stat named {
  }, open{};
  return ::fstatat(dir, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &open) == 0 &&
         named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// Keeps a damaged report for a person to look at: "<name>.damaged", ".damaged.1", ...
bool moveAside(int dir, const std::string& name) {
  for (int i = 0; i < 100; ++i) {
    const std::string aside = name + ".damaged" + (i == 0 ? "" : "." + std::to_string(i));
    if (::renameat2(dir, name.c_str(), dir, aside.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

}  // namespace

bool ReportStore::AppendMany(const std::uint8_t* records, std::size_t count) {
  if (!records || count == 0 || count > kMaxAppend || !file_.has_filename()) return false;
  const std::string name = file_.filename().string();
  const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  int fd = -1;
  bool ok = false;
  bool created = false;
  for (int attempt = 0; attempt < 8 && !ok; ++attempt) {
    if (fd >= 0) ::close(fd);
    bool madeNow = false;
    fd = openReport(dir, name, madeNow);
    created = created || madeNow;
    // The monitor, the simulator and other recorders may append at the same moment.
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) break;
    if (!stillNamed(dir, name, fd)) continue;
    off_t size = ::lseek(fd, 0, SEEK_END);
    std::uint8_t header[kHeaderSize];
    if (size < 0) break;
    if (size < static_cast<off_t>(kHeaderSize)) {
      // A new file, or one whose header was never completed: start it over.
      recordPutU32(header, 0, kFileMagic);
      recordPutU32(header, 4, kVersion);
      if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, header, kHeaderSize, 0) != static_cast<ssize_t>(kHeaderSize)) break;
      size = static_cast<off_t>(kHeaderSize);
    } else {
      if (::pread(fd, header, kHeaderSize, 0) != static_cast<ssize_t>(kHeaderSize)) break;
      if (recordGetU32(header, 0) != kFileMagic) {
        // A damaged header: the events behind it are kept aside, a new report begins.
        if (!moveAside(dir, name)) break;
        continue;
      }
      // A report of another version: never written over (clearing it starts a new one).
      if (recordGetU32(header, 4) != kVersion) break;
      // Cut off a frame torn by an earlier crash so the new one starts on a frame boundary.
      const off_t whole = static_cast<off_t>(kHeaderSize) + (size - static_cast<off_t>(kHeaderSize)) /
                                                                static_cast<off_t>(kFrameSize) *
                                                                static_cast<off_t>(kFrameSize);
      if (whole != size && ::ftruncate(fd, whole) != 0) break;
      size = whole;
    }
    std::vector<std::uint8_t> frames(kFrameSize * count);
    for (std::size_t i = 0; i < count; ++i) {
      std::uint8_t* frame = frames.data() + i * kFrameSize;
      const std::uint8_t* record = records + i * kEventSize;
      recordPutU32(frame, 0, kFrameMagic);
      std::copy(record, record + kEventSize, frame + 4);
      recordPutU32(frame, 4 + kEventSize, crc32({record, kEventSize}));
    }
    if (::lseek(fd, size, SEEK_SET) != size || !writeAll(fd, frames.data(), frames.size()) || ::fsync(fd) != 0) break;
    if (created) ::fsync(dir);  // a file made by this append must survive a crash as well
    ok = true;
  }
  if (fd >= 0) ::close(fd);
  ::close(dir);
  return ok;
}

std::size_t ReportStore::Read(const std::function<void(const std::uint8_t* record)>& visit) const {
  std::FILE* in = std::fopen(file_.c_str(), "rb");
  if (!in) return 0;
  std::size_t delivered = 0;
  std::uint8_t header[kHeaderSize];
  if (std::fread(header, 1, kHeaderSize, in) == kHeaderSize && recordGetU32(header, 0) == kFileMagic &&
      recordGetU32(header, 4) == kVersion) {
    // Frames are read a batch at a time; a short batch ends with the file (or a torn last
    // frame). Frames sit at fixed places, so a damaged one is skipped and the rest delivered:
    // events appended after the damage stay visible.
    constexpr std::size_t kBatchFrames = 128;
    std::vector<std::uint8_t> batch(kFrameSize * kBatchFrames);
    for (;;) {
      const std::size_t frames = std::fread(batch.data(), kFrameSize, kBatchFrames, in);
      for (std::size_t i = 0; i < frames; ++i) {
        const std::uint8_t* frame = batch.data() + i * kFrameSize;
        const std::uint8_t* record = frame + 4;
        if (recordGetU32(frame, 0) != kFrameMagic || recordGetU32(frame, 4 + kEventSize) != crc32({record, kEventSize}))
          continue;
        visit(record);
        ++delivered;
      }
      if (frames < kBatchFrames) break;
    }
  }
  std::fclose(in);
  return delivered;
}

bool ReportStore::HasEvents() const {
  std::error_code error;
  const auto size = std::filesystem::file_size(file_, error);
  return !error && size >= kHeaderSize + kFrameSize;
}

bool ReportStore::Clear() {
  std::error_code error;
  std::filesystem::remove(file_, error);
  return !error;
}

}  // namespace zirscan
