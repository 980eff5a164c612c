#include "StagedFile.h"

#include "Installer.h"
#include "interfaces/QXUPDATE.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace qxupdate {

namespace {
constexpr std::size_t kMaxQueued = 32u << 20;
constexpr std::uint64_t kWriteBackStep = 8u << 20;
}  // namespace

StagedFile::StagedFile(const std::filesystem::path& file, bool executable) {
  fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, executable ? 0755 : 0644);
  if (fd_ < 0) {
    openFailure_ = fileErrorCode(errno, QXUPDATE_ERR_STAGING);
    return;
  }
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

std::int32_t StagedFile::add(const std::uint8_t* data, std::size_t size) {
  if (openFailure_) return openFailure_;
  std::unique_lock guard(lock_);
  changed_.wait(guard, [this] { return failure_ != 0 || queued_ < kMaxQueued; });
  if (failure_) return failure_;
  queue_.emplace_back(data, data + size);
  queued_ += size;
  guard.unlock();
  changed_.notify_all();
  return 0;
}

void StagedFile::writer() {
  std::uint64_t startedWriteBack = 0;
  while (true) {
    std::vector<std::uint8_t> piece;
    {
      std::unique_lock guard(lock_);
      changed_.wait(guard, [this] { return closing_ || !queue_.empty(); });
      if (queue_.empty() || failure_) return;
      piece = std::move(queue_.front());
      queue_.pop_front();
    }
    const std::uint8_t* data = piece.data();
    std::size_t left = piece.size();
    std::int32_t code = 0;
    while (left > 0) {
      const ssize_t n = ::write(fd_, data, left);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        code = fileErrorCode(n < 0 ? errno : ENOSPC, QXUPDATE_ERR_STAGING_WRITE);
        break;
      }
      data += n;
      left -= static_cast<std::size_t>(n);
    }
    if (code == 0) hash_.add(piece.data(), piece.size());
    std::uint64_t written;
    {
      std::lock_guard guard(lock_);
      queued_ -= piece.size();
      if (code) failure_ = code;
      written_ += piece.size() - left;
      written = written_;
    }
    changed_.notify_all();
    if (code) return;
    if (written - startedWriteBack >= kWriteBackStep) {
      ::sync_file_range(fd_, static_cast<off_t>(startedWriteBack), static_cast<off_t>(written - startedWriteBack),
                        SYNC_FILE_RANGE_WRITE);
      startedWriteBack = written;
    }
  }
}

std::int32_t StagedFile::finish(Digest& digest, std::uint64_t& size) {
  if (openFailure_) return openFailure_;
  {
    std::lock_guard guard(lock_);
    closing_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
  std::int32_t code = failure_;
  if (code == 0 && ::fsync(fd_) != 0) code = fileErrorCode(errno, QXUPDATE_ERR_STAGING_WRITE);
  if (::close(fd_) != 0 && code == 0) code = fileErrorCode(errno, QXUPDATE_ERR_STAGING_WRITE);
  fd_ = -1;
  digest = hash_.finish();
  size = written_;
  return code;
}

}  // namespace qxupdate
