// Files of the product libraries: bounded reads, atomic replacement, cross-process locks.
// Results are platform error codes (platform/error.h).
#pragma once

#include "platform/error.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace componentfiles {

// CRC-32 (the zlib/IEEE polynomial) of a byte run, as the data files store it.
std::uint32_t crc32(std::span<const std::uint8_t> bytes);

// The folder of the library (or program) this code is linked into.
std::filesystem::path ownModuleFolder();

// Reads a whole file of at most maxSize bytes. kFileNotFound when it does not exist,
// kInvalidData when it is larger than maxSize, kReadFault on other errors.
platform::ErrorCode readFile(const std::filesystem::path& file, std::size_t maxSize,
                             std::vector<std::uint8_t>& out);

// Replaces file with data so that a crash at any moment leaves either the old or the new
// file whole: a temporary file in the same folder is written, flushed to disk and renamed
// over the old one, then the folder is flushed. mode gives the new file's permission bits.
// On failure the old file is untouched, the temporary file removed, kWriteFault returned.
platform::ErrorCode writeFileAtomically(const std::filesystem::path& file,
                                        std::span<const std::uint8_t> data,
                                        unsigned mode = 0644);

// Creates a new file exclusively with the given bits (0600 for keys), flushed to disk.
// kFileExists when it exists already.
platform::ErrorCode createFileExclusive(const std::filesystem::path& file,
                                        std::span<const std::uint8_t> data, unsigned mode);

// An exclusive lock on a lock file, held across processes until destruction. A crashed
// holder's lock goes with its process.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& lockFile);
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
