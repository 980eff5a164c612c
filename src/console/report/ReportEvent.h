// One event of the protection report as the scan-control library hands it over: a 1628-byte
// record with 32-bit little-endian integers and NUL-terminated 8-bit texts at fixed offsets.
// Every read stays inside the record: a text without its NUL ends at the record's end (or at
// the end of its fixed-width field).
#pragma once

#include "interfaces/ZIRSCAN.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

namespace ReportField {
inline constexpr std::size_t Type = ZIRSCAN_EVENT_TYPE, Result = ZIRSCAN_EVENT_RESULT, Kind = ZIRSCAN_EVENT_KIND,
                             Source = ZIRSCAN_EVENT_SOURCE, IpProtocol = ZIRSCAN_EVENT_IP_PROTOCOL,
                             MailSubject = ZIRSCAN_EVENT_MAIL_SUBJECT, UpdateKind = ZIRSCAN_EVENT_UPDATE_KIND,
                             IcmpOrIpType = ZIRSCAN_EVENT_ICMP_OR_IP_TYPE, LocalPort = ZIRSCAN_EVENT_LOCAL_PORT,
                             UpdateMode = ZIRSCAN_EVENT_UPDATE_MODE, RemotePort = ZIRSCAN_EVENT_REMOTE_PORT,
                             Direction = ZIRSCAN_EVENT_DIRECTION, LocalIp = ZIRSCAN_EVENT_LOCAL_IP,
                             UpdateError = ZIRSCAN_EVENT_UPDATE_ERROR, SecondaryError = ZIRSCAN_EVENT_SECONDARY_ERROR,
                             UpdateVersion = ZIRSCAN_EVENT_UPDATE_VERSION, RemoteIp = ZIRSCAN_EVENT_REMOTE_IP,
                             Operation = ZIRSCAN_EVENT_OPERATION, Mac = ZIRSCAN_EVENT_MAC,
                             MailSender = ZIRSCAN_EVENT_MAIL_SENDER, ItemName = ZIRSCAN_EVENT_ITEM_NAME,
                             Date = ZIRSCAN_EVENT_DATE, Object = ZIRSCAN_EVENT_OBJECT;
inline constexpr std::size_t LocalIpWidth = ZIRSCAN_EVENT_LOCAL_IP_WIDTH;
}  // namespace ReportField

namespace ReportType {
inline constexpr std::uint32_t Network = 9, Update = 10, Activation = 11, Detection = 12, Scan = 13, Intrusion = 15,
                               SuspiciousOperation = 16;
}

class ReportEvent {
 public:
  static constexpr std::size_t kSize = ZIRSCAN_EVENT_SIZE;
  using Bytes = std::array<std::uint8_t, kSize>;

  ReportEvent() { bytes_.fill(0); }
  // Copies exactly kSize bytes from the record.
  explicit ReportEvent(const std::uint8_t* record);

  const Bytes& bytes() const { return bytes_; }
  Bytes& bytes() { return bytes_; }

  std::uint32_t u32(std::size_t offset) const;
  std::uint16_t low16(std::size_t offset) const { return static_cast<std::uint16_t>(u32(offset) & 0xFFFFu); }
  // The text at offset, ending at its NUL, at offset + width, or at the record's end.
  QString text(std::size_t offset, std::size_t width = kSize) const;
  bool textEmpty(std::size_t offset) const { return offset >= kSize || bytes_[offset] == 0; }

  std::uint32_t type() const { return u32(ReportField::Type); }
  std::uint32_t result() const { return u32(ReportField::Result); }
  std::uint32_t kind() const { return u32(ReportField::Kind); }
  std::uint32_t source() const { return u32(ReportField::Source); }
  QString date() const { return text(ReportField::Date); }

  // Writers used by the tests, the simulator and the store.
  void setU32(std::size_t offset, std::uint32_t value);
  // Stores the Latin-1 form of the text with its NUL, cut to fit inside the record and width.
  void setText(std::size_t offset, const QString& value, std::size_t width = kSize);

 private:
  Bytes bytes_;
};
