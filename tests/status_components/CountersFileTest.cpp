// The counters file format: round trips over days and months, period sums, pruning, and the
// reader refusing damaged files.
#include "CountersFile.h"

#include "interfaces/RecordBytes.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace orvcount;

namespace {

// Builds a row that is zero except for one cell, so a test can tell exactly which value survived a
// write or a prune.
Row rowWith(unsigned column, std::uint32_t value) {
  Row r{};
  r[column] = value;
  return r;
}

// Three daily rows span a month boundary (Jan 10, Jan 31, Feb 1, with month0 counted from 0) and
// two monthly rows cover January and February, giving five records. The sums and damage tests
// below rely on these exact values and record offsets.
CountersFile sample() {
  CountersFile f(Day{2026, 0, 10});
  f.add(Kind::Daily, {2026, 0, 10}, kRowResidentFiles, kColVirusBlocked, 3);
  f.add(Kind::Daily, {2026, 0, 31}, kRowFirewall, kColIntrusionBlocked, 7);
  f.add(Kind::Daily, {2026, 1, 1}, kRowResidentFiles, kColVirusBlocked, 2);
  f.add(Kind::Monthly, {2026, 0, 10}, kRowResidentFiles, kColVirusBlocked, 3);
  f.add(Kind::Monthly, {2026, 1, 1}, kRowResidentFiles, kColVirusBlocked, 2);
  return f;
}

}  // namespace

TEST(CountersFileTest, RoundTripKeepsRowsDaysAndGeneration) {
  CountersFile f = sample();
  f.setGeneration(41);
  const auto bytes = f.serialize();
  // Five stored rows give exactly five records after the header, which shows that rows left at
  // zero produce no record.
  ASSERT_EQ(bytes.size(), kOrvCountHeaderBytes + 5 * kOrvCountRecordBytes);

  auto back = CountersFile::parse(bytes.data(), bytes.size());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->generation(), 41u);
  EXPECT_EQ(back->firstDay(), (Day{2026, 0, 10}));
  EXPECT_EQ(back->lastDay(), (Day{2026, 1, 1}));
  EXPECT_EQ(back->row(Kind::Daily, {2026, 0, 31}, kRowFirewall)[kColIntrusionBlocked], 7u);
  // Asking for Feb 20 finds the row stored for Feb 1, because a monthly row stands for its whole
  // month whatever day is passed.
  EXPECT_EQ(back->row(Kind::Monthly, {2026, 1, 20}, kRowResidentFiles)[kColVirusBlocked], 2u);
  // Serializing the parsed copy must reproduce every byte, so no field is lost or reordered by a
  // round trip.
  EXPECT_EQ(back->serialize(), bytes);
}

TEST(CountersFileTest, HeaderCarriesFirstAndLastDayAtTheirOffsets) {
  const auto h = sample().header();
  // The first day's year sits little-endian in bytes 124–125, its month0 at 126 and its day at
  // 127. The last day uses the same layout starting at 130.
  EXPECT_EQ(h[124] | h[125] << 8, 2026);
  EXPECT_EQ(h[126], 0);
  EXPECT_EQ(h[127], 10);
  EXPECT_EQ(h[130] | h[131] << 8, 2026);
  EXPECT_EQ(h[132], 1);
  EXPECT_EQ(h[133], 1);
}

// Worked case: Jan 31 to Feb 1 catches the 7 firewall hits of Jan 31 and the 2 of Feb 1, but not
// the 3 of Jan 10. A range from Dec 2025 that starts before any record still adds 3 + 2.
TEST(CountersFileTest, SumsCoverWholeDaysAndMonthsAcrossBoundaries) {
  const CountersFile f = sample();
  struct Case {
    Day from, to;
    std::uint32_t virus, attacks;
  } cases[] = {
      {{2026, 0, 10}, {2026, 0, 10}, 3, 0},
      {{2026, 0, 11}, {2026, 0, 30}, 0, 0},
      {{2026, 0, 31}, {2026, 1, 1}, 2, 7},
      {{2025, 11, 1}, {2026, 1, 28}, 5, 7},
  };
  for (const Case& c : cases) {
    Matrix m{};
    f.sumDays(c.from, c.to, m);
    EXPECT_EQ(m[kRowResidentFiles][kColVirusBlocked], c.virus);
    EXPECT_EQ(m[kRowFirewall][kColIntrusionBlocked], c.attacks);
  }
  Matrix months{};
  // Monthly sums go by whole months: November to February adds the January 3 and the February 2. A
  // range of one month returns that month alone.
  f.sumMonths({2025, 10, 1}, {2026, 1, 1}, months);
  EXPECT_EQ(months[kRowResidentFiles][kColVirusBlocked], 5u);
  Matrix january{};
  f.sumMonths({2026, 0, 1}, {2026, 0, 1}, january);
  EXPECT_EQ(january[kRowResidentFiles][kColVirusBlocked], 3u);
}

TEST(CountersFileTest, AddSaturatesAndZeroRowsAreNotStored) {
  CountersFile f(Day{2026, 5, 1});
  // 0xFFFFFFF0 + 0x100 would wrap past 32 bits, so add must stop at 0xFFFFFFFF instead of wrapping
  // to a small number.
  f.add(Kind::Daily, {2026, 5, 1}, 0, 0, 0xFFFFFFF0u);
  f.add(Kind::Daily, {2026, 5, 1}, 0, 0, 0x100);
  EXPECT_EQ(f.row(Kind::Daily, {2026, 5, 1}, 0)[0], 0xFFFFFFFFu);
  // Writing an all-zero row removes the stored row instead of keeping an empty record.
  f.setRow(Kind::Daily, {2026, 5, 1}, 0, Row{});
  EXPECT_EQ(f.rowCount(), 0u);
}

TEST(CountersFileTest, PruneDropsOnlyDailyRowsOlderThanTheKeptPeriod) {
  CountersFile f(Day{2020, 0, 1});
  const Day today{2026, 2, 15};
  // oldest is the first day still inside the kept span ending today, and tooOld is one day
  // earlier. Together they pin down the exact edge that prune cuts at.
  const Day oldest = dayFromNumber(dayNumber(today) - (kOrvCountDailyDaysKept - 1));
  const Day tooOld = dayFromNumber(dayNumber(oldest) - 1);
  f.setRow(Kind::Daily, tooOld, 0, rowWith(5, 1));
  f.setRow(Kind::Daily, oldest, 0, rowWith(5, 2));
  f.setRow(Kind::Monthly, tooOld, 0, rowWith(5, 4));
  f.prune(today);
  // Only the daily row one day past the span is dropped. The daily row on the edge stays, and a
  // monthly row for the same old day is untouched.
  EXPECT_EQ(f.row(Kind::Daily, tooOld, 0)[5], 0u);
  EXPECT_EQ(f.row(Kind::Daily, oldest, 0)[5], 2u);
  EXPECT_EQ(f.row(Kind::Monthly, tooOld, 0)[5], 4u);
}

TEST(CountersFileTest, CalendarHelpers) {
  // Day 29 of February 2024 plus one gives March 1, because 2024 is a leap year. monthsBetween
  // counts month steps (December to February is 2), not elapsed days.
  EXPECT_EQ(dayFromNumber(dayNumber({2024, 1, 29}) + 1), (Day{2024, 2, 1}));
  EXPECT_EQ(monthsBefore({2026, 1, 17}, 2), (Day{2025, 11, 1}));
  EXPECT_EQ(monthsBetween({2025, 11, 31}, {2026, 1, 1}), 2);
  EXPECT_FALSE(validDay({2025, 1, 29}));
  EXPECT_TRUE(validDay({2024, 1, 29}));
}

// Each case damages one field of a good file, and parse must return no value for every one of
// them.
TEST(CountersFileTest, ReaderRefusesDamagedFiles) {
  const auto good = sample().serialize();
  ASSERT_TRUE(CountersFile::parse(good.data(), good.size()).has_value());

  struct Damage {
    const char* what;
    std::size_t offset;  // byte to flip; SIZE_MAX: truncate by one
  } damages[] = {
      {"magic", 0},         {"version", 8},      {"record count", 24},      {"body size", 28},
      {"body CRC", 36},     {"header CRC", 40},  {"reserved", 60},          {"first day", 127},
      {"record kind", 136}, {"record row", 137}, {"counter", 136 + 8 + 20}, {"truncated", SIZE_MAX},
  };
  for (const Damage& d : damages) {
    auto bytes = good;
    // SIZE_MAX marks the case that removes the last byte instead of flipping one.
    if (d.offset == SIZE_MAX) {
      bytes.pop_back();
    } else {
      bytes[d.offset] ^= 0x5A;
    }
    EXPECT_FALSE(CountersFile::parse(bytes.data(), bytes.size()).has_value()) << d.what;
  }
  // A zero length and a null pointer are both refused before any byte is read.
  EXPECT_FALSE(CountersFile::parse(good.data(), 0).has_value());
  EXPECT_FALSE(CountersFile::parse(nullptr, 200).has_value());
}

// Two daily records for Jan 1 and Jan 2 are written. The day byte at offset 5 of each 88-byte
// record is then swapped, so the file is consistent in every checksum but out of order.
TEST(CountersFileTest, ReaderRefusesRecordsOutOfOrderEvenWithGoodChecksums) {
  CountersFile f(Day{2026, 0, 1});
  f.setRow(Kind::Daily, {2026, 0, 1}, 0, rowWith(5, 1));
  f.setRow(Kind::Daily, {2026, 0, 2}, 0, rowWith(5, 1));
  auto bytes = f.serialize();
  // Swap the two records' days and fix both checksums, as a careful forger would.
  bytes[136 + 5] = 2;
  bytes[136 + 88 + 5] = 1;
  // The body CRC covers every byte after the 136-byte header and must be stored first, because the
  // header CRC then covers that field too.
  const auto body = static_cast<uInt>(bytes.size() - 136);
  recordPutU32(bytes.data(), 36, static_cast<std::uint32_t>(crc32(0, bytes.data() + 136, body)));
  // The header CRC field lies inside the bytes it covers, so it is zeroed before the CRC is
  // computed over the first 136 bytes.
  recordPutU32(bytes.data(), 40, 0);
  recordPutU32(bytes.data(), 40, static_cast<std::uint32_t>(crc32(0, bytes.data(), 136)));
  EXPECT_FALSE(CountersFile::parse(bytes.data(), bytes.size()).has_value());

  // The same file with the days in order again is accepted, so the order is what failed.
  bytes[136 + 5] = 1;
  bytes[136 + 88 + 5] = 2;
  recordPutU32(bytes.data(), 36, static_cast<std::uint32_t>(crc32(0, bytes.data() + 136, body)));
  recordPutU32(bytes.data(), 40, 0);
  recordPutU32(bytes.data(), 40, static_cast<std::uint32_t>(crc32(0, bytes.data(), 136)));
  EXPECT_TRUE(CountersFile::parse(bytes.data(), bytes.size()).has_value());
}
