// "ORVCNTRS.DLL" through its exports: round trips over days and months, the 0-or-19 rule,
// argument checks, a damaged file, writers of several processes and a writer killed mid-write.
#include "ChildProcess.h"
#include "CountersBinding.h"
#include "CountersFile.h"

#include "interfaces/RecordBytes.h"
#include "other_user.h"
#include "platform/folders.h"
#include "temp_machine.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

namespace fs = std::filesystem;
using orvcount::Day;

namespace {

// Builds today's date from the local clock. tm_mon is already 0-based, which matches Day's month0.
Day today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon, local.tm_mday};
}

Day addDays(const Day& d, long days) { return orvcount::dayFromNumber(orvcount::dayNumber(d) + days); }

// Turns a calendar day and an optional time into the library's two-word stamp. The time fields let
// a test check that the hour of a call does not change which day it counts for.
OrvCountStamp stamp(const Day& d, unsigned hour = 0, unsigned minute = 0) {
  return orvCountStamp(static_cast<unsigned>(d.year), static_cast<unsigned>(d.month0), static_cast<unsigned>(d.day),
                       hour, minute);
}

// The path the library writes to under the machine-wide application data folder; the tests read it
// directly to check what reached the disk.
fs::path countersFile() {
  return platform::specialFolder(platform::SpecialFolder::CommonAppData) / kOrvCountFileFolder / kOrvCountFileName;
}

// Reads one counter out of a flat matrix buffer, with each row kOrvCountRowBytes long and each
// column 4 bytes wide.
std::uint32_t cell(const std::vector<std::uint8_t>& m, unsigned row, unsigned column) {
  return recordGetU32(m.data(), kOrvCountRowBytes * row + 4 * column);
}

class CountersLibraryTest : public TempMachineTest {
 protected:
  // Every test starts with the library loaded and initialized, and TearDown finalizes it. A test
  // that finalizes on its own must initialize again so the pair stays balanced.
  void SetUp() override {
    ASSERT_TRUE(lib.load(productDir()));
    ASSERT_EQ(lib.initialize(), ORVCOUNT_OK);
  }
  void TearDown() override { lib.finalize(); }

  std::uint32_t dailyValue(const Day& d, unsigned row, unsigned column) {
    // 0xDEAD is a marker: if the call fails without writing, the returned value is visibly wrong
    // as well as the EXPECT failing.
    std::uint32_t v = 0xDEAD;
    const OrvCountStamp s = stamp(d);
    EXPECT_EQ(lib.getDailyValue(s.low, s.high, row, column, &v), ORVCOUNT_OK);
    return v;
  }

  CountersBinding lib;
  // Filled with 0xCC so that any cell a read call leaves unwritten stands out against the zeros it
  // should write.
  std::vector<std::uint8_t> matrix = std::vector<std::uint8_t>(kOrvCountMatrixBytes, 0xCC);
};

}  // namespace

TEST_F(CountersLibraryTest, VersionAndStatus) {
  EXPECT_NE(lib.isCompatible(kOrvCountDllVersion), 0);
  EXPECT_EQ(lib.isCompatible(0x00020000), 0);
  // 80 and 2160 are the row and matrix byte sizes passed throughout. Here the null buffer alone
  // makes the call invalid.
  EXPECT_EQ(lib.getDaily(0, nullptr, 80, 2160), ORVCOUNT_INVALID_ARGUMENT);
  EXPECT_EQ(lib.getStatus(), ORVCOUNT_INVALID_ARGUMENT);
}

TEST_F(CountersLibraryTest, IncrementCountsTodayAndThisMonthAndReachesTheFileAtOnce) {
  ASSERT_EQ(lib.incr(kRowFirewall, kColIntrusionBlocked, 2), ORVCOUNT_OK);
  ASSERT_EQ(lib.incr(kRowFirewall, kColIntrusionBlocked, 3), ORVCOUNT_OK);
  // The file exists right after the increments, with no explicit flush, so each increment is
  // written through at once.
  EXPECT_TRUE(fs::exists(countersFile()));

  // 2 + 3 gives 5 in both today's row and this month's row. A column that was never incremented
  // must read 0, not the 0xCC fill.
  EXPECT_EQ(lib.getDaily(0, matrix.data(), 80, 2160), ORVCOUNT_OK);
  EXPECT_EQ(cell(matrix, kRowFirewall, kColIntrusionBlocked), 5u);
  EXPECT_EQ(cell(matrix, kRowFirewall, kColVirusDisinfected), 0u);
  EXPECT_EQ(lib.getMonthly(0, matrix.data(), 80, 2160), ORVCOUNT_OK);
  EXPECT_EQ(cell(matrix, kRowFirewall, kColIntrusionBlocked), 5u);

  // A second process's view: the same file read by a fresh binding.
  std::ifstream in(countersFile(), std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Parsing the raw bytes with the file reader shows that the library's file matches the format
  // CountersFileTest checks.
  auto file = orvcount::CountersFile::parse(bytes.data(), bytes.size());
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->row(orvcount::Kind::Daily, today(), kRowFirewall)[kColIntrusionBlocked], 5u);
}

TEST_F(CountersLibraryTest, DailyValuesRoundTripAndSumAcrossAMonthBoundary) {
  const Day t = today();
  const Day firstOfMonth{t.year, t.month0, 1};
  const Day lastOfPrevious = addDays(firstOfMonth, -1);
  const struct {
    Day day;
    std::uint32_t value;
  } days[] = {{t, 1}, {firstOfMonth, 10}, {lastOfPrevious, 100}, {addDays(t, -400), 1000}};
  // Each value is added to what the day already holds. When today is the 1st, today and
  // firstOfMonth are the same day, which ends up with 1 + 10 = 11.
  for (const auto& d : days) {
    const OrvCountStamp s = stamp(d.day, 13, 45);
    std::uint32_t before = dailyValue(d.day, kRowResidentFiles, kColVirusBlocked);
    ASSERT_EQ(lib.setDailyValue(s.low, s.high, kRowResidentFiles, kColVirusBlocked, before + d.value), ORVCOUNT_OK);
  }
  EXPECT_EQ(dailyValue(lastOfPrevious, kRowResidentFiles, kColVirusBlocked), 100u);
  EXPECT_EQ(dailyValue(addDays(t, -400), kRowResidentFiles, kColVirusBlocked), 1000u);

  const OrvCountStamp from = stamp(lastOfPrevious), to = stamp(t, 23, 59);
  // From the last day of the previous month through today: 100 + 10 + 1 = 111. The value 400 days
  // back lies outside the range, and the 13:45 and 23:59 times do not shift any day.
  EXPECT_EQ(lib.sumBetweenDays(from.low, from.high, to.low, to.high, matrix.data(), 80, 2160), ORVCOUNT_OK);
  // Today, the first of this month (the same day on the 1st) and the last of the previous one.
  EXPECT_EQ(cell(matrix, kRowResidentFiles, kColVirusBlocked), 111u);

  // The header's first recorded day is the oldest day written, its last day today.
  std::uint8_t header[kOrvCountHeaderBytes] = {};
  ASSERT_EQ(lib.getFileHeader(header, sizeof header), ORVCOUNT_OK);
  const Day oldest = addDays(t, -400);
  EXPECT_EQ(header[124] | header[125] << 8, oldest.year);
  EXPECT_EQ(header[126], oldest.month0);
  EXPECT_EQ(header[127], oldest.day);
  EXPECT_EQ(header[130] | header[131] << 8, t.year);
  EXPECT_EQ(header[132], t.month0);
  EXPECT_EQ(header[133], t.day);
}

TEST_F(CountersLibraryTest, MonthlyRowsRoundTripAndIntervalsSumWholeMonths) {
  const Day t = today();
  std::vector<std::uint8_t> row(kOrvCountRowBytes, 0);
  // Month k back gets spyware k + 1 and unknown 1, for k from 0 to 13, so sums over any span of
  // months can be predicted.
  for (unsigned back = 0; back < 14; ++back) {
    const Day month = orvcount::monthsBefore(t, back);
    recordPutU32(row.data(), 4 * kColSpyware, back + 1);
    recordPutU32(row.data(), 4 * kColUnknownThreat, 1);
    const OrvCountStamp s = stamp(month);
    ASSERT_EQ(lib.setMonthlyRow(s.low, s.high, kRowOnDemandScan, row.data(), 80), ORVCOUNT_OK);
  }
  std::vector<std::uint8_t> back(kOrvCountRowBytes, 0xCC);
  const OrvCountStamp threeBack = stamp(orvcount::monthsBefore(t, 3));
  ASSERT_EQ(lib.getMonthlyRow(threeBack.low, threeBack.high, kRowOnDemandScan, back.data(), 80), ORVCOUNT_OK);
  EXPECT_EQ(recordGetU32(back.data(), 4 * kColSpyware), 4u);

  // Interval (0, 13) covers months 0 through 13 back: 1 + 2 + … + 14 = 105.
  EXPECT_EQ(lib.getMonthlyInterval(0, 13, matrix.data(), 80, 2160), ORVCOUNT_OK);
  EXPECT_EQ(cell(matrix, kRowOnDemandScan, kColSpyware), 14u * 15u / 2u);
  // Interval (2, 1) covers months 2 and 3 back: spyware 3 + 4 and unknown 1 + 1.
  EXPECT_EQ(lib.getMonthlyInterval(2, 1, matrix.data(), 80, 2160), ORVCOUNT_OK);
  EXPECT_EQ(cell(matrix, kRowOnDemandScan, kColSpyware), 3u + 4u);
  EXPECT_EQ(cell(matrix, kRowOnDemandScan, kColUnknownThreat), 2u);
  // A single month 5 back holds 5 + 1 = 6.
  EXPECT_EQ(lib.getMonthly(5, matrix.data(), 80, 2160), ORVCOUNT_OK);
  EXPECT_EQ(cell(matrix, kRowOnDemandScan, kColSpyware), 6u);
}

TEST_F(CountersLibraryTest, PeriodsOutsideTheRecordedDaysAnswer19WithTheRecordedPart) {
  const Day t = today();
  const OrvCountStamp s = stamp(addDays(t, -3));
  ASSERT_EQ(lib.setDailyValue(s.low, s.high, kRowWeb, kColPhishing, 4), ORVCOUNT_OK);
  // The only recorded day is three days back, so days 0 to 3 lie inside the file and the call
  // answers OK.
  EXPECT_EQ(lib.getDailyInterval(0, 3, matrix.data(), 80, 2160), ORVCOUNT_OK);
  EXPECT_EQ(cell(matrix, kRowWeb, kColPhishing), 4u);
  // Reaching ten days back goes before the first recorded day. The call then answers
  // ORVCOUNT_PARTIAL_PERIOD but still fills in the recorded part, so the 4 is still there.
  EXPECT_EQ(lib.getDailyInterval(0, 10, matrix.data(), 80, 2160), ORVCOUNT_PARTIAL_PERIOD);
  EXPECT_EQ(cell(matrix, kRowWeb, kColPhishing), 4u);
  EXPECT_EQ(lib.getMonthlyInterval(0, 24, matrix.data(), 80, 2160), ORVCOUNT_PARTIAL_PERIOD);
}

TEST_F(CountersLibraryTest, WholeMatricesRoundTrip) {
  std::vector<std::uint8_t> in(kOrvCountMatrixBytes, 0);
  // Row r gets r + 1 in column r % 20. Every row is nonzero and all other cells are zero, so a
  // read that skips any cell differs from in.
  for (unsigned r = 0; r < kOrvCountRows; ++r) recordPutU32(in.data(), 80 * r + 4 * (r % 20), r + 1);
  ASSERT_EQ(lib.setDaily(1, in.data(), 80, 2160), ORVCOUNT_OK);
  ASSERT_EQ(lib.setMonthly(1, in.data(), 80, 2160), ORVCOUNT_OK);
  ASSERT_EQ(lib.getDaily(1, matrix.data(), 80, 2160), ORVCOUNT_OK);
  EXPECT_EQ(matrix, in);
  ASSERT_EQ(lib.getMonthly(1, matrix.data(), 80, 2160), ORVCOUNT_OK);
  EXPECT_EQ(matrix, in);
}

TEST_F(CountersLibraryTest, BadArgumentsAreRefused) {
  const OrvCountStamp good = stamp(today());
  const OrvCountStamp feb30 = orvCountStamp(2025, 1, 30);
  std::uint32_t v = 0;
  // Row kOrvCountRows and column kOrvCountColumns are one past the last valid index.
  EXPECT_EQ(lib.incr(kOrvCountRows, 0, 1), ORVCOUNT_INVALID_ARGUMENT);
  EXPECT_EQ(lib.incr(0, kOrvCountColumns, 1), ORVCOUNT_INVALID_ARGUMENT);
  EXPECT_EQ(lib.getDailyValue(feb30.low, feb30.high, 0, 0, &v), ORVCOUNT_INVALID_ARGUMENT);
  EXPECT_EQ(lib.getDailyValue(good.low, 24, 0, 0, &v), ORVCOUNT_INVALID_ARGUMENT);
  EXPECT_EQ(lib.getDailyValue(good.low, good.high, 0, 0, nullptr), ORVCOUNT_INVALID_ARGUMENT);
  // A row size of 79 is refused as invalid. A matrix one byte short (2159) and a header buffer of
  // 135 bytes get BUFFER_TOO_SMALL instead.
  EXPECT_EQ(lib.getDaily(0, matrix.data(), 79, 2160), ORVCOUNT_INVALID_ARGUMENT);
  EXPECT_EQ(lib.getDaily(0, matrix.data(), 80, 2159), ORVCOUNT_BUFFER_TOO_SMALL);
  EXPECT_EQ(lib.getFileHeader(matrix.data(), 135), ORVCOUNT_BUFFER_TOO_SMALL);
  const OrvCountStamp later = stamp(addDays(today(), 1));
  // A from day later than the to day is refused.
  EXPECT_EQ(lib.sumBetweenDays(later.low, later.high, good.low, good.high, matrix.data(), 80, 2160),
            ORVCOUNT_INVALID_ARGUMENT);
  // A day exactly kOrvCountDailyDaysKept back lies just outside the kept span and is refused.
  const OrvCountStamp tooOld = stamp(addDays(today(), -static_cast<long>(kOrvCountDailyDaysKept)));
  EXPECT_EQ(lib.setDailyValue(tooOld.low, tooOld.high, 0, 0, 1), ORVCOUNT_INVALID_ARGUMENT)
      << "a day that the next write would drop is refused, not silently lost";
  EXPECT_FALSE(fs::exists(countersFile())) << "refused calls write nothing";
}

TEST_F(CountersLibraryTest, NothingWorksBeforeInitialize) {
  // After finalize, calls answer NOT_AVAILABLE, and finalizing twice is reported too. The final
  // initialize restores the state TearDown expects.
  lib.finalize();
  EXPECT_EQ(lib.incr(0, 0, 1), ORVCOUNT_NOT_AVAILABLE);
  EXPECT_EQ(lib.getDaily(0, matrix.data(), 80, 2160), ORVCOUNT_NOT_AVAILABLE);
  EXPECT_EQ(lib.finalize(), ORVCOUNT_NOT_AVAILABLE);
  ASSERT_EQ(lib.initialize(), ORVCOUNT_OK);
}

TEST_F(CountersLibraryTest, DamagedFileIsRefusedThenSetAsideByTheNextWrite) {
  // The increment creates the file, and byte 140, just past the 136-byte header, is then
  // overwritten to damage the first record.
  ASSERT_EQ(lib.incr(0, 5, 1), ORVCOUNT_OK);
  {
    std::fstream f(countersFile(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(140);
    f.put('\x7F');
  }
  std::ifstream in(countersFile(), std::ios::binary);
  const std::vector<char> damaged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();

  // Readers report BAD_FILE instead of returning counts from a damaged file.
  EXPECT_EQ(lib.getDaily(0, matrix.data(), 80, 2160), ORVCOUNT_BAD_FILE);
  std::uint8_t header[kOrvCountHeaderBytes];
  EXPECT_EQ(lib.getFileHeader(header, sizeof header), ORVCOUNT_BAD_FILE);

  // The next write starts a new file (the cell reads 1, not 2) and moves the damaged one aside to
  // OrvCntrs.bad byte for byte.
  ASSERT_EQ(lib.incr(0, 5, 1), ORVCOUNT_OK);
  EXPECT_EQ(lib.getDaily(0, matrix.data(), 80, 2160), ORVCOUNT_OK);
  EXPECT_EQ(cell(matrix, 0, 5), 1u);
  std::ifstream aside(countersFile().parent_path() / "OrvCntrs.bad", std::ios::binary);
  const std::vector<char> kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, damaged) << "the damaged file is kept as it was";
}

TEST_F(CountersLibraryTest, WritersOfSeveralProcessesLoseNoIncrement) {
  const fs::path writer = fs::path(COUNTERS_WRITER_PATH);
  ChildProcess a, b;
  // Two writer processes each make 150 increments at the same time. Reading their output until it
  // ends or times out lets both run to completion before the exit codes are checked.
  ASSERT_TRUE(a.start(writer, {productDir().string(), "150"}));
  ASSERT_TRUE(b.start(writer, {productDir().string(), "150"}));
  std::string line;
  while (a.readLine(line, 30000)) {
  }
  while (b.readLine(line, 30000)) {
  }
  EXPECT_EQ(a.wait(30000), 0);
  EXPECT_EQ(b.wait(30000), 0);
  // 150 + 150 means no increment was lost to the two processes writing at once.
  EXPECT_EQ(dailyValue(today(), kRowResidentFiles, kColVirusBlocked), 300u);
}

TEST_F(CountersLibraryTest, WriterKilledMidWriteLeavesAReadableFileWithEverythingAcknowledged) {
  const fs::path writer = fs::path(COUNTERS_WRITER_PATH);
  // A fixed seed makes the kill points (20 to 79 acknowledged increments per round) the same on
  // every run.
  std::mt19937 rng(12345);
  unsigned long acknowledged = 0;
  for (int round = 0; round < 5; ++round) {
    ChildProcess child;
    ASSERT_TRUE(child.start(writer, {productDir().string(), "0"}));
    const unsigned long wanted = 20 + rng() % 60;
    std::string line;
    unsigned long lastAck = 0;
    while (lastAck < wanted && child.readLine(line, 30000)) lastAck = std::stoul(line);
    ASSERT_EQ(lastAck, wanted);
    child.kill(SIGKILL);
    // Lines already written before the kill were acknowledged too.
    while (child.readLine(line, 2000)) lastAck = std::stoul(line);
    // ChildProcess reports a death by signal as 128 plus the signal number.
    EXPECT_EQ(child.wait(10000), 128 + SIGKILL);
    acknowledged += lastAck;

    const std::uint32_t value = dailyValue(today(), kRowResidentFiles, kColVirusBlocked);
    EXPECT_GE(value, acknowledged) << "round " << round;
    // The stored value may exceed the acknowledged total by one increment that finished on disk
    // before it could be printed. acknowledged is then reset to the real value so the next round's
    // bounds start from it.
    EXPECT_LE(value, acknowledged + 1) << "at most the one unacknowledged increment";
    acknowledged = value;
  }
  // One more write by this process must clear any temporary file that a killed writer left in the
  // counters folder.
  ASSERT_EQ(lib.incr(kRowResidentFiles, kColVirusBlocked, 1), ORVCOUNT_OK);
  for (const auto& entry : fs::directory_iterator(countersFile().parent_path())) {
    EXPECT_NE(entry.path().extension(), ".tmp") << "temporary files of killed writers are cleared";
  }
}

TEST_F(CountersLibraryTest, EveryUserReadsTheCountersAnAdministratorWrote) {
  // Running code as another user needs root, so the test is skipped otherwise.
  if (!canActAsOtherUsers()) GTEST_SKIP() << "acting as another user needs root";
  machine.installSharedFolders();
  ASSERT_EQ(lib.incr(kRowFirewall, kColIntrusionBlocked, 4), ORVCOUNT_OK);
  // Mode 0644 lets any user read the file while only the writer's user may change it.
  EXPECT_EQ(fs::status(countersFile()).permissions(), fs::perms(0644));
  // The lambda runs as kOtherUser. It returns 1 if the read fails and 2 if the value is wrong, so
  // the exit code tells the two failures apart.
  const int code = runAsUser(kOtherUser, [&] {
    std::vector<std::uint8_t> theirs(kOrvCountMatrixBytes, 0);
    if (lib.getDaily(0, theirs.data(), 80, 2160) != ORVCOUNT_OK) return 1;
    return cell(theirs, kRowFirewall, kColIntrusionBlocked) == 4u ? 0 : 2;
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CountersLibraryTest, AWriteIsOnDiskWhenTheCallReturns) {
  if (!fs::exists("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
  // The file is flushed before it takes the counters' name, and the folder after.
  const fs::path log = machine.scratch() / "calls.txt";
  ChildProcess child;
  ASSERT_TRUE(
      child.start("/usr/bin/strace", {"-f", "-o", log.string(), "-e", "trace=fsync,fdatasync,rename,renameat,renameat2",
                                      COUNTERS_WRITER_PATH, productDir().string(), "1"}));
  ASSERT_EQ(child.wait(30000), 0);
  std::ifstream in(log);
  std::vector<std::string> calls;
  // The "sync(" match catches both fsync and fdatasync. Each logged call is reduced to "rename" or
  // "sync" so their order can be checked.
  for (std::string line; std::getline(in, line);)
    if (line.find("rename") != std::string::npos || line.find("sync(") != std::string::npos)
      calls.push_back(line.find("rename") != std::string::npos ? "rename" : "sync");
  const auto rename = std::find(calls.begin(), calls.end(), "rename");
  ASSERT_NE(rename, calls.end());
  // A flush must come before the first rename and another after it, as the comment above the
  // strace call says.
  EXPECT_NE(std::find(calls.begin(), rename, "sync"), rename) << "no flush of the file before the rename";
  EXPECT_NE(std::find(rename, calls.end(), "sync"), calls.end()) << "no flush of the folder after it";
}

TEST_F(CountersLibraryTest, AnUpdateKilledAtAnyStepLeavesTheNextOneWorking) {
  if (!fs::exists("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
  int killed = 0;
  // For each kind of call, strace kills the writer at its 1st, 2nd, … 19th such call, covering
  // every step of an update.
  for (const char* call : {"write", "fchmod", "fsync", "renameat"}) {
    for (int when = 1; when < 20; ++when) {
      SCOPED_TRACE(std::string(call) + " #" + std::to_string(when));
      const std::uint32_t before = dailyValue(today(), kRowResidentFiles, kColVirusBlocked);
      ChildProcess traced;
      ASSERT_TRUE(
          traced.start("/usr/bin/strace", {"-f", "-o", "/dev/null", "-e", std::string("trace=") + call, "-e",
                                           std::string("inject=") + call + ":signal=KILL:when=" + std::to_string(when),
                                           COUNTERS_WRITER_PATH, productDir().string(), "1"}));
      const int code = traced.wait(30000);
      killed += code != 0 ? 1 : 0;
      // The file is whole (the old or the new one), and the next update counts.
      const std::uint32_t after = dailyValue(today(), kRowResidentFiles, kColVirusBlocked);
      // Whatever step was interrupted, the file must still read as either the old value or the new
      // one.
      EXPECT_TRUE(after == before || after == before + 1) << before << " -> " << after;
      ASSERT_EQ(lib.incr(kRowResidentFiles, kColVirusBlocked, 1), ORVCOUNT_OK);
      EXPECT_EQ(dailyValue(today(), kRowResidentFiles, kColVirusBlocked), after + 1);
      // Exit code 0 means the when-th call never came, so later values of when would not kill the
      // writer either.
      if (code == 0) break;  // the update ran past its last such call
    }
  }
  // Requires that the injected kills actually fired in more than two runs, so the checks above
  // covered interrupted updates.
  EXPECT_GT(killed, 2);
}
