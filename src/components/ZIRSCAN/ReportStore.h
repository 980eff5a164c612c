// The scan-control library's persistent report: a file of fixed-size event records.
//
// Layout: an 8-byte header ("ZRPT", version 1 little-endian), then frames of
// "EVNT" + the 1628-byte record + CRC-32 of the record. Appends write one whole frame at the
// end of the file after cutting off a torn tail, so what is stored is never touched and a
// crash mid-write loses at most the frame being written. A file shorter than the header is
// started over; one whose header is damaged is moved aside ("events.dat.damaged", then
// ".damaged.1", ...) and a new one begun. Appends never follow a link. Reading skips a frame that fails its
// check and stops at a short last frame: every sound record is delivered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

namespace zirscan {

inline constexpr std::size_t kEventSize = 1628;
inline constexpr std::size_t kHeaderSize = 8;
inline constexpr std::size_t kFrameSize = 4 + kEventSize + 4;

std::uint32_t crc32(std::span<const std::uint8_t> bytes);

class ReportStore {
 public:
  explicit ReportStore(std::filesystem::path file) : file_(std::move(file)) {}
  // The machine's report file (<machine folder>/report/events.dat); empty when the machine's
  // folders are refused.
  static std::filesystem::path DefaultFile();

  const std::filesystem::path& File() const { return file_; }
  bool Append(const std::uint8_t* record);
  // Appends `count` consecutive records with one write and one flush to disk.
  static constexpr std::size_t kMaxAppend = 1'000'000;
  bool AppendMany(const std::uint8_t* records, std::size_t count);
  // Calls visit for every sound record in stored order (damaged frames skipped); the count.
  std::size_t Read(const std::function<void(const std::uint8_t* record)>& visit) const;
  // True when the file holds at least one frame.
  bool HasEvents() const;
  // Empties the report, damaged or not.
  bool Clear();

 private:
  std::filesystem::path file_;
};

}  // namespace zirscan
