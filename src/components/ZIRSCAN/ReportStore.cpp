#include "ReportStore.h"

#include "ComponentFiles.h"

#include "interfaces/RecordBytes.h"
#include "platform/machine.h"

#include <array>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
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
  const std::filesystem::path folder = platform::machineFolder() / "report";
  platform::ensureFolder(folder);
  return folder / "events.dat";
}

bool ReportStore::Append(const std::uint8_t* record) { return AppendMany(record, 1); }

bool ReportStore::AppendMany(const std::uint8_t* records, std::size_t count) {
  if (!records || count == 0 || count > kMaxAppend) return false;
  const int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // The monitor, the simulator and other recorders may append at the same moment.
  if (::flock(fd, LOCK_EX) != 0) {
    ::close(fd);
    return false;
  }
  bool ok = true;
  off_t size = ::lseek(fd, 0, SEEK_END);
  std::uint8_t header[kHeaderSize];
  const bool readable = size >= static_cast<off_t>(kHeaderSize) &&
                        ::pread(fd, header, kHeaderSize, 0) == static_cast<ssize_t>(kHeaderSize);
  if (readable && recordGetU32(header, 0) == kFileMagic && recordGetU32(header, 4) != kVersion) {
    // A report of another version: never written over (clearing it starts a new one).
    ::close(fd);
    return false;
  }
  if (!readable || recordGetU32(header, 0) != kFileMagic) {
    // A new file, or one whose header was never completed: start it over.
    recordPutU32(header, 0, kFileMagic);
    recordPutU32(header, 4, kVersion);
    ok = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, header, kHeaderSize, 0) == static_cast<ssize_t>(kHeaderSize);
    size = static_cast<off_t>(kHeaderSize);
  } else {
    // Cut off a frame torn by an earlier crash so the new one starts on a frame boundary.
    const off_t whole = static_cast<off_t>(kHeaderSize) +
                        (size - static_cast<off_t>(kHeaderSize)) / static_cast<off_t>(kFrameSize) *
                            static_cast<off_t>(kFrameSize);
    if (whole != size) ok = ::ftruncate(fd, whole) == 0;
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
  ok = ok && ::lseek(fd, size, SEEK_SET) == size && writeAll(fd, frames.data(), frames.size()) && ::fsync(fd) == 0;
  ::close(fd);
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
