/*
 * Tests the blocked-threat counters: how matrix cells add up into per-category totals, how many
 * months back the first recorded day lies, how day stamps decode from the counter file header, and
 * how the counters library is bound, reference counted and read for each period. The pure helpers
 * need no setup. The CountersLibrary fixture opens the library from the product folder before each
 * test and closes it after.
 */
#include "tools/Counters.h"

#include "interfaces/RecordBytes.h"
#include "temp_machine.h"
#include "test_paths.h"

#include <gtest/gtest.h>

namespace {

class CountersLibrary : public TempMachineTest {
 protected:
  void SetUp() override { ASSERT_TRUE(counters::Open(productDir().string())); }
  void TearDown() override { counters::Close(); }
};

void put(CounterMatrix& m, uint32_t row, uint32_t column, uint32_t value) {
  // Rows are kOrvCountRowBytes apart and columns four bytes apart, so row 2, column 8 lands at 2 *
  // kOrvCountRowBytes + 32.
  recordPutU32(m.data(), kOrvCountRowBytes * row + 4 * column, value);
}

}  // namespace

TEST(CounterMatrix, EveryCountedCellLandsInItsTotal) {
  struct Case {
    uint32_t row;
    uint32_t column;
    uint32_t BlockedThreatTotals::*total;  // null: not counted
  };
  // Each case puts 7 in one cell of a zero matrix and expects exactly that total to be 7, or all
  // totals zero when the pointer is null. Column 19 counts as unknown threats in rows 6, 19 and 24
  // but not in rows 12 or 20. Row 20 counts columns 3 and 18 as attacks.
  const Case cases[] = {
      {0, 3, &BlockedThreatTotals::virus},
      {18, 5, &BlockedThreatTotals::virus},
      {14, 4, &BlockedThreatTotals::virus},
      {6, 3, nullptr},
      {5, 9, &BlockedThreatTotals::spyware},
      {15, 10, &BlockedThreatTotals::spyware},
      {6, 19, &BlockedThreatTotals::unknownThreats},
      {19, 19, &BlockedThreatTotals::unknownThreats},
      {24, 19, &BlockedThreatTotals::unknownThreats},
      {20, 19, nullptr},
      {12, 19, nullptr},
      {2, 8, &BlockedThreatTotals::phishing},
      {3, 8, nullptr},
      {1, 12, &BlockedThreatTotals::jokes},
      {17, 11, &BlockedThreatTotals::dialers},
      {13, 16, &BlockedThreatTotals::vulnerabilities},
      {14, 16, nullptr},
      {20, 3, &BlockedThreatTotals::attacks},
      {20, 18, &BlockedThreatTotals::attacks},
      {26, 3, nullptr},
  };
  for (const Case& c : cases) {
    CounterMatrix m{};
    put(m, c.row, c.column, 7);
    BlockedThreatTotals expected;
    if (c.total) expected.*c.total = 7;
    EXPECT_EQ(totalsFromMatrix(m), expected) << "row " << c.row << " column " << c.column;
  }
}

TEST(CounterMatrix, MonthsBackToTheFirstRecordedDay) {
  struct Case {
    QDate first;
    QDate today;
    uint32_t months;
  };
  // Only calendar months count, not days. 30 November to 14 December is 1, and 15 January 2025 to
  // 2 March 2026 is 12 + 2 = 14. An invalid first day gives 0.
  const Case cases[] = {
      {QDate(2026, 12, 5), QDate(2026, 12, 14), 0},  {QDate(2026, 12, 1), QDate(2026, 12, 14), 0},
      {QDate(2026, 11, 30), QDate(2026, 12, 14), 1}, {QDate(2026, 11, 1), QDate(2026, 12, 1), 1},
      {QDate(2025, 1, 15), QDate(2026, 3, 2), 14},   {QDate(), QDate(2026, 3, 2), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(monthsBackTo(c.first, c.today), c.months) << c.first.toString().toStdString();
}

TEST(CounterMatrix, HeaderDays) {
  uint8_t header[kOrvCountHeaderBytes] = {};
  header[124] = 0xEA;  // 2026
  header[125] = 0x07;
  header[126] = 10;  // November
  header[127] = 30;
  header[130] = 0xEA;
  header[131] = 0x07;
  header[132] = 11;
  header[133] = 14;
  // Each day is stored as a 16-bit year, a zero-based month and a day, starting at offset 124 for
  // the first day and 130 for the last.
  const CounterFileDays days = counterFileDays(header);
  EXPECT_EQ(days.first, QDate(2026, 11, 30));
  EXPECT_EQ(days.last, QDate(2026, 12, 14));
  header[126] = 12;  // no 13th month
  EXPECT_FALSE(counterFileDays(header).first.isValid());
}

// Before any Open, a read fails and zeroes the totals passed in. Each successful Open adds one use
// even when already bound, and while bound any path is accepted. A single Close still drops the
// count from 2 to 0 and unbinds.
TEST(CountersBinding, UnboundReadsFailAndUseCountGrows) {
  TempMachine machine;
  BlockedThreatTotals t;
  t.virus = 3;
  EXPECT_FALSE(ReadTotals(t, CounterPeriod::Today));
  EXPECT_EQ(t, BlockedThreatTotals{});
  EXPECT_EQ(counters::GetStatus(), ORVCOUNT_NOT_AVAILABLE);
  EXPECT_FALSE(counters::Open((machine.scratch() / "nothing here").string()));
  EXPECT_EQ(counters::UseCount(), 0u);

  ASSERT_TRUE(counters::Open(productDir().string()));
  ASSERT_TRUE(counters::Open("/ignored while bound"));
  EXPECT_EQ(counters::UseCount(), 2u);
  EXPECT_NE(counters::IsDLLVersionCompatible(kOrvCountDllVersion), 0);
  EXPECT_EQ(counters::GetDLLVersion(), kOrvCountDllVersion);
  counters::Close();
  EXPECT_EQ(counters::UseCount(), 0u);
  EXPECT_FALSE(counters::Bound());
  EXPECT_EQ(counters::WriteToFileNow(), ORVCOUNT_NOT_AVAILABLE);
}

TEST_F(CountersLibrary, ReadTotalsForEveryPeriod) {
  const QDate today = QDate::currentDate();
  ASSERT_EQ(counters::IncrCounter(kRowResidentFiles, kColVirusDeleted, 2), ORVCOUNT_OK);
  ASSERT_EQ(counters::IncrCounter(kRowFirewall, kColIntrusionBlocked, 5), ORVCOUNT_OK);
  ASSERT_EQ(counters::IncrCounter(kRowWeb, kColPhishing, 1), ORVCOUNT_OK);

  // Two months back: counted by "all recorded" only.
  CounterMatrix older{};
  put(older, kRowOnDemandScan, kColSpyware, 11);
  ASSERT_EQ(counters::SetMonthlyCounters(2, older.data(), kOrvCountRowBytes, kOrvCountMatrixBytes), ORVCOUNT_OK);
  // Three days ago: counted between days that include it.
  const QDate threeDaysAgo = today.addDays(-3);
  // The stamp takes the month zero-based, hence month() - 1.
  const OrvCountStamp stamp = orvCountStamp(threeDaysAgo.year(), threeDaysAgo.month() - 1, threeDaysAgo.day());
  ASSERT_EQ(counters::SetDailyCounterValue(stamp.low, stamp.high, kRowShield, kColJoke, 4), ORVCOUNT_OK);

  BlockedThreatTotals t;
  ASSERT_TRUE(ReadTotals(t, CounterPeriod::Today));
  EXPECT_EQ(t.virus, 2u);
  EXPECT_EQ(t.attacks, 5u);
  EXPECT_EQ(t.phishing, 1u);
  EXPECT_EQ(t.jokes, 0u);

  // The range from three days ago to today covers both the daily value and today's counts. That
  // single day on its own leaves today's virus count out.
  ASSERT_TRUE(ReadTotals(t, CounterPeriod::BetweenDays, threeDaysAgo, today));
  EXPECT_EQ(t.jokes, 4u);
  EXPECT_EQ(t.virus, 2u);
  ASSERT_TRUE(ReadTotals(t, CounterPeriod::BetweenDays, threeDaysAgo, threeDaysAgo));
  EXPECT_EQ(t.jokes, 4u);
  EXPECT_EQ(t.virus, 0u);

  ASSERT_TRUE(ReadTotals(t, CounterPeriod::CurrentMonth));
  EXPECT_EQ(t.virus, 2u);
  EXPECT_EQ(t.spyware, 0u);

  // The monthly block moved the first recorded day two months back, and AllRecorded reads from
  // there, so the spyware count of 11 appears.
  const std::optional<CounterFileDays> days = ReadCounterFileDays();
  ASSERT_TRUE(days);
  EXPECT_EQ(monthsBackTo(days->first, today), 2u);
  ASSERT_TRUE(ReadTotals(t, CounterPeriod::AllRecorded));
  EXPECT_EQ(t.spyware, 11u);
  EXPECT_EQ(t.virus, 2u);
  EXPECT_EQ(t.attacks, 5u);

  // A range whose start follows its end fails and, like the unbound read, leaves the totals
  // zeroed.
  EXPECT_FALSE(ReadTotals(t, CounterPeriod::BetweenDays, today, threeDaysAgo)) << "from after to";
  EXPECT_EQ(t, BlockedThreatTotals{});
}
