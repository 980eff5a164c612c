/*
 * Turns raw records into SRenombrado items for the renamed-file dialog. Each builder picks fixed
 * fields of its own record layout, and FieldText bounds every text by its field width and by the
 * record size. FileTimeText formats the FILETIME stamps. The two protection builders also drop
 * records whose sent time is nonzero unless showAll is set.
 */
#include "submission/SubmissionSources.h"

#include "interfaces/GuardApi.h"
#include "interfaces/RecordBytes.h"
#include "interfaces/ZIRSCAN.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {
// Widths of the report's texts used here: up to the next field that can follow them.
constexpr std::size_t kExtraTextWidth = ZIRSCAN_EVENT_ITEM_NAME - ZIRSCAN_EVENT_EXTRA_TEXT;
constexpr std::size_t kItemNameWidth = ZIRSCAN_EVENT_DATE - ZIRSCAN_EVENT_ITEM_NAME;
constexpr std::size_t kDateWidth = ZIRSCAN_EVENT_OBJECT - ZIRSCAN_EVENT_DATE;
// FILETIME counts 100-nanosecond ticks, so ten million of them make one second.
constexpr std::uint64_t kFileTimeTicksPerSecond = 10'000'000;
constexpr std::int64_t kFileTimeToUnix = 11'644'473'600;  // seconds from 1601 to 1970
}  // namespace

std::string FileTimeText(std::uint64_t fileTime, int language) {
  // The system's conversion accepts FILETIMEs up to 0x7FFFFFFFFFFFFFFF.
  if (fileTime > static_cast<std::uint64_t>(INT64_MAX)) return {};
  // Whole seconds since 1601, minus the 1601-to-1970 offset, give Unix seconds. For example
  // kFileTimeToUnix * 10'000'000 + 36'000'000'000 ticks gives 3600 seconds, whose time part prints
  // as 01:00:00.
  const std::time_t seconds =
      static_cast<std::time_t>(static_cast<std::int64_t>(fileTime / kFileTimeTicksPerSecond) - kFileTimeToUnix);
  std::tm utc{};
  // A failed conversion gives empty text.
  if (!gmtime_r(&seconds, &utc)) return {};
  // tm_mon is zero-based and tm_year counts from 1900; only the year's last two digits are kept,
  // so 2005 prints as 05.
  const int day = utc.tm_mday, month = utc.tm_mon + 1, year = (utc.tm_year + 1900) % 100;
  // Day, month, year is the order for every language number not listed below. Numbers 1 and 25 put
  // the month first, and the seven numbers after them put the year first.
  int first = day, second = month, third = year;
  switch (language) {
    case 1:
    case 25: first = month, second = day, third = year; break;
    case 9:
    case 12:
    case 13:
    case 14:
    case 20:
    case 22:
    case 24: first = year, second = month, third = day; break;
    default: break;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d:%02d", first, second, third, utc.tm_hour, utc.tm_min,
                utc.tm_sec);
  return text;
}

// Empty for a null record or for an offset at or past the record's end. Otherwise it reads at most
// min(size - offset, width) bytes, cut at the first NUL; with size 10, offset 8 and width 5 it
// reads at most 2 bytes.
std::string FieldText(const std::uint8_t* record, std::size_t size, std::size_t offset, std::size_t width) {
  if (!record || offset >= size) return {};
  const std::size_t limit = std::min(size - offset, width);
  const auto* start = reinterpret_cast<const char*>(record + offset);
  const void* nul = std::memchr(start, 0, limit);
  return std::string(start, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - start) : limit);
}

SRenombrado RenamedFileItem(const std::uint8_t* record) {
  SRenombrado item;
  item.kind = 1;
  // The path's width is the whole record size, so only a NUL or the record's end stops it.
  item.path = FieldText(record, ZIRSCAN_EVENT_SIZE, ZIRSCAN_EVENT_OBJECT, ZIRSCAN_EVENT_SIZE);
  item.secondText = FieldText(record, ZIRSCAN_EVENT_SIZE, ZIRSCAN_EVENT_DATE, kDateWidth);
  item.text1 = FieldText(record, ZIRSCAN_EVENT_SIZE, ZIRSCAN_EVENT_ITEM_NAME, kItemNameWidth);
  item.extraText = FieldText(record, ZIRSCAN_EVENT_SIZE, ZIRSCAN_EVENT_EXTRA_TEXT, kExtraTextWidth);
  return item;
}

std::optional<SRenombrado> SuspiciousProgramItem(const std::uint8_t* record, const std::array<std::uint8_t, 16>& id,
                                                 bool showAll, int language) {
  // A nonzero sent-time field is what marks a record as already sent.
  if (!showAll && recordGetU64(record, ORVRES_SP_TIME_SENT_OFFSET) != 0) return std::nullopt;
  SRenombrado item;
  item.kind = 2;
  item.path = FieldText(record, ORVRES_SP_SIZE, ORVRES_SP_PATH_OFFSET, ORVRES_SP_PATH_SIZE);
  item.secondText = FileTimeText(recordGetU64(record, ORVRES_SP_TIME_SHOWN_OFFSET), language);
  item.identifier = id;
  item.number = recordGetU32(record, ORVRES_SP_NUMBER_OFFSET);
  item.metaInfoPath = FieldText(record, ORVRES_SP_SIZE, ORVRES_SP_PATH2_OFFSET, ORVRES_SP_PATH2_SIZE);
  return item;
}

std::optional<SRenombrado> AttackedProgramItem(const std::uint8_t* record, bool showAll, int language) {
  // The same sent-time filter as the suspicious-program builder, applied to this layout's own
  // field.
  if (!showAll && recordGetU64(record, ORVRES_BO_TIME_SENT_OFFSET) != 0) return std::nullopt;
  SRenombrado item;
  item.kind = 8;
  item.path = FieldText(record, ORVRES_BO_SIZE, ORVRES_BO_PROGRAM_OFFSET, ORVRES_BO_TEXT_SIZE);
  item.secondText = FileTimeText(recordGetU64(record, ORVRES_BO_ATTACK_TIME_OFFSET), language);
  item.metaInfoPath = FieldText(record, ORVRES_BO_SIZE, ORVRES_BO_TEXT3_OFFSET, ORVRES_BO_TEXT_SIZE);
  item.storedName = FieldText(record, ORVRES_BO_SIZE, ORVRES_BO_TEXT1_OFFSET, ORVRES_BO_TEXT_SIZE);
  return item;
}
