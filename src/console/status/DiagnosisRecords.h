// The self-diagnosis request (639 bytes, exchanged with "HealthChk.dll") and results
// (160 bytes, kept by the main window). Byte layouts and offsets are those of
// interfaces/HealthChk.h; fields are read and written little-endian at their offsets.
#pragma once

#include "interfaces/HealthChk.h"
#include "interfaces/RecordBytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

template <std::size_t Size>
class FixedRecord {
 public:
  static constexpr std::size_t kSize = Size;

  uint32_t u32(std::size_t offset) const { return recordGetU32(bytes_.data(), offset); }
  void setU32(std::size_t offset, uint32_t value) { recordPutU32(bytes_.data(), offset, value); }
  uint64_t u64(std::size_t offset) const { return recordGetU64(bytes_.data(), offset); }
  void setU64(std::size_t offset, uint64_t value) { recordPutU64(bytes_.data(), offset, value); }

  // A NUL-terminated text in a field of `width` bytes; never reads past the field.
  std::string text(std::size_t offset, std::size_t width) const {
    std::string out;
    for (std::size_t i = 0; i < width && bytes_[offset + i] != 0; ++i)
      out.push_back(static_cast<char>(bytes_[offset + i]));
    return out;
  }
  // Writes at most width - 1 characters and zero-fills the rest of the field.
  void setText(std::size_t offset, std::size_t width, const std::string& value) {
    for (std::size_t i = 0; i < width; ++i)
      bytes_[offset + i] = i + 1 < width && i < value.size() ? static_cast<uint8_t>(value[i]) : 0;
  }

  uint8_t* data() { return bytes_.data(); }
  const uint8_t* data() const { return bytes_.data(); }
  bool operator==(const FixedRecord&) const = default;

 private:
  std::array<uint8_t, Size> bytes_{};
};

class DiagnosisRequest : public FixedRecord<HCHK_REQUEST_SIZE> {
 public:
  // Size and format number set, everything else 0.
  DiagnosisRequest() {
    setU32(HCHK_REQ_SIZE, HCHK_REQUEST_SIZE);
    setU32(HCHK_REQ_FORMAT, HCHK_FORMAT_NUMBER);
  }
  uint64_t enabled() const { return u64(HCHK_REQ_ENABLED); }
  uint64_t installed() const { return u64(HCHK_REQ_INSTALLED); }
  uint64_t running() const { return u64(HCHK_REQ_RUNNING); }
  uint64_t active() const { return u64(HCHK_REQ_ACTIVE); }
  uint64_t installable() const { return u64(HCHK_REQ_REMOVAL_INSTALLABLE); }
  uint32_t level() const { return u32(HCHK_REQ_LEVEL); }
  uint32_t signatureHours() const { return u32(HCHK_REQ_SIG_HOURS); }
  bool signaturePresent() const { return u32(HCHK_REQ_SIG_PRESENT) != 0; }
  std::string signatureDate() const { return text(HCHK_REQ_SIG_DATE, HCHK_REQ_SIG_DATE_SIZE); }
  uint32_t problem() const { return u32(HCHK_REQ_PROBLEM); }
};

class DiagnosisResults : public FixedRecord<HCHK_RESULTS_SIZE> {
 public:
  static constexpr std::size_t kDateWidth = 24;
  // The values a run starts from: every protection unknown, signature not yet determined,
  // level 22 of 0..100, not answered, the generic recommendation.
  DiagnosisResults() {
    setU32(HCHK_RES_SIZE, HCHK_RESULTS_SIZE);
    setU32(HCHK_RES_SIG_STATE, 5);
    setU32(HCHK_RES_RESIDENT_OVERALL, 7);
    for (uint32_t i = 0; i < HCHK_RES_STATE_COUNT; ++i) setU32(HCHK_RES_FIRST_STATE + 4 * i, HCHK_STATE_UNKNOWN);
    setU32(HCHK_RES_LEVEL, 22);
    setU32(HCHK_RES_GAUGE_MAX, 100);
    setU32(HCHK_RES_RECOMMENDATION, 0x300000);
  }
  uint32_t state(std::size_t offset) const { return u32(offset); }
  void setState(std::size_t offset, uint32_t value) { setU32(offset, value); }
  std::string signatureDate() const { return text(HCHK_RES_SIG_DATE, kDateWidth); }
  void setSignatureDate(const std::string& date) { setText(HCHK_RES_SIG_DATE, kDateWidth, date); }
};

// Results offsets of the protections, by what they show.
namespace diag {
inline constexpr std::size_t kResident = 48, kResident1 = 52, kResident2 = 56, kMail = 60, kDialers = 64, kSpyware = 68,
                             kJokes = 72, kHackingTools = 76, kScript = 80, kAntiDialer = 84, kAttachments = 88,
                             kUnsafeInternet = 92, kInstantMessaging = 96, kTechGroup = 100, kTech1 = 104, kTech2 = 108,
                             kTech3 = 112, kTech4 = 116, kFirewall = 120;
}  // namespace diag
