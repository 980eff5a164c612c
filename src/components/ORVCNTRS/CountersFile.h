// The counters file of "ORVCNTRS.DLL" in memory: daily and monthly rows of 20 counters, read
// from and written to the layout documented in interfaces/ORVCNTRS.h. No file access here.
#pragma once

#include "interfaces/ORVCNTRS.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace orvcount {

using Row = std::array<std::uint32_t, kOrvCountColumns>;
using Matrix = std::array<Row, kOrvCountRows>;

struct Day {
  int year = 0;
  int month0 = 0;  // 0..11
  int day = 0;     // 1..31

  friend auto operator<=>(const Day&, const Day&) = default;
};

enum class Kind : std::uint8_t { Daily = 1, Monthly = 2 };

bool validDay(const Day& d);
// Serial day number (days since 1970-01-01) and back; both assume valid days.
long dayNumber(const Day& d);
Day dayFromNumber(long n);
// The day `months` months before the first day of d's month (day 1).
Day monthsBefore(const Day& d, long months);
// Number of months from a's month to b's month (b later: positive).
long monthsBetween(const Day& a, const Day& b);

class CountersFile {
 public:
  // A new, empty history started on `today`.
  explicit CountersFile(const Day& today);

  // Parses a whole file. Refuses (nullopt) anything that fails a check of the layout.
  static std::optional<CountersFile> parse(const std::uint8_t* data, std::size_t size);
  std::vector<std::uint8_t> serialize() const;

  // The 136-byte header as it would be written now.
  std::array<std::uint8_t, kOrvCountHeaderBytes> header() const;

  std::uint32_t generation() const { return generation_; }
  void setGeneration(std::uint32_t g) { generation_ = g; }
  const Day& firstDay() const { return first_; }
  const Day& lastDay() const { return last_; }
  // The first day whose daily rows are still kept.
  Day firstDailyDay() const;

  Row row(Kind kind, const Day& day, unsigned row) const;
  void setRow(Kind kind, const Day& day, unsigned row, const Row& values);
  // Adds to a cell, saturating at the largest counter value.
  void add(Kind kind, const Day& day, unsigned row, unsigned column, std::uint32_t amount);
  // Widens the recorded days to include `day`.
  void touch(const Day& day);
  // Drops daily rows older than the kept period before `today`.
  void prune(const Day& today);

  // Sums daily rows of [from, to] / monthly rows of the months [from, to] into `out`.
  void sumDays(const Day& from, const Day& to, Matrix& out) const;
  void sumMonths(const Day& from, const Day& to, Matrix& out) const;

  std::size_t rowCount() const { return rows_.size(); }

 private:
  static std::uint64_t key(Kind kind, const Day& day, unsigned row);

  std::map<std::uint64_t, Row> rows_;
  Day first_;
  Day last_;
  std::uint32_t generation_ = 0;
};

}  // namespace orvcount
