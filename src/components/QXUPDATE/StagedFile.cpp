/*
 * Runs a producer and consumer pipeline. add() copies pieces into the block in filling_, and full
 * blocks go to queue_. The writer thread started by the constructor writes them, hashes them and
 * hands them back through free_ for reuse. The shared state (queue_, free_, blocksMade_, closing_,
 * failure_, written_) is guarded by lock_, and changed_ wakes both sides after each change.
 * finish() must follow the last add() to queue the partial block, join the thread, fsync and
 * close. The destructor sets closing_, lets the thread drain the queue, joins it and closes
 * without fsync.
 */
#include "StagedFile.h"

#include "Installer.h"
#include "interfaces/QXUPDATE.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qxupdate {

namespace {
// Write-back is started for each further 8 MiB written, so dirty data does not pile up for the
// fsync in finish().
constexpr std::uint64_t kWriteBackStep = 8u << 20;
}  // namespace

StagedFile::StagedFile(const std::filesystem::path& file, bool executable) {
  // O_EXCL with O_NOFOLLOW refuses an existing file or a symbolic link at the path; the mode is
  // still reduced by the umask.
  fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, executable ? 0755 : 0644);
  if (fd_ < 0) {
    openFailure_ = fileErrorCode(errno, QXUPDATE_ERR_STAGING);
    return;
  }
  // The thread starts only when the file opened; otherwise fd_ stays negative and add(), finish()
  // and failure() return openFailure_.
  thread_ = std::thread([this] { writer(); });
}

StagedFile::~StagedFile() {
  {
    std::lock_guard guard(lock_);
    closing_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
  if (fd_ >= 0) ::close(fd_);
}

std::int32_t StagedFile::failure() const {
  if (openFailure_) return openFailure_;
  std::lock_guard guard(lock_);
  return failure_;
}

bool StagedFile::takeBlock() {
  std::unique_lock guard(lock_);
  // At most kBlocks (8) blocks ever exist, so while all of them are queued or being written add()
  // waits here, keeping memory to 8 MiB per file.
  changed_.wait(guard, [this] { return failure_ != 0 || !free_.empty() || blocksMade_ < kBlocks; });
  if (failure_) return false;
  if (!free_.empty()) {
    filling_ = std::move(free_.back());
    free_.pop_back();
  } else {
    filling_.data = std::make_unique_for_overwrite<std::uint8_t[]>(kBlockSize);
    ++blocksMade_;
  }
  filling_.used = 0;
  return true;
}

void StagedFile::queueFilling() {
  {
    std::lock_guard guard(lock_);
    queue_.push_back(std::move(filling_));
  }
  // Leaves filling_ without data so the next add() calls takeBlock().
  filling_ = Block{};
  changed_.notify_all();
}

std::int32_t StagedFile::add(const std::uint8_t* data, std::size_t size) {
  if (openFailure_) return openFailure_;
  while (size > 0) {
    if (!filling_.data && !takeBlock()) return failure();
    const std::size_t n = std::min(size, kBlockSize - filling_.used);
    std::memcpy(filling_.data.get() + filling_.used, data, n);
    filling_.used += n;
    data += n;
    size -= n;
    // A full block is handed over at once; a partial one stays in filling_ until more data arrives
    // or finish() queues it.
    if (filling_.used == kBlockSize) queueFilling();
  }
  // Surfaces a write failure of an earlier block, so the transfer stops at the next piece.
  return failure();
}

void StagedFile::writer() {
  std::uint64_t startedWriteBack = 0;
  while (true) {
    Block block;
    {
      std::unique_lock guard(lock_);
      changed_.wait(guard, [this] { return closing_ || !queue_.empty(); });
      // Returns only once closing is set and the queue is drained, so queued blocks are still
      // written; it also stops at a recorded failure.
      if (queue_.empty() || failure_) return;
      block = std::move(queue_.front());
      queue_.pop_front();
    }
    const std::uint8_t* data = block.data.get();
    std::size_t left = block.used;
    std::int32_t code = 0;
    while (left > 0) {
      const ssize_t n = ::write(fd_, data, left);
      if (n < 0 && errno == EINTR) continue;
      // A write that returns 0 bytes counts as ENOSPC, so the loop cannot spin.
      if (n <= 0) {
        code = fileErrorCode(n < 0 ? errno : ENOSPC, QXUPDATE_ERR_STAGING_WRITE);
        break;
      }
      data += n;
      left -= static_cast<std::size_t>(n);
    }
    // Only fully written blocks enter the digest.
    if (code == 0) hash_.add(block.data.get(), block.used);
    std::uint64_t written;
    {
      std::lock_guard guard(lock_);
      if (code) failure_ = code;
      // Counts the bytes actually written, including a partial write before a failure.
      written_ += block.used - left;
      written = written_;
      free_.push_back(std::move(block));
    }
    changed_.notify_all();
    if (code) return;
    // With 1 MiB blocks, write-back starts after the 8th block for bytes 0 to 8 MiB, then after
    // the 16th for 8 to 16 MiB, and so on.
    if (written - startedWriteBack >= kWriteBackStep) {
      ::sync_file_range(fd_, static_cast<off_t>(startedWriteBack), static_cast<off_t>(written - startedWriteBack),
                        SYNC_FILE_RANGE_WRITE);
      startedWriteBack = written;
    }
  }
}

std::int32_t StagedFile::finish(Digest& digest, std::uint64_t& size) {
  if (openFailure_) return openFailure_;
  // Queues the partial last block; an empty one is not queued.
  if (filling_.data && filling_.used > 0) queueFilling();
  {
    std::lock_guard guard(lock_);
    closing_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
  // Read without the lock because the thread has been joined.
  std::int32_t code = failure_;
  if (code == 0 && ::fsync(fd_) != 0) code = fileErrorCode(errno, QXUPDATE_ERR_STAGING_WRITE);
  if (::close(fd_) != 0 && code == 0) code = fileErrorCode(errno, QXUPDATE_ERR_STAGING_WRITE);
  fd_ = -1;
  digest = hash_.finish();
  size = written_;
  return code;
}

}  // namespace qxupdate
