/*
 * Reads the product's files under a size limit, dates data files, finds this module's own folder
 * and holds cross-process locks. dataFileDate reads at most kDataHeadSize bytes and passes them to
 * dataHeadDate. It then writes either the parsed head date through putSystemTime or, when there is
 * none, the file's change time through fileSystemTime; both fill the same system time record.
 * FileLock owns one descriptor carrying a flock lock, which lasts exactly as long as the object.
 */
#include "ComponentFiles.h"

#include "interfaces/RecordBytes.h"
#include "interfaces/SystemTime.h"

#include <libdeflate.h>

#include <algorithm>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>

namespace componentfiles {

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
  // The same CRC-32 as zlib's; libdeflate uses the processor's carry-less multiply where there
  // is one, several times faster on large report files.
  return libdeflate_crc32(0, bytes.data(), bytes.size());
}

platform::ErrorCode fileSystemTime(const std::filesystem::path& file, std::uint8_t* systemTime) {
  using namespace std::chrono;
  // A null record is rejected before the file is touched.
  if (!systemTime) return platform::kInvalidParameter;
  std::error_code error;
  const std::filesystem::file_time_type changed = std::filesystem::last_write_time(file, error);
  // A missing file gives kFileNotFound; any other failure gives kReadFault.
  if (error) return error == std::errc::no_such_file_or_directory ? platform::kFileNotFound : platform::kReadFault;
  // The file clock is converted to the system clock (UTC) and truncated to milliseconds. Flooring
  // to days then splits it into a date and a time of day; 13:07:09.250 gives hour 13, minute 7,
  // second 9, milliseconds 250.
  const auto utc = time_point_cast<milliseconds>(file_clock::to_sys(changed));
  const auto day = floor<days>(utc);
  const year_month_day date(day);
  const hh_mm_ss time(utc - day);
  const auto put = [systemTime](std::size_t offset, unsigned value) {
    recordPutU16(systemTime, offset, static_cast<std::uint16_t>(value));
  };
  put(ORVAN_SYSTEMTIME_YEAR, static_cast<unsigned>(static_cast<int>(date.year())));
  put(ORVAN_SYSTEMTIME_MONTH, static_cast<unsigned>(date.month()));
  // c_encoding numbers Sunday 0 through Saturday 6, the same as dayOfWeek.
  put(ORVAN_SYSTEMTIME_DAY_OF_WEEK, weekday(day).c_encoding());
  put(ORVAN_SYSTEMTIME_DAY, static_cast<unsigned>(date.day()));
  put(ORVAN_SYSTEMTIME_HOUR, static_cast<unsigned>(time.hours().count()));
  put(ORVAN_SYSTEMTIME_MINUTE, static_cast<unsigned>(time.minutes().count()));
  put(ORVAN_SYSTEMTIME_SECOND, static_cast<unsigned>(time.seconds().count()));
  put(ORVAN_SYSTEMTIME_MILLISECONDS, static_cast<unsigned>(time.subseconds().count()));
  return platform::kSuccess;
}

bool dataHeadDate(std::string_view head, std::optional<Date>& date) {
  constexpr std::string_view kDateLine = "; Date: ";
  date.reset();
  // Only the leading lines that start with ';' are searched; the first line without ';' ends the
  // head.
  while (!head.empty() && head.front() == ';') {
    const std::size_t end = head.find('\n');
    if (end == std::string_view::npos) break;  // cut by the read limit: not a whole line
    std::string_view line = head.substr(0, end);
    head.remove_prefix(end + 1);
    // A CRLF line ending is accepted.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Other head lines are skipped. The prefix must match exactly, in case and spacing.
    if (line.substr(0, kDateLine.size()) != kDateLine) continue;
    date = parseDate(line.substr(kDateLine.size()));
    // The first date line decides: if it is invalid the result is false, and no later line is
    // tried.
    return date.has_value();
  }
  // With no date line the result is true and date stays empty, so the caller falls back to the
  // file's change time.
  return true;
}

platform::ErrorCode dataFileDate(const std::filesystem::path& file, std::uint8_t* systemTime) {
  if (!systemTime) return platform::kInvalidParameter;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::error_code error;
    // An open failure on an existing file is a read fault rather than a missing file.
    return std::filesystem::exists(file, error) ? platform::kReadFault : platform::kFileNotFound;
  }
  std::string head(kDataHeadSize, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // Only bad() counts as a failure, because reading a file shorter than the head sets eof and
  // fail, which is expected here.
  if (in.bad()) return platform::kReadFault;
  head.resize(static_cast<std::size_t>(in.gcount()));
  // A 100-byte file whose last line has no newline becomes 101 bytes here, so a final "; Date:
  // ..." line is still parsed. A full head gets no newline, because its last line may be cut off.
  if (head.size() < kDataHeadSize) head += '\n';  // the whole file: its last line is whole too
  std::optional<Date> date;
  if (!dataHeadDate(head, date)) return platform::kInvalidData;
  if (!date) return fileSystemTime(file, systemTime);
  putSystemTime(*date, systemTime);
  return platform::kSuccess;
}

std::filesystem::path ownModuleFolder() {
  Dl_info info{};
  // dladdr on this function's own address finds the module that contains it; on failure the result
  // is an empty path.
  if (::dladdr(reinterpret_cast<void*>(&ownModuleFolder), &info) == 0 || !info.dli_fname) return {};
  std::error_code ec;
  std::filesystem::path path = std::filesystem::canonical(info.dli_fname, ec);
  // If canonical fails, the path is made absolute without resolving links.
  if (ec) path = std::filesystem::absolute(info.dli_fname, ec);
  return path.parent_path();
}

platform::ErrorCode readFile(const std::filesystem::path& file, std::size_t maxSize, std::vector<std::uint8_t>& out,
                             Links links) {
  // O_NOFOLLOW makes open fail when the last name is a symbolic link. O_NONBLOCK keeps open from
  // blocking on a FIFO, which the regular-file check below then rejects.
  const int noFollow = links == Links::Refuse ? O_NOFOLLOW | O_NONBLOCK : 0;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | noFollow);
  // ENOTDIR covers a path whose folder part is not a folder.
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? platform::kFileNotFound : platform::kReadFault;
  struct stat st {};
  if (links == Links::Refuse && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd);
    return platform::kReadFault;
  }
  std::vector<std::uint8_t> data;
  // Large files are read without reallocating on the way.
  struct stat info {};
  // Space is reserved only when the reported size is within the limit; a larger file fails in the
  // loop anyway.
  if (::fstat(fd, &info) == 0 && info.st_size > 0 && static_cast<std::size_t>(info.st_size) <= maxSize)
    data.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t buffer[65536];
  platform::ErrorCode result = platform::kSuccess;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A read interrupted by a signal is retried.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result = platform::kReadFault;
      break;
    }
    if (n == 0) break;
    // The limit is checked before the bytes are kept, so memory never grows past maxSize, even if
    // the file grew after fstat. With maxSize 100, a 150-byte file fails on its first read with
    // kInvalidData.
    if (data.size() + static_cast<std::size_t>(n) > maxSize) {
      result = platform::kInvalidData;
      break;
    }
    data.insert(data.end(), buffer, buffer + n);
  }
  ::close(fd);
  // On any failure out is left as it was.
  if (result == platform::kSuccess) out = std::move(data);
  return result;
}

FileLock::FileLock(const std::filesystem::path& lockFile, Wait wait) {
  // The lock file is created if needed; a symbolic link at that name is refused.
  fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd_ < 0) return;
  // An interrupted flock is retried. Any other failure, such as the lock being busy with Wait::No,
  // closes the descriptor, so held() is false.
  while (::flock(fd_, wait == Wait::Yes ? LOCK_EX : LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) {
      ::close(fd_);
      fd_ = -1;
      return;
    }
  }
}

bool FileLock::tryLock(const std::filesystem::path& lockFile) {
  const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  // Any failure to open, including a missing lock file, reports the lock as free.
  if (fd < 0) return true;
  // A lock taken here is released at once by the close below.
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace componentfiles
