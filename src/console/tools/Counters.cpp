/*
 * Loads ORVCNTRS.DLL, binds its exports to function pointers in the index order of
 * kOrvCountExportNames, and forwards each counters:: call through the wrapper with
 * ORVCOUNT_NOT_AVAILABLE as the fallback result. Open and Close share a use count. Above the raw
 * calls, ReadTotals reads the counter file's header to find the first recorded day and fetches one
 * matrix of counters for the chosen period. It then sums fixed rows and byte offsets of that
 * matrix into BlockedThreatTotals.
 */
#include "tools/Counters.h"

#include "interfaces/RecordBytes.h"
#include "platform/library.h"
#include "services/LibraryWrapper.h"
#include "services/ProductEnvironment.h"
#include "services/RegistryIni.h"

namespace {

// The one library shared by every function here; gUseCount counts successful Opens since the last
// Close.
LibraryWrapper gLibrary("ORVCNTRS.DLL");
uint32_t gUseCount = 0;

// Each pointer starts null and is handed to the wrapper by bindExports.
ORVCOUNT_IsDLLVersionCompatible_t pIsDLLVersionCompatible = nullptr;
ORVCOUNT_Initialize_t pInitialize = nullptr;
ORVCOUNT_Finalize_t pFinalize = nullptr;
ORVCOUNT_GetStatus_t pGetStatus = nullptr;
ORVCOUNT_GetDLLVersion_t pGetDLLVersion = nullptr;
ORVCOUNT_GetFileHeader_t pGetFileHeader = nullptr;
ORVCOUNT_IncrCounter_t pIncrCounter = nullptr;
ORVCOUNT_GetCounterValue_t pGetDailyCounterValue = nullptr;
ORVCOUNT_GetCounterValue_t pGetMonthlyCounterValue = nullptr;
ORVCOUNT_SetCounterValue_t pSetDailyCounterValue = nullptr;
ORVCOUNT_SetCounterValue_t pSetMonthlyCounterValue = nullptr;
ORVCOUNT_GetCounterRow_t pGetDailyCounterRow = nullptr;
ORVCOUNT_GetCounterRow_t pGetMonthlyCounterRow = nullptr;
ORVCOUNT_SetCounterRow_t pSetDailyCounterRow = nullptr;
ORVCOUNT_SetCounterRow_t pSetMonthlyCounterRow = nullptr;
ORVCOUNT_GetCounters_t pGetDailyCounters = nullptr;
ORVCOUNT_GetCounters_t pGetMonthlyCounters = nullptr;
ORVCOUNT_SetCounters_t pSetDailyCounters = nullptr;
ORVCOUNT_SetCounters_t pSetMonthlyCounters = nullptr;
ORVCOUNT_GetCountersInterval_t pGetDailyCountersInterval = nullptr;
ORVCOUNT_GetCountersInterval_t pGetMonthlyCountersInterval = nullptr;
ORVCOUNT_GetCounterSumBetweenDays_t pGetCounterSumBetweenDays = nullptr;
ORVCOUNT_WriteToFileNow_t pWriteToFileNow = nullptr;

void bindExports() {
  // The static flag binds the names once per process, however often the library is loaded.
  static bool bound = false;
  if (bound) return;
  bound = true;
  // Each index of kOrvCountExportNames must name the export of the pointer bound to it, so the
  // order here must match that table.
  const char* const* n = kOrvCountExportNames;
  gLibrary.bind(n[0], pIsDLLVersionCompatible);
  gLibrary.bind(n[1], pInitialize);
  gLibrary.bind(n[2], pFinalize);
  gLibrary.bind(n[3], pGetStatus);
  gLibrary.bind(n[4], pGetDLLVersion);
  gLibrary.bind(n[5], pGetFileHeader);
  gLibrary.bind(n[6], pIncrCounter);
  gLibrary.bind(n[7], pGetDailyCounterValue);
  gLibrary.bind(n[8], pGetMonthlyCounterValue);
  gLibrary.bind(n[9], pSetDailyCounterValue);
  gLibrary.bind(n[10], pSetMonthlyCounterValue);
  gLibrary.bind(n[11], pGetDailyCounterRow);
  gLibrary.bind(n[12], pGetMonthlyCounterRow);
  gLibrary.bind(n[13], pSetDailyCounterRow);
  gLibrary.bind(n[14], pSetMonthlyCounterRow);
  gLibrary.bind(n[15], pGetDailyCounters);
  gLibrary.bind(n[16], pGetMonthlyCounters);
  gLibrary.bind(n[17], pSetDailyCounters);
  gLibrary.bind(n[18], pSetMonthlyCounters);
  gLibrary.bind(n[19], pGetDailyCountersInterval);
  gLibrary.bind(n[20], pGetMonthlyCountersInterval);
  gLibrary.bind(n[21], pGetCounterSumBetweenDays);
  gLibrary.bind(n[22], pWriteToFileNow);
}

// Passed as the fallback result to every call through the wrapper.
constexpr int32_t kNotBound = ORVCOUNT_NOT_AVAILABLE;

// A partial period still counts as a successful read.
bool readSucceeded(int32_t result) { return result == ORVCOUNT_OK || result == ORVCOUNT_PARTIAL_PERIOD; }

// A header day is four bytes: the year with its low byte first (0xD0, 0x07 make 2000), then a
// zero-based month, then the day.
QDate dayAt(const uint8_t* header, std::size_t offset) {
  const int year = header[offset] | header[offset + 1] << 8;
  return QDate(year, header[offset + 2] + 1, header[offset + 3]);
}

// The matrix holds kOrvCountRowBytes bytes per row; a cell is the 32-bit value at row *
// kOrvCountRowBytes + byteInRow.
uint32_t cell(const CounterMatrix& m, uint32_t row, uint32_t byteInRow) {
  return recordGetU32(m.data(), kOrvCountRowBytes * row + byteInRow);
}

OrvCountStamp stampOf(const QDate& day, unsigned hour, unsigned minute) {
  // Turns the month back into a zero-based one, the inverse of dayAt's + 1.
  return orvCountStamp(static_cast<unsigned>(day.year()), static_cast<unsigned>(day.month() - 1),
                       static_cast<unsigned>(day.day()), hour, minute);
}

}  // namespace

namespace counters {

bool Open(const std::string& folder) {
  // Only an Open made while the count is zero loads the library; later Opens just add to the
  // count.
  if (gUseCount == 0) {
    bindExports();
    std::string path = folder;
    // An empty folder means the program's own folder, and a '/' is added when the path lacks one.
    if (path.empty()) path = platform::programPath().parent_path().string();
    if (!path.empty() && path.back() != '/') path += '/';
    LibraryWrapper::Options options;
    // The load counts as opened only when Initialize returns ORVCOUNT_OK; Finalize is the close
    // step.
    options.open = [] { return pInitialize() == ORVCOUNT_OK; };
    options.close = [] { pFinalize(); };
    // A nonzero load result fails the Open and leaves the count at zero.
    if (gLibrary.load(path.c_str(), options) != 0) return false;
  }
  ++gUseCount;
  return true;
}

void Close() {
  // Unloads at once and sets the count to zero, whatever the count was.
  gLibrary.unload();
  gUseCount = 0;
}

uint32_t UseCount() { return gUseCount; }
bool Bound() { return gLibrary.loaded(); }

int32_t IsDLLVersionCompatible(uint32_t version) { return gLibrary.call(kNotBound, pIsDLLVersionCompatible, version); }
int32_t GetStatus() { return gLibrary.call(kNotBound, pGetStatus); }
uint32_t GetDLLVersion() { return gLibrary.call(uint32_t{kNotBound}, pGetDLLVersion); }
int32_t GetFileHeader(void* header, uint32_t size) { return gLibrary.call(kNotBound, pGetFileHeader, header, size); }
int32_t IncrCounter(uint32_t row, uint32_t column, uint32_t amount) {
  return gLibrary.call(kNotBound, pIncrCounter, row, column, amount);
}
int32_t GetDailyCounterValue(uint32_t low, uint32_t high, uint32_t row, uint32_t column, uint32_t* value) {
  return gLibrary.call(kNotBound, pGetDailyCounterValue, low, high, row, column, value);
}
int32_t GetMonthlyCounterValue(uint32_t low, uint32_t high, uint32_t row, uint32_t column, uint32_t* value) {
  return gLibrary.call(kNotBound, pGetMonthlyCounterValue, low, high, row, column, value);
}
int32_t SetDailyCounterValue(uint32_t low, uint32_t high, uint32_t row, uint32_t column, uint32_t value) {
  return gLibrary.call(kNotBound, pSetDailyCounterValue, low, high, row, column, value);
}
int32_t SetMonthlyCounterValue(uint32_t low, uint32_t high, uint32_t row, uint32_t column, uint32_t value) {
  return gLibrary.call(kNotBound, pSetMonthlyCounterValue, low, high, row, column, value);
}
int32_t GetDailyCounterRow(uint32_t low, uint32_t high, uint32_t row, void* buffer, uint32_t size) {
  return gLibrary.call(kNotBound, pGetDailyCounterRow, low, high, row, buffer, size);
}
int32_t GetMonthlyCounterRow(uint32_t low, uint32_t high, uint32_t row, void* buffer, uint32_t size) {
  return gLibrary.call(kNotBound, pGetMonthlyCounterRow, low, high, row, buffer, size);
}
int32_t SetDailyCounterRow(uint32_t low, uint32_t high, uint32_t row, const void* buffer, uint32_t size) {
  return gLibrary.call(kNotBound, pSetDailyCounterRow, low, high, row, buffer, size);
}
int32_t SetMonthlyCounterRow(uint32_t low, uint32_t high, uint32_t row, const void* buffer, uint32_t size) {
  return gLibrary.call(kNotBound, pSetMonthlyCounterRow, low, high, row, buffer, size);
}
int32_t GetDailyCounters(uint32_t back, void* buffer, uint32_t rowSize, uint32_t size) {
  return gLibrary.call(kNotBound, pGetDailyCounters, back, buffer, rowSize, size);
}
int32_t GetMonthlyCounters(uint32_t back, void* buffer, uint32_t rowSize, uint32_t size) {
  return gLibrary.call(kNotBound, pGetMonthlyCounters, back, buffer, rowSize, size);
}
int32_t SetDailyCounters(uint32_t back, const void* buffer, uint32_t rowSize, uint32_t size) {
  return gLibrary.call(kNotBound, pSetDailyCounters, back, buffer, rowSize, size);
}
int32_t SetMonthlyCounters(uint32_t back, const void* buffer, uint32_t rowSize, uint32_t size) {
  return gLibrary.call(kNotBound, pSetMonthlyCounters, back, buffer, rowSize, size);
}
int32_t GetDailyCountersInterval(uint32_t back, uint32_t count, void* buffer, uint32_t rowSize, uint32_t size) {
  return gLibrary.call(kNotBound, pGetDailyCountersInterval, back, count, buffer, rowSize, size);
}
int32_t GetMonthlyCountersInterval(uint32_t back, uint32_t count, void* buffer, uint32_t rowSize, uint32_t size) {
  return gLibrary.call(kNotBound, pGetMonthlyCountersInterval, back, count, buffer, rowSize, size);
}
int32_t GetCounterSumBetweenDays(uint32_t fromLow, uint32_t fromHigh, uint32_t toLow, uint32_t toHigh, void* buffer,
                                 uint32_t rowSize, uint32_t size) {
  return gLibrary.call(kNotBound, pGetCounterSumBetweenDays, fromLow, fromHigh, toLow, toHigh, buffer, rowSize, size);
}
int32_t WriteToFileNow() { return gLibrary.call(kNotBound, pWriteToFileNow); }

}  // namespace counters

// Every total except phishing, vulnerabilities and attacks sums cells. Each pair is an inclusive
// range of rows, and each listed number is a byte offset in the row.
BlockedThreatTotals totalsFromMatrix(const CounterMatrix& m) {
  BlockedThreatTotals t;
  const auto sumRows = [&](std::initializer_list<std::pair<uint32_t, uint32_t>> ranges,
                           std::initializer_list<uint32_t> bytes) {
    uint32_t sum = 0;
    for (const auto& [first, last] : ranges)
      for (uint32_t row = first; row <= last; ++row)
        for (uint32_t byte : bytes) sum += cell(m, row, byte);
    return sum;
  };
  // Rows 0 to 5 and 14 to 18 make 11 rows; with three offsets that sums 33 cells.
  t.virus = sumRows({{0, 5}, {14, 18}}, {12, 16, 20});
  t.spyware = sumRows({{0, 5}, {14, 18}}, {36, 40});
  // Six, six and four rows at one offset make 16 cells.
  t.unknownThreats = sumRows({{6, 11}, {14, 19}, {21, 24}}, {76});
  t.phishing = cell(m, 2, 32);
  t.jokes = sumRows({{0, 5}, {14, 18}}, {48});
  t.dialers = sumRows({{0, 5}, {14, 18}}, {44});
  t.vulnerabilities = cell(m, 13, 64);
  // Attacks add two cells of row 20.
  t.attacks = cell(m, 20, 12) + cell(m, 20, 72);
  return t;
}

// The two days sit at header bytes 124 and 130.
CounterFileDays counterFileDays(const uint8_t* header) { return {dayAt(header, 124), dayAt(header, 130)}; }

std::optional<CounterFileDays> ReadCounterFileDays() {
  std::array<uint8_t, kOrvCountHeaderBytes> header{};
  // Any result other than ORVCOUNT_OK, a partial period included, gives nothing.
  if (counters::GetFileHeader(header.data(), kOrvCountHeaderBytes) != ORVCOUNT_OK) return std::nullopt;
  return counterFileDays(header.data());
}

// Counts the steps back from the first of today's month while that first day is still after
// firstRecorded. With firstRecorded in month 1 and today in month 3 of the same year, the first of
// month 3 steps to month 2 (1) and then to month 1 (2). The first of month 1 is not after
// firstRecorded, so the result is 2. An invalid day, or a first day in today's month or later,
// gives 0.
uint32_t monthsBackTo(const QDate& firstRecorded, const QDate& today) {
  if (!firstRecorded.isValid() || !today.isValid()) return 0;
  QDate month(today.year(), today.month(), 1);
  uint32_t steps = 0;
  while (month > firstRecorded) {
    month = month.addMonths(-1);
    ++steps;
  }
  return steps;
}

bool ReadTotals(BlockedThreatTotals& totals, CounterPeriod period, const QDate& from, const QDate& to,
                const QDate& today) {
  // Totals are zeroed first, so every false return leaves them at zero.
  totals = {};
  const std::optional<CounterFileDays> days = ReadCounterFileDays();
  // The header is read for every period, so a failed header read fails even Today.
  if (!days) return false;
  const uint32_t months = monthsBackTo(days->first, today);
  CounterMatrix matrix{};
  int32_t result = ORVCOUNT_NOT_AVAILABLE;
  switch (period) {
    case CounterPeriod::AllRecorded:
      // Starts back 0 and covers a count of the months found above.
      result = counters::GetMonthlyCountersInterval(0, months, matrix.data(), kOrvCountRowBytes, kOrvCountMatrixBytes);
      break;
    case CounterPeriod::Today:
      result = counters::GetDailyCounters(0, matrix.data(), kOrvCountRowBytes, kOrvCountMatrixBytes);
      break;
    case CounterPeriod::CurrentMonth:
      result = counters::GetMonthlyCounters(0, matrix.data(), kOrvCountRowBytes, kOrvCountMatrixBytes);
      break;
    case CounterPeriod::BetweenDays: {
      if (!from.isValid() || !to.isValid()) return false;
      // Runs from 00:00 of from to 23:59 of to.
      const OrvCountStamp a = stampOf(from, 0, 0), b = stampOf(to, 23, 59);
      result = counters::GetCounterSumBetweenDays(a.low, a.high, b.low, b.high, matrix.data(), kOrvCountRowBytes,
                                                  kOrvCountMatrixBytes);
      break;
    }
  }
  // Only a successful or partial read fills totals from the matrix.
  if (!readSucceeded(result)) return false;
  totals = totalsFromMatrix(matrix);
  return true;
}
