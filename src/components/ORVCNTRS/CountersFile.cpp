/*
 * Keeps the counter history in one ordered map keyed by kind, day and row, and converts it to and
 * from the file image. The key packs kind above year, month, day and row, so all daily rows sort
 * before monthly ones and each kind runs in calendar order; sums, pruning and serialization walk
 * contiguous key ranges. Monthly rows are stored with day 0, all-zero rows are not kept, and
 * first_ and last_ track the span of days written. parse checks every header field, both CRCs and
 * the strict key order of the records before it builds a file.
 */
#include "CountersFile.h"

#include "interfaces/RecordBytes.h"

#include "ComponentFiles.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>

namespace orvcount {

namespace {

constexpr char kMagic[8] = {'O', 'R', 'V', 'C', 'N', 'T', 'R', 'S'};
constexpr std::uint32_t kFormatVersion = 1;
// Years outside this range fail validDay and therefore parse.
constexpr int kMinYear = 1900;
constexpr int kMaxYear = 9999;

// Little-endian 16-bit field: bytes 34 12 give 0x1234.
std::uint16_t getU16(const std::uint8_t* p, std::size_t offset) {
  return static_cast<std::uint16_t>(p[offset] | p[offset + 1] << 8);
}

void putU16(std::uint8_t* p, std::size_t offset, std::uint16_t v) {
  p[offset] = static_cast<std::uint8_t>(v);
  p[offset + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Four bytes: the year as u16, then month0 and day as single bytes.
void putDay(std::uint8_t* p, std::size_t offset, const Day& d) {
  putU16(p, offset, static_cast<std::uint16_t>(d.year));
  p[offset + 2] = static_cast<std::uint8_t>(d.month0);
  p[offset + 3] = static_cast<std::uint8_t>(d.day);
}

Day getDay(const std::uint8_t* p, std::size_t offset) { return {getU16(p, offset), p[offset + 2], p[offset + 3]}; }

std::uint32_t crc(const std::uint8_t* data, std::size_t size) { return componentfiles::crc32({data, size}); }

// An all-zero row means the same as no row; setRow erases one and parse refuses one.
bool allZero(const Row& r) {
  return std::all_of(r.begin(), r.end(), [](std::uint32_t v) { return v == 0; });
}

// Expects a range-checked Day, since month0 + 1 and day are cast to unsigned.
std::chrono::year_month_day ymd(const Day& d) {
  return std::chrono::year{d.year} / std::chrono::month{static_cast<unsigned>(d.month0 + 1)} /
         std::chrono::day{static_cast<unsigned>(d.day)};
}

}  // namespace

bool validDay(const Day& d) {
  // The range checks come first so the casts in ymd stay in range; ok() then rejects days past the
  // month's end, such as month0 1 with day 30.
  if (d.year < kMinYear || d.year > kMaxYear || d.month0 < 0 || d.month0 > 11 || d.day < 1 || d.day > 31) {
    return false;
  }
  return ymd(d).ok();
}

long dayNumber(const Day& d) { return static_cast<long>(std::chrono::sys_days{ymd(d)}.time_since_epoch().count()); }

// Inverse of dayNumber, so dayFromNumber(dayNumber(d) + 1) is the day after d across month and
// year ends.
Day dayFromNumber(long n) {
  std::chrono::year_month_day y{std::chrono::sys_days{std::chrono::days{n}}};
  return {static_cast<int>(y.year()), static_cast<int>(static_cast<unsigned>(y.month())) - 1,
          static_cast<int>(static_cast<unsigned>(y.day()))};
}

// Works on the month index year*12 + month0: one month before month0 0 is month0 11 of the
// previous year, day 1.
Day monthsBefore(const Day& d, long months) {
  long index = static_cast<long>(d.year) * 12 + d.month0 - months;
  return {static_cast<int>(index / 12), static_cast<int>(index % 12), 1};
}

// Only years and months count: from month0 11 of one year to month0 1 of the next gives 2.
long monthsBetween(const Day& a, const Day& b) {
  return (static_cast<long>(b.year) * 12 + b.month0) - (static_cast<long>(a.year) * 12 + a.month0);
}

// A new history spans only today until touch widens it.
CountersFile::CountersFile(const Day& today) : first_(today), last_(today) {}

// Kind from bit 40, year in bits 24-39, month0 in 16-23, day in 8-15, row in 0-7; numeric order is
// thus kind, then calendar order, then row.
std::uint64_t CountersFile::key(Kind kind, const Day& day, unsigned row) {
  return static_cast<std::uint64_t>(kind) << 40 | static_cast<std::uint64_t>(day.year) << 24 |
         static_cast<std::uint64_t>(day.month0) << 16 | static_cast<std::uint64_t>(day.day) << 8 | row;
}

Day CountersFile::firstDailyDay() const {
  // The window is kOrvCountDailyDaysKept days ending at last_, clipped to first_ for a history
  // younger than that.
  Day kept = dayFromNumber(dayNumber(last_) - (kOrvCountDailyDaysKept - 1));
  return std::max(kept, first_);
}

Row CountersFile::row(Kind kind, const Day& day, unsigned r) const {
  Day d = day;
  // Any day of a month addresses that month's single row.
  if (kind == Kind::Monthly) d.day = 0;
  auto it = rows_.find(key(kind, d, r));
  return it == rows_.end() ? Row{} : it->second;
}

void CountersFile::setRow(Kind kind, const Day& day, unsigned r, const Row& values) {
  Day d = day;
  if (kind == Kind::Monthly) d.day = 0;
  // Writing zeros removes the row, keeping the map free of all-zero rows as parse demands.
  if (allZero(values)) {
    rows_.erase(key(kind, d, r));
  } else {
    rows_[key(kind, d, r)] = values;
  }
  // touch takes the caller's day, so a monthly write also widens first_ and last_ to that exact
  // day.
  touch(day);
}

void CountersFile::add(Kind kind, const Day& day, unsigned r, unsigned column, std::uint32_t amount) {
  Row values = row(kind, day, r);
  // Summed in 64 bits, then clamped: 0xFFFFFFF0 plus 0x20 stores 0xFFFFFFFF.
  std::uint64_t sum = static_cast<std::uint64_t>(values[column]) + amount;
  values[column] = static_cast<std::uint32_t>(std::min<std::uint64_t>(sum, std::numeric_limits<std::uint32_t>::max()));
  setRow(kind, day, r, values);
}

void CountersFile::touch(const Day& day) {
  // Day's defaulted comparison orders by year, then month0, then day.
  first_ = std::min(first_, day);
  last_ = std::max(last_, day);
}

void CountersFile::prune(const Day& today) {
  Day oldest = dayFromNumber(dayNumber(today) - (kOrvCountDailyDaysKept - 1));
  // Erases from the smallest daily key up to, not including, row 0 of the oldest kept day; monthly
  // keys sort after all daily ones and stay, and first_ is not moved.
  auto end = rows_.lower_bound(key(Kind::Daily, oldest, 0));
  rows_.erase(rows_.lower_bound(key(Kind::Daily, Day{0, 0, 0}, 0)), end);
}

namespace {

void addInto(Matrix& out, unsigned r, const Row& values) {
  for (unsigned c = 0; c < kOrvCountColumns; ++c) {
    std::uint64_t sum = static_cast<std::uint64_t>(out[r][c]) + values[c];
    out[r][c] = static_cast<std::uint32_t>(std::min<std::uint64_t>(sum, std::numeric_limits<std::uint32_t>::max()));
  }
}

}  // namespace

void CountersFile::sumDays(const Day& from, const Day& to, Matrix& out) const {
  // From row 0 of from through row 0xFF of to, so both end days count in full; the row index is
  // the key's low byte.
  auto it = rows_.lower_bound(key(Kind::Daily, from, 0));
  auto end = rows_.upper_bound(key(Kind::Daily, to, 0xFF));
  for (; it != end; ++it) addInto(out, static_cast<unsigned>(it->first & 0xFF), it->second);
}

void CountersFile::sumMonths(const Day& from, const Day& to, Matrix& out) const {
  // Day 0 selects the monthly keys of from's and to's months, whatever day they carry.
  auto it = rows_.lower_bound(key(Kind::Monthly, Day{from.year, from.month0, 0}, 0));
  auto end = rows_.upper_bound(key(Kind::Monthly, Day{to.year, to.month0, 0}, 0xFF));
  for (; it != end; ++it) addInto(out, static_cast<unsigned>(it->first & 0xFF), it->second);
}

std::array<std::uint8_t, kOrvCountHeaderBytes> CountersFile::header() const {
  // Taken from a full serialize so the header carries the same counts and CRCs a written file
  // would.
  std::vector<std::uint8_t> bytes = serialize();
  std::array<std::uint8_t, kOrvCountHeaderBytes> h{};
  std::memcpy(h.data(), bytes.data(), h.size());
  return h;
}

std::vector<std::uint8_t> CountersFile::serialize() const {
  const std::size_t bodySize = rows_.size() * kOrvCountRecordBytes;
  std::vector<std::uint8_t> out(kOrvCountHeaderBytes + bodySize, 0);
  std::uint8_t* h = out.data();
  std::memcpy(h, kMagic, sizeof kMagic);
  recordPutU32(h, 8, kFormatVersion);
  recordPutU32(h, 12, kOrvCountHeaderBytes);
  recordPutU32(h, 16, kOrvCountRows);
  recordPutU32(h, 20, kOrvCountColumns);
  recordPutU32(h, 24, static_cast<std::uint32_t>(rows_.size()));
  recordPutU32(h, 28, static_cast<std::uint32_t>(bodySize));
  recordPutU32(h, 32, generation_);
  // Bytes 44 to 123 and the two pad bytes after each day stay zero from the vector's
  // initialization, as parse requires.
  putDay(h, 124, first_);
  putDay(h, 130, last_);

  std::uint8_t* p = h + kOrvCountHeaderBytes;
  for (const auto& [k, values] : rows_) {
    // Record layout: kind, row, year as u16, month0, day, two zero bytes, then the counters from
    // offset 8.
    p[0] = static_cast<std::uint8_t>(k >> 40);
    p[1] = static_cast<std::uint8_t>(k & 0xFF);
    putU16(p, 2, static_cast<std::uint16_t>(k >> 24));
    p[4] = static_cast<std::uint8_t>(k >> 16);
    p[5] = static_cast<std::uint8_t>(k >> 8);
    for (unsigned c = 0; c < kOrvCountColumns; ++c) recordPutU32(p, 8 + 4 * c, values[c]);
    p += kOrvCountRecordBytes;
  }
  // The body CRC goes in first because the header CRC covers it; offset 40 is still zero when the
  // header CRC is taken, which is how parse recomputes it.
  recordPutU32(h, 36, crc(h + kOrvCountHeaderBytes, bodySize));
  recordPutU32(h, 40, crc(h, kOrvCountHeaderBytes));
  return out;
}

std::optional<CountersFile> CountersFile::parse(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size < kOrvCountHeaderBytes) return std::nullopt;
  if (std::memcmp(data, kMagic, sizeof kMagic) != 0) return std::nullopt;
  if (recordGetU32(data, 8) != kFormatVersion || recordGetU32(data, 12) != kOrvCountHeaderBytes ||
      recordGetU32(data, 16) != kOrvCountRows || recordGetU32(data, 20) != kOrvCountColumns) {
    return std::nullopt;
  }
  const std::uint32_t count = recordGetU32(data, 24);
  const std::uint32_t bodySize = recordGetU32(data, 28);
  // The size must be the header plus exactly count records, and the body must stay within
  // kOrvCountMaxBodyBytes.
  if (bodySize > kOrvCountMaxBodyBytes || count != bodySize / kOrvCountRecordBytes ||
      bodySize % kOrvCountRecordBytes != 0 || size != kOrvCountHeaderBytes + std::size_t{bodySize}) {
    return std::nullopt;
  }
  std::array<std::uint8_t, kOrvCountHeaderBytes> h{};
  std::memcpy(h.data(), data, h.size());
  // The header CRC was computed with its own field at zero, so it is zeroed in a copy before
  // comparing.
  recordPutU32(h.data(), 40, 0);
  if (crc(h.data(), h.size()) != recordGetU32(data, 40)) return std::nullopt;
  if (crc(data + kOrvCountHeaderBytes, bodySize) != recordGetU32(data, 36)) return std::nullopt;
  for (std::size_t i = 44; i < 124; ++i) {
    if (data[i] != 0) return std::nullopt;
  }
  if (getU16(data, 128) != 0 || getU16(data, 134) != 0) return std::nullopt;

  const Day first = getDay(data, 124);
  const Day last = getDay(data, 130);
  // The recorded span must be two valid days with last not before first.
  if (!validDay(first) || !validDay(last) || last < first) return std::nullopt;

  CountersFile file(first);
  file.last_ = last;
  // The generation is kept as stored, without checks.
  file.generation_ = recordGetU32(data, 32);
  const std::uint8_t* p = data + kOrvCountHeaderBytes;
  std::uint64_t previous = 0;
  for (std::uint32_t i = 0; i < count; ++i, p += kOrvCountRecordBytes) {
    const std::uint8_t kind = p[0];
    const std::uint8_t r = p[1];
    Day day{getU16(p, 2), p[4], p[5]};
    if (kind != static_cast<std::uint8_t>(Kind::Daily) && kind != static_cast<std::uint8_t>(Kind::Monthly)) {
      return std::nullopt;
    }
    if (r >= kOrvCountRows || getU16(p, 6) != 0) return std::nullopt;
    // A daily record needs a real date; a monthly one needs day 0 and a valid month, checked as
    // day 1.
    if (kind == static_cast<std::uint8_t>(Kind::Daily) ? !validDay(day)
                                                       : (day.day != 0 || !validDay({day.year, day.month0, 1}))) {
      return std::nullopt;
    }
    Row values{};
    for (unsigned c = 0; c < kOrvCountColumns; ++c) values[c] = recordGetU32(p, 8 + 4 * c);
    if (allZero(values)) return std::nullopt;
    const std::uint64_t k = key(static_cast<Kind>(kind), day, r);
    // Keys must strictly increase, which refuses duplicates and unsorted records and lets each row
    // be appended with a hint at the end.
    if (i > 0 && k <= previous) return std::nullopt;
    previous = k;
    file.rows_.emplace_hint(file.rows_.end(), k, values);
  }
  return file;
}

}  // namespace orvcount
