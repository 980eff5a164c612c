// The console's binding of the counters library "ORVCNTRS.DLL" (one per process, with a use
// count) and the reading of blocked-threat totals for a period.
#pragma once

#include "interfaces/ORVCNTRS.h"

#include <QDate>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// Forwarding calls: each returns ORVCOUNT_NOT_AVAILABLE (1) while the library is not bound.
namespace counters {

// Loads the library from `folder` (default: the console's own folder) and initialises it when
// the use count is 0; otherwise adds 1 to the count. False when the load failed (the count
// stays 0).
bool Open(const std::string& folder = {});
// Finalises and unloads; the count becomes 0.
void Close();
uint32_t UseCount();
bool Bound();

int32_t IsDLLVersionCompatible(uint32_t version);
int32_t GetStatus();
uint32_t GetDLLVersion();
int32_t GetFileHeader(void* header, uint32_t size);
int32_t IncrCounter(uint32_t row, uint32_t column, uint32_t amount);
int32_t GetDailyCounterValue(uint32_t low, uint32_t high, uint32_t row, uint32_t column, uint32_t* value);
int32_t GetMonthlyCounterValue(uint32_t low, uint32_t high, uint32_t row, uint32_t column, uint32_t* value);
int32_t SetDailyCounterValue(uint32_t low, uint32_t high, uint32_t row, uint32_t column, uint32_t value);
int32_t SetMonthlyCounterValue(uint32_t low, uint32_t high, uint32_t row, uint32_t column, uint32_t value);
int32_t GetDailyCounterRow(uint32_t low, uint32_t high, uint32_t row, void* buffer, uint32_t size);
int32_t GetMonthlyCounterRow(uint32_t low, uint32_t high, uint32_t row, void* buffer, uint32_t size);
int32_t SetDailyCounterRow(uint32_t low, uint32_t high, uint32_t row, const void* buffer, uint32_t size);
int32_t SetMonthlyCounterRow(uint32_t low, uint32_t high, uint32_t row, const void* buffer, uint32_t size);
int32_t GetDailyCounters(uint32_t back, void* buffer, uint32_t rowSize, uint32_t size);
int32_t GetMonthlyCounters(uint32_t back, void* buffer, uint32_t rowSize, uint32_t size);
int32_t SetDailyCounters(uint32_t back, const void* buffer, uint32_t rowSize, uint32_t size);
int32_t SetMonthlyCounters(uint32_t back, const void* buffer, uint32_t rowSize, uint32_t size);
int32_t GetDailyCountersInterval(uint32_t back, uint32_t count, void* buffer, uint32_t rowSize, uint32_t size);
int32_t GetMonthlyCountersInterval(uint32_t back, uint32_t count, void* buffer, uint32_t rowSize, uint32_t size);
int32_t GetCounterSumBetweenDays(uint32_t fromLow, uint32_t fromHigh, uint32_t toLow, uint32_t toHigh, void* buffer,
                                 uint32_t rowSize, uint32_t size);
int32_t WriteToFileNow();

}  // namespace counters

struct BlockedThreatTotals {
  uint32_t virus = 0;
  uint32_t spyware = 0;
  uint32_t unknownThreats = 0;
  uint32_t phishing = 0;
  uint32_t jokes = 0;
  uint32_t dialers = 0;
  uint32_t vulnerabilities = 0;
  uint32_t attacks = 0;
  bool operator==(const BlockedThreatTotals&) const = default;
};

enum class CounterPeriod { AllRecorded, Today, CurrentMonth, BetweenDays };

using CounterMatrix = std::array<uint8_t, kOrvCountMatrixBytes>;

// The totals of the cells the console counts.
BlockedThreatTotals totalsFromMatrix(const CounterMatrix& matrix);

// First and last recorded day of a 136-byte header; invalid dates when the bytes are not a day.
struct CounterFileDays {
  QDate first;
  QDate last;
};
CounterFileDays counterFileDays(const uint8_t* header);
// Reads the header through the library; nullopt when that fails.
std::optional<CounterFileDays> ReadCounterFileDays();

// Months from the first day of `today`'s month back to the first recorded day.
uint32_t monthsBackTo(const QDate& firstRecorded, const QDate& today);

// Fills `totals` (zeroed first). False when the header or the matrix cannot be read.
bool ReadTotals(BlockedThreatTotals& totals, CounterPeriod period, const QDate& from = {}, const QDate& to = {},
                const QDate& today = QDate::currentDate());
