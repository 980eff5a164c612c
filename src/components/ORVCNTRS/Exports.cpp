// The 23 exports of "ORVCNTRS.DLL".
#include "CountersStore.h"

#include "interfaces/ORVCNTRS.h"
#include "interfaces/RecordBytes.h"
#include "platform/library.h"

#include <atomic>
#include <mutex>

using namespace orvcount;

namespace {

std::mutex gMutex;  // one call at a time per process; the file lock orders processes
// Initialize calls minus Finalize calls. withFile, changeFile and WriteToFileNow answer
// ORVCOUNT_NOT_AVAILABLE while it is zero; argument errors are reported before it is checked.
int gUseCount = 0;
// Last result passed through finish by any thread; atomic because GetStatus reads it without
// taking gMutex.
std::atomic<std::int32_t> gStatus{ORVCOUNT_OK};

// Upper bound on back and count, so back + count is at most 73000 and cannot wrap.
constexpr std::uint32_t kMaxBack = 36500;

// Every export except the version and status queries returns through here, so GetStatus reports
// the latest outcome, argument errors included.
std::int32_t finish(std::int32_t result) {
  gStatus = result;
  return result;
}

// Low word: bits 0 to 15 year, 16 to 23 month, 24 to 31 day. High word: bits 0 to 7 hour, 8 to 15
// minute, and the upper 16 bits must be zero. For example high 0x00001E0A is hour 10, minute 30
// and passes, while 0x00011E0A fails. Hour and minute are only checked and then dropped.
bool decodeStamp(std::uint32_t low, std::uint32_t high, Day& out) {
  out = {static_cast<int>(low & 0xFFFF), static_cast<int>((low >> 16) & 0xFF), static_cast<int>(low >> 24)};
  const unsigned hour = high & 0xFF;
  const unsigned minute = (high >> 8) & 0xFF;
  return validDay(out) && hour < 24 && minute < 60 && (high >> 16) == 0;
}

bool cellInRange(std::uint32_t row, std::uint32_t column) { return row < kOrvCountRows && column < kOrvCountColumns; }

// Row size must equal kOrvCountRowBytes exactly, not just be at least that. A null buffer or wrong
// row size gives ORVCOUNT_INVALID_ARGUMENT before the total size is looked at.
bool matrixArgsOk(const void* buffer, std::uint32_t rowSize, std::uint32_t size, std::int32_t& error) {
  if (buffer == nullptr || rowSize != kOrvCountRowBytes) {
    error = ORVCOUNT_INVALID_ARGUMENT;
    return false;
  }
  if (size < kOrvCountMatrixBytes) {
    error = ORVCOUNT_BUFFER_TOO_SMALL;
    return false;
  }
  return true;
}

// Row r, column c goes at kOrvCountRowBytes * r + 4 * c; for example r = 1, c = 2 lands 8 bytes
// into the second row.
void putMatrix(const Matrix& m, void* buffer) {
  auto* out = static_cast<std::uint8_t*>(buffer);
  for (unsigned r = 0; r < kOrvCountRows; ++r) {
    for (unsigned c = 0; c < kOrvCountColumns; ++c) {
      recordPutU32(out, kOrvCountRowBytes * r + 4 * c, m[r][c]);
    }
  }
}

// Reads row r with the same layout putMatrix writes.
Row getRow(const void* buffer, unsigned r) {
  const auto* in = static_cast<const std::uint8_t*>(buffer);
  Row values{};
  for (unsigned c = 0; c < kOrvCountColumns; ++c) {
    values[c] = recordGetU32(in, kOrvCountRowBytes * r + 4 * c);
  }
  return values;
}

// Runs a read of the current file under the process lock.
template <typename Fn>
std::int32_t withFile(Fn&& fn) {
  // The file is loaded fresh from disk on each call and nothing is cached. A load failure is
  // returned without calling fn.
  std::lock_guard<std::mutex> guard(gMutex);
  if (gUseCount == 0) return finish(ORVCOUNT_NOT_AVAILABLE);
  std::optional<CountersFile> file;
  std::int32_t result = loadCounters(countersFilePath(), file);
  if (result != ORVCOUNT_OK) return finish(result);
  return finish(fn(static_cast<const CountersFile&>(*file)));
}

// Runs a change of the file under the process lock and the machine-wide writer lock.
std::int32_t changeFile(const std::function<std::int32_t(CountersFile&)>& fn) {
  std::lock_guard<std::mutex> guard(gMutex);
  if (gUseCount == 0) return finish(ORVCOUNT_NOT_AVAILABLE);
  // Both locks are held for the whole read-modify-write: gMutex for this process, and the
  // machine-wide mutex inside updateCounters.
  return finish(updateCounters(countersFilePath(), fn));
}

// Daily rows older than the kept period would be dropped by the next write.
bool dailyDayKept(const Day& day) {
  // With today's day number T and N days kept, days T-N+1 through T pass, and T-N does not.
  return dayNumber(day) > dayNumber(today()) - static_cast<long>(kOrvCountDailyDaysKept);
}

std::int32_t periodResult(bool inside) { return inside ? ORVCOUNT_OK : ORVCOUNT_PARTIAL_PERIOD; }

// The matrix is written to the buffer even when the result is ORVCOUNT_PARTIAL_PERIOD; that code
// only says the range reaches past the days the file holds.
std::int32_t sumDaysInto(const CountersFile& f, const Day& from, const Day& to, void* buffer) {
  Matrix m{};
  f.sumDays(from, to, m);
  putMatrix(m, buffer);
  return periodResult(f.firstDailyDay() <= from && to <= f.lastDay());
}

std::int32_t sumMonthsInto(const CountersFile& f, const Day& from, const Day& to, void* buffer) {
  Matrix m{};
  f.sumMonths(from, to, m);
  putMatrix(m, buffer);
  // Inside when the first stored month is not after from and to is not after the last stored
  // month, by monthsBetween.
  return periodResult(monthsBetween(f.firstDay(), from) >= 0 && monthsBetween(to, f.lastDay()) >= 0);
}

std::int32_t getValue(Kind kind, std::uint32_t low, std::uint32_t high, std::uint32_t row, std::uint32_t column,
                      std::uint32_t* value) {
  Day day;
  // A null value pointer, a bad stamp or an out-of-range cell are all reported alike, before the
  // file is read.
  if (value == nullptr || !decodeStamp(low, high, day) || !cellInRange(row, column)) {
    return finish(ORVCOUNT_INVALID_ARGUMENT);
  }
  return withFile([&](const CountersFile& f) {
    *value = f.row(kind, day, row)[column];
    return ORVCOUNT_OK;
  });
}

std::int32_t setValue(Kind kind, std::uint32_t low, std::uint32_t high, std::uint32_t row, std::uint32_t column,
                      std::uint32_t value) {
  Day day;
  // A daily day outside the kept period is refused up front, because the prune before the write
  // would silently drop it. Monthly days have no such limit.
  if (!decodeStamp(low, high, day) || !cellInRange(row, column) || (kind == Kind::Daily && !dailyDayKept(day))) {
    return finish(ORVCOUNT_INVALID_ARGUMENT);
  }
  return changeFile([&](CountersFile& f) {
    // The whole stored row is read, one cell changed and the row written back, so the other
    // columns keep their values.
    Row values = f.row(kind, day, row);
    values[column] = value;
    f.setRow(kind, day, row, values);
    return ORVCOUNT_OK;
  });
}

std::int32_t getRowExport(Kind kind, std::uint32_t low, std::uint32_t high, std::uint32_t row, void* buffer,
                          std::uint32_t size) {
  Day day;
  // Only the row is range-checked, since the whole row is returned.
  if (buffer == nullptr || !decodeStamp(low, high, day) || row >= kOrvCountRows) {
    return finish(ORVCOUNT_INVALID_ARGUMENT);
  }
  // Only one row's bytes are needed, written at offsets 4 * c from the start of the buffer.
  if (size < kOrvCountRowBytes) return finish(ORVCOUNT_BUFFER_TOO_SMALL);
  return withFile([&](const CountersFile& f) {
    const Row values = f.row(kind, day, row);
    for (unsigned c = 0; c < kOrvCountColumns; ++c) {
      recordPutU32(static_cast<std::uint8_t*>(buffer), 4 * c, values[c]);
    }
    return ORVCOUNT_OK;
  });
}

std::int32_t setRowExport(Kind kind, std::uint32_t low, std::uint32_t high, std::uint32_t row, const void* buffer,
                          std::uint32_t size) {
  Day day;
  if (buffer == nullptr || !decodeStamp(low, high, day) || row >= kOrvCountRows ||
      (kind == Kind::Daily && !dailyDayKept(day))) {
    return finish(ORVCOUNT_INVALID_ARGUMENT);
  }
  if (size < kOrvCountRowBytes) return finish(ORVCOUNT_BUFFER_TOO_SMALL);
  // Only the first row of the caller's buffer is read, and it is copied before any lock is taken.
  const Row values = getRow(buffer, 0);
  return changeFile([&](CountersFile& f) {
    f.setRow(kind, day, row, values);
    return ORVCOUNT_OK;
  });
}

// Both count back from today as read when they are called, so a call that spans midnight can
// differ from one made a moment earlier.
Day dayBack(std::uint32_t back) { return dayFromNumber(dayNumber(today()) - back); }
Day monthBack(std::uint32_t back) { return monthsBefore(today(), back); }

}  // namespace

ORVAN_EXPORT std::int32_t ORVCOUNT_IsDLLVersionCompatible(std::uint32_t version) {
  // Only the upper 16 bits are compared: 0x00020005 and 0x00020001 match, while 0x00030000 and
  // 0x00020000 do not.
  return (version >> 16) == (kOrvCountDllVersion >> 16) ? 1 : 0;
}

ORVAN_EXPORT std::int32_t ORVCOUNT_Initialize() {
  std::lock_guard<std::mutex> guard(gMutex);
  // The use is counted before the load, so a call that returns an error still holds a use for
  // Finalize to release.
  ++gUseCount;
  std::optional<CountersFile> file;
  // The loaded file is discarded; the call only checks that the file can be read now.
  return finish(loadCounters(countersFilePath(), file));
}

ORVAN_EXPORT std::int32_t ORVCOUNT_Finalize() {
  std::lock_guard<std::mutex> guard(gMutex);
  // Calls beyond the number of Initialize calls are refused rather than driving the count
  // negative.
  if (gUseCount == 0) return finish(ORVCOUNT_NOT_AVAILABLE);
  --gUseCount;
  return finish(ORVCOUNT_OK);
}

ORVAN_EXPORT std::int32_t ORVCOUNT_GetStatus() { return gStatus; }

ORVAN_EXPORT std::uint32_t ORVCOUNT_GetDLLVersion() { return kOrvCountDllVersion; }

ORVAN_EXPORT std::int32_t ORVCOUNT_GetFileHeader(void* header, std::uint32_t size) {
  if (header == nullptr) return finish(ORVCOUNT_INVALID_ARGUMENT);
  if (size < kOrvCountHeaderBytes) return finish(ORVCOUNT_BUFFER_TOO_SMALL);
  return withFile([&](const CountersFile& f) {
    const auto bytes = f.header();
    std::copy(bytes.begin(), bytes.end(), static_cast<std::uint8_t*>(header));
    return ORVCOUNT_OK;
  });
}

// The cell is checked before any lock is taken; amount itself is not limited here.
ORVAN_EXPORT std::int32_t ORVCOUNT_IncrCounter(std::uint32_t row, std::uint32_t column, std::uint32_t amount) {
  if (!cellInRange(row, column)) return finish(ORVCOUNT_INVALID_ARGUMENT);
  return changeFile([&](CountersFile& f) {
    // One date serves both adds, so the daily and monthly counts always move together even if the
    // call runs across midnight.
    const Day now = today();
    f.add(Kind::Daily, now, row, column, amount);
    f.add(Kind::Monthly, now, row, column, amount);
    return ORVCOUNT_OK;
  });
}

ORVAN_EXPORT std::int32_t ORVCOUNT_GetDailyCounterValue(std::uint32_t low, std::uint32_t high, std::uint32_t row,
                                                        std::uint32_t column, std::uint32_t* value) {
  return getValue(Kind::Daily, low, high, row, column, value);
}

ORVAN_EXPORT std::int32_t ORVCOUNT_GetMonthlyCounterValue(std::uint32_t low, std::uint32_t high, std::uint32_t row,
                                                          std::uint32_t column, std::uint32_t* value) {
  return getValue(Kind::Monthly, low, high, row, column, value);
}

ORVAN_EXPORT std::int32_t ORVCOUNT_SetDailyCounterValue(std::uint32_t low, std::uint32_t high, std::uint32_t row,
                                                        std::uint32_t column, std::uint32_t value) {
  return setValue(Kind::Daily, low, high, row, column, value);
}

ORVAN_EXPORT std::int32_t ORVCOUNT_SetMonthlyCounterValue(std::uint32_t low, std::uint32_t high, std::uint32_t row,
                                                          std::uint32_t column, std::uint32_t value) {
  return setValue(Kind::Monthly, low, high, row, column, value);
}

ORVAN_EXPORT std::int32_t ORVCOUNT_GetDailyCounterRow(std::uint32_t low, std::uint32_t high, std::uint32_t row,
                                                      void* buffer, std::uint32_t size) {
  return getRowExport(Kind::Daily, low, high, row, buffer, size);
}

ORVAN_EXPORT std::int32_t ORVCOUNT_GetMonthlyCounterRow(std::uint32_t low, std::uint32_t high, std::uint32_t row,
                                                        void* buffer, std::uint32_t size) {
  return getRowExport(Kind::Monthly, low, high, row, buffer, size);
}

ORVAN_EXPORT std::int32_t ORVCOUNT_SetDailyCounterRow(std::uint32_t low, std::uint32_t high, std::uint32_t row,
                                                      const void* buffer, std::uint32_t size) {
  return setRowExport(Kind::Daily, low, high, row, buffer, size);
}

ORVAN_EXPORT std::int32_t ORVCOUNT_SetMonthlyCounterRow(std::uint32_t low, std::uint32_t high, std::uint32_t row,
                                                        const void* buffer, std::uint32_t size) {
  return setRowExport(Kind::Monthly, low, high, row, buffer, size);
}

ORVAN_EXPORT std::int32_t ORVCOUNT_GetDailyCounters(std::uint32_t back, void* buffer, std::uint32_t rowSize,
                                                    std::uint32_t size) {
  std::int32_t error = ORVCOUNT_OK;
  if (!matrixArgsOk(buffer, rowSize, size, error)) return finish(error);
  // Checked after the buffer, so a bad buffer is reported in preference to a bad back.
  if (back > kMaxBack) return finish(ORVCOUNT_INVALID_ARGUMENT);
  return withFile([&](const CountersFile& f) {
    const Day day = dayBack(back);
    // The same day is both ends of the range, so the matrix is that single day's rows.
    return sumDaysInto(f, day, day, buffer);
  });
}

ORVAN_EXPORT std::int32_t ORVCOUNT_GetMonthlyCounters(std::uint32_t back, void* buffer, std::uint32_t rowSize,
                                                      std::uint32_t size) {
  std::int32_t error = ORVCOUNT_OK;
  if (!matrixArgsOk(buffer, rowSize, size, error)) return finish(error);
  if (back > kMaxBack) return finish(ORVCOUNT_INVALID_ARGUMENT);
  return withFile([&](const CountersFile& f) {
    const Day month = monthBack(back);
    return sumMonthsInto(f, month, month, buffer);
  });
}

namespace {

// The buffer is copied into a local matrix before changeFile, so the caller's memory is not read
// while either lock is held.
std::int32_t setMatrix(Kind kind, const Day& day, const void* buffer) {
  Matrix m{};
  for (unsigned r = 0; r < kOrvCountRows; ++r) m[r] = getRow(buffer, r);
  return changeFile([&](CountersFile& f) {
    for (unsigned r = 0; r < kOrvCountRows; ++r) f.setRow(kind, day, r, m[r]);
    return ORVCOUNT_OK;
  });
}

}  // namespace

ORVAN_EXPORT std::int32_t ORVCOUNT_SetDailyCounters(std::uint32_t back, const void* buffer, std::uint32_t rowSize,
                                                    std::uint32_t size) {
  std::int32_t error = ORVCOUNT_OK;
  if (!matrixArgsOk(buffer, rowSize, size, error)) return finish(error);
  // back < kOrvCountDailyDaysKept gives a day number greater than T minus the days kept, the same
  // rule dailyDayKept applies.
  if (back >= kOrvCountDailyDaysKept) return finish(ORVCOUNT_INVALID_ARGUMENT);
  return setMatrix(Kind::Daily, dayBack(back), buffer);
}

ORVAN_EXPORT std::int32_t ORVCOUNT_SetMonthlyCounters(std::uint32_t back, const void* buffer, std::uint32_t rowSize,
                                                      std::uint32_t size) {
  std::int32_t error = ORVCOUNT_OK;
  if (!matrixArgsOk(buffer, rowSize, size, error)) return finish(error);
  if (back > kMaxBack) return finish(ORVCOUNT_INVALID_ARGUMENT);
  return setMatrix(Kind::Monthly, monthBack(back), buffer);
}

ORVAN_EXPORT std::int32_t ORVCOUNT_GetDailyCountersInterval(std::uint32_t back, std::uint32_t count, void* buffer,
                                                            std::uint32_t rowSize, std::uint32_t size) {
  std::int32_t error = ORVCOUNT_OK;
  if (!matrixArgsOk(buffer, rowSize, size, error)) return finish(error);
  if (back > kMaxBack || count > kMaxBack) return finish(ORVCOUNT_INVALID_ARGUMENT);
  // Ranges run from dayBack(back + count) to dayBack(back); back = 2 with count = 3 spans day
  // numbers T-5 to T-2.
  return withFile([&](const CountersFile& f) { return sumDaysInto(f, dayBack(back + count), dayBack(back), buffer); });
}

ORVAN_EXPORT std::int32_t ORVCOUNT_GetMonthlyCountersInterval(std::uint32_t back, std::uint32_t count, void* buffer,
                                                              std::uint32_t rowSize, std::uint32_t size) {
  std::int32_t error = ORVCOUNT_OK;
  if (!matrixArgsOk(buffer, rowSize, size, error)) return finish(error);
  if (back > kMaxBack || count > kMaxBack) return finish(ORVCOUNT_INVALID_ARGUMENT);
  return withFile(
      [&](const CountersFile& f) { return sumMonthsInto(f, monthBack(back + count), monthBack(back), buffer); });
}

ORVAN_EXPORT std::int32_t ORVCOUNT_GetCounterSumBetweenDays(std::uint32_t fromLow, std::uint32_t fromHigh,
                                                            std::uint32_t toLow, std::uint32_t toHigh, void* buffer,
                                                            std::uint32_t rowSize, std::uint32_t size) {
  std::int32_t error = ORVCOUNT_OK;
  if (!matrixArgsOk(buffer, rowSize, size, error)) return finish(error);
  Day from, to;
  // A reversed range is refused rather than returned as an empty sum.
  if (!decodeStamp(fromLow, fromHigh, from) || !decodeStamp(toLow, toHigh, to) || to < from) {
    return finish(ORVCOUNT_INVALID_ARGUMENT);
  }
  return withFile([&](const CountersFile& f) { return sumDaysInto(f, from, to, buffer); });
}

ORVAN_EXPORT std::int32_t ORVCOUNT_WriteToFileNow() {
  std::lock_guard<std::mutex> guard(gMutex);
  // Every change is written before its call returns, so this only reports whether the library is
  // initialized.
  return finish(gUseCount == 0 ? ORVCOUNT_NOT_AVAILABLE : ORVCOUNT_OK);
}
