// Files of the product libraries: bounded reads and cross-process locks (whole files are
// replaced with platform::replaceFile).
// Results are platform error codes (platform/error.h).
#pragma once

#include "DateText.h"
#include "platform/error.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace componentfiles {

// CRC-32 (the zlib/IEEE polynomial) of a byte run, as the data files store it.
std::uint32_t crc32(std::span<const std::uint8_t> bytes);

// The folder of the library (or program) this code is linked into.
std::filesystem::path ownModuleFolder();

// The file's last change (UTC) as a date and time record (interfaces/SystemTime.h) of
// ORVAN_SYSTEMTIME_SIZE bytes. kFileNotFound when the file does not exist.
platform::ErrorCode fileSystemTime(const std::filesystem::path& file, std::uint8_t* systemTime);

// The date a data file carries in its head, the leading lines that begin with ';' (at most
// kDataHeadSize bytes are read): a head line "; Date: YYYY-MM-DD hh:mm:ss" (UTC) gives it, so
// the date stays the publisher's when the file is copied or installed. A file without that
// line has the date of its last change. kFileNotFound when the file does not exist,
// kInvalidData when its date line is not a valid date.
inline constexpr std::size_t kDataHeadSize = 4096;
platform::ErrorCode dataFileDate(const std::filesystem::path& file, std::uint8_t* systemTime);

// The head's date line of a data file's first bytes: `date` set when there is one; false when
// the line is there but its date is not valid.
bool dataHeadDate(std::string_view head, std::optional<Date>& date);

enum class Links { Follow, Refuse };

// Reads a whole file of at most maxSize bytes. kFileNotFound when it does not exist,
// kInvalidData when it is larger than maxSize, kReadFault on other errors (with
// Links::Refuse, also when the name is a link or not a regular file).
platform::ErrorCode readFile(const std::filesystem::path& file, std::size_t maxSize, std::vector<std::uint8_t>& out,
                             Links links = Links::Follow);

// An exclusive lock on a lock file, held across processes until destruction. A crashed
// holder's lock goes with its process.
class FileLock {
 public:
  enum class Wait { Yes, No };
  // With Wait::No the lock is not held (held() false) when someone else holds it.
  explicit FileLock(const std::filesystem::path& lockFile, Wait wait = Wait::Yes);
  // True when nobody holds the lock at this moment (it is taken and released at once).
  static bool tryLock(const std::filesystem::path& lockFile);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace componentfiles
