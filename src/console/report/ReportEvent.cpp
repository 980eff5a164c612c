/*
 * Copies an event record into a fixed-size array and reads and writes its integers and texts,
 * checking each offset against kSize so that a bad offset yields 0 or an empty text, and a write
 * is skipped, rather than touching bytes outside the record.
 */
#include "report/ReportEvent.h"

#include "interfaces/RecordBytes.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>

ReportEvent::ReportEvent(const std::uint8_t* record) { std::memcpy(bytes_.data(), record, kSize); }

std::uint32_t ReportEvent::u32(std::size_t offset) const {
  // Four bytes must fit: offset kSize - 4 is the last one read.
  if (offset > kSize - 4) return 0;
  return recordGetU32(bytes_.data(), offset);
}

QString ReportEvent::text(std::size_t offset, std::size_t width) const {
  if (offset >= kSize) return {};
  const std::size_t limit = std::min(kSize - offset, width);
  const auto* start = reinterpret_cast<const char*>(bytes_.data() + offset);
  const void* nul = std::memchr(start, 0, limit);
  // Without a NUL the text takes the whole limit.
  const std::size_t length = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - start) : limit;
  const QByteArrayView bytes(start, static_cast<qsizetype>(length));
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString decoded = utf8.decode(bytes);
  // Bytes that are not valid UTF-8 are read as Latin-1, one character per byte.
  return utf8.hasError() ? QString::fromLatin1(bytes) : decoded;
}

void ReportEvent::setU32(std::size_t offset, std::uint32_t value) {
  if (offset > kSize - 4) return;
  recordPutU32(bytes_.data(), offset, value);
}

void ReportEvent::setText(std::size_t offset, const QString& value, std::size_t width) {
  if (offset >= kSize || width == 0) return;
  // One byte is kept for the NUL: a width of 1 stores an empty text.
  const std::size_t room = std::min(kSize - offset, width) - 1;
  const QByteArray utf8 = value.toUtf8();
  std::size_t length = std::min(room, static_cast<std::size_t>(utf8.size()));
  if (length < static_cast<std::size_t>(utf8.size()))
    while (length > 0 && (static_cast<unsigned char>(utf8[qsizetype(length)]) & 0xC0) == 0x80) --length;
  std::memcpy(bytes_.data() + offset, utf8.constData(), length);
  bytes_[offset + length] = 0;
}
