// A downloaded file written into the staging folder while the download goes on: the
// transfer hands over pieces, a thread of its own writes them, computes their SHA-256 and
// starts their write-back to disk, so that receiving, hashing and writing overlap and the
// closing flush has little left to do. Pieces are gathered into a few blocks of 1 MiB made
// once per file and reused, so a download of any size allocates (and faults in) at most
// kBlocks of them instead of a buffer per piece, and the thread writes whole megabytes.
#pragma once

#include "Keys.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qxupdate {

class StagedFile {
 public:
  // Creates the file (never over an existing one). failure() tells whether that worked.
  StagedFile(const std::filesystem::path& file, bool executable);
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // 0 so far, or the engine code of the first failure.
  std::int32_t failure() const;
  // Queues a piece; waits while too much is queued. The failure code, 0 when accepted.
  std::int32_t add(const std::uint8_t* data, std::size_t size);
  // Writes what is queued, flushes the file to disk and closes it. 0 or the failure code;
  // `digest` and `size` describe everything written.
  std::int32_t finish(Digest& digest, std::uint64_t& size);

 private:
  struct Block {
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t used = 0;
  };
  static constexpr std::size_t kBlockSize = 1u << 20;
  static constexpr std::size_t kBlocks = 8;

  void writer();
  // The block add() fills next: a free one, a new one while fewer than kBlocks exist, else
  // the first the thread gives back. False when the file failed meanwhile.
  bool takeBlock();
  void queueFilling();

  int fd_ = -1;
  std::int32_t openFailure_ = 0;
  mutable std::mutex lock_;
  std::condition_variable changed_;
  Block filling_;            // only touched by the caller of add() and finish()
  std::deque<Block> queue_;  // full blocks waiting for the thread
  std::vector<Block> free_;  // blocks the thread has written
  std::size_t blocksMade_ = 0;
  bool closing_ = false;
  std::int32_t failure_ = 0;
  std::uint64_t written_ = 0;
  Sha256 hash_;
  std::thread thread_;
};

}  // namespace qxupdate
