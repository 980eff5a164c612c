// Protection counters library "ORVCNTRS.DLL": what the protections blocked, counted per day
// and per month in one counters file shared by every process of the machine.
//
// Counter matrix: 27 rows of 20 unsigned 32-bit counters (row r, column c at byte offset
// 80*r + 4*c of a caller's 2160-byte buffer). Rows say which protection blocked, columns what
// kind of thing and what was done with it (OrvCounterRow / OrvCounterColumn below).
//
// Results: every export returns an OrvCountResult. The matrix reads
// (Get...Counters, Get...CountersInterval, GetCounterSumBetweenDays) return ORVCOUNT_OK when
// the whole period lies inside the recorded days and ORVCOUNT_PARTIAL_PERIOD (19) when part of
// it does not: the buffer then holds the sum of the recorded part. Both are success.
//
// Day stamp: six bytes, 16-bit year, 8-bit month counted from 0, 8-bit day (1..31), 8-bit hour,
// 8-bit minute, passed as two arguments: `stampLow` = year | month << 16 | day << 24 and
// `stampHigh` = hour | minute << 8 (orvCountStamp builds them). Hour and minute only matter to
// GetCounterSumBetweenDays, which counts whole days anyway.
//
// Writes (Set..., IncrCounter) reach the file before they return: a result of ORVCOUNT_OK
// means the change is on disk. Writers of several processes take turns through the named mutex
// "Global\ORVCNTRS_FileLock"; readers reload the file when another process changed it.
//
// Counters file: <CommonAppData>/Orvan Software/OrvCntrs.dat (the platform's special folder
// 35). Little-endian throughout:
//   bytes 0..135   header, exactly the block ORVCOUNT_GetFileHeader returns:
//     0   8  magic "ORVCNTRS"
//     8   4  format version, 1
//     12  4  header size, 136
//     16  4  rows per matrix, 27
//     20  4  counters per row, 20
//     24  4  number of row records in the body
//     28  4  body size in bytes (records * 88)
//     32  4  generation, +1 at every write
//     36  4  CRC-32 of the body
//     40  4  CRC-32 of the header with this field as 0
//     44  80 reserved, 0
//     124 4  first recorded day (16-bit year, 8-bit month from 0, 8-bit day)
//     128 2  reserved, 0
//     130 4  last recorded day, same layout
//     134 2  reserved, 0
//   then the body: row records of 88 bytes, sorted by (kind, year, month, day, row):
//     0 1 kind: 1 daily, 2 monthly;  1 1 row (0..26);  2 2 year;  4 1 month (0..11);
//     5 1 day (1..31, 0 for monthly);  6 2 reserved, 0;  8 80 the row's 20 counters.
//   Rows whose counters are all 0 are not stored. Daily rows older than
//   kOrvCountDailyDaysKept days are dropped at the next write; monthly rows are kept.
// A file is replaced as a whole: written under a temporary name in the same folder and
// renamed over the old one, so a writer that dies mid-write leaves the previous file. A file
// that fails any check (size, magic, counts, CRCs, order, ranges) is refused whole.
#pragma once

#include <cstdint>

extern "C" {

enum OrvCountResult : std::int32_t {
  ORVCOUNT_OK = 0,
  ORVCOUNT_NOT_AVAILABLE = 1,     // not initialised, or (console side) the library is not bound
  ORVCOUNT_INVALID_ARGUMENT = 2,  // a row, column, date, null pointer or row size out of range
  ORVCOUNT_BUFFER_TOO_SMALL = 3,
  ORVCOUNT_READ_ERROR = 4,       // the counters file cannot be read
  ORVCOUNT_WRITE_ERROR = 5,      // the counters file cannot be written
  ORVCOUNT_BAD_FILE = 6,         // the counters file is damaged or foreign; it is left alone
  ORVCOUNT_BUSY = 7,             // another writer held the file lock for too long
  ORVCOUNT_PARTIAL_PERIOD = 19,  // success; part of the period is outside the recorded days
};

}  // extern "C"

inline constexpr std::uint32_t kOrvCountDllVersion = 0x00010000;  // 1.0
inline constexpr std::uint32_t kOrvCountRows = 27;
inline constexpr std::uint32_t kOrvCountColumns = 20;
inline constexpr std::uint32_t kOrvCountRowBytes = kOrvCountColumns * 4;                  // 80
inline constexpr std::uint32_t kOrvCountMatrixBytes = kOrvCountRows * kOrvCountRowBytes;  // 2160
inline constexpr std::uint32_t kOrvCountHeaderBytes = 136;
inline constexpr std::uint32_t kOrvCountRecordBytes = 8 + kOrvCountRowBytes;  // 88
inline constexpr std::uint32_t kOrvCountDailyDaysKept = 800;
// A longer file is refused by readers: 40000 rows of history.
inline constexpr std::uint32_t kOrvCountMaxBodyBytes = 40000 * kOrvCountRecordBytes;
inline constexpr const char* kOrvCountFileName = "OrvCntrs.dat";
inline constexpr const char* kOrvCountFileFolder = "Orvan Software";
inline constexpr const char* kOrvCountLockName = "Global\\ORVCNTRS_FileLock";

// Which protection blocked (rows). Rows not named are kept free.
enum OrvCounterRow : std::uint32_t {
  kRowResidentFiles = 0,  // resident protection, file access
  kRowResidentMail = 1,   // mail protection
  kRowWeb = 2,            // web traffic (phishing is counted here only)
  kRowInstantMessaging = 3,
  kRowScriptExecution = 4,
  kRowShield = 5,
  kRowTechnology1 = 6,  // unknown-threat technologies 1..4
  kRowTechnology2 = 7,
  kRowTechnology3 = 8,
  kRowTechnology4 = 9,
  kRowUnsafeInternetAccess = 10,
  kRowNetworkVirus = 11,
  kRowVulnerabilities = 13,
  kRowOnDemandScan = 14,  // scans started by the user
  kRowScheduledScan = 15,
  kRowUpdateScan = 16,
  kRowStartupScan = 17,
  kRowContextScan = 18,
  kRowBehaviourAnalysis = 19,
  kRowFirewall = 20,
  kRowAntiDialer = 21,
  kRowDangerousAttachments = 22,
  kRowIntrusionPrevention = 23,
  kRowSuspiciousPrograms = 24,
};

// What kind of thing and what happened to it (columns).
enum OrvCounterColumn : std::uint32_t {
  kColVirusDisinfected = 3,  // for the firewall row: attack blocked
  kColVirusDeleted = 4,
  kColVirusBlocked = 5,
  kColPhishing = 8,
  kColSpyware = 9,
  kColAdware = 10,
  kColDialer = 11,
  kColJoke = 12,
  kColVulnerability = 16,
  kColIntrusionBlocked = 18,
  kColUnknownThreat = 19,
};

struct OrvCountStamp {
  std::uint32_t low;
  std::uint32_t high;
};

inline OrvCountStamp orvCountStamp(unsigned year, unsigned month0, unsigned day, unsigned hour = 0,
                                   unsigned minute = 0) {
  return {static_cast<std::uint32_t>((year & 0xFFFF) | (month0 & 0xFF) << 16 | (day & 0xFF) << 24),
          static_cast<std::uint32_t>((hour & 0xFF) | (minute & 0xFF) << 8)};
}

// The exports, all C functions of the library (names as listed, resolved by name).
extern "C" {
// Non-zero when a caller built against `version` (kOrvCountDllVersion) may use this library:
// same major version (high 16 bits).
using ORVCOUNT_IsDLLVersionCompatible_t = std::int32_t (*)(std::uint32_t version);
// Loads the counters file (a missing file is an empty history). Reference counted per process.
using ORVCOUNT_Initialize_t = std::int32_t (*)();
using ORVCOUNT_Finalize_t = std::int32_t (*)();
// The result of the last call of any export in this process.
using ORVCOUNT_GetStatus_t = std::int32_t (*)();
using ORVCOUNT_GetDLLVersion_t = std::uint32_t (*)();
// Fills `header` (size >= 136) with the file header. Without a file yet, a header of an empty
// history whose first and last recorded days are today.
using ORVCOUNT_GetFileHeader_t = std::int32_t (*)(void* header, std::uint32_t size);
// Adds `amount` to the cell of today's and of the current month's matrix (local time).
using ORVCOUNT_IncrCounter_t = std::int32_t (*)(std::uint32_t row, std::uint32_t column, std::uint32_t amount);
// One cell of the day / of the month of a stamp (day ignored for months).
using ORVCOUNT_GetCounterValue_t = std::int32_t (*)(std::uint32_t stampLow, std::uint32_t stampHigh, std::uint32_t row,
                                                    std::uint32_t column, std::uint32_t* value);
using ORVCOUNT_SetCounterValue_t = std::int32_t (*)(std::uint32_t stampLow, std::uint32_t stampHigh, std::uint32_t row,
                                                    std::uint32_t column, std::uint32_t value);
// One row (80 bytes) of the day / month of a stamp.
using ORVCOUNT_GetCounterRow_t = std::int32_t (*)(std::uint32_t stampLow, std::uint32_t stampHigh, std::uint32_t row,
                                                  void* buffer, std::uint32_t size);
using ORVCOUNT_SetCounterRow_t = std::int32_t (*)(std::uint32_t stampLow, std::uint32_t stampHigh, std::uint32_t row,
                                                  const void* buffer, std::uint32_t size);
// The whole matrix of the day / month `back` days / months before the current one (0: today,
// this month). rowSize must be 80 and size at least 2160.
using ORVCOUNT_GetCounters_t = std::int32_t (*)(std::uint32_t back, void* buffer, std::uint32_t rowSize,
                                                std::uint32_t size);
using ORVCOUNT_SetCounters_t = std::int32_t (*)(std::uint32_t back, const void* buffer, std::uint32_t rowSize,
                                                std::uint32_t size);
// The sum of the day / month `back` before the current one and the `count` days / months
// before that (count 0: that one alone). count at most 36500.
using ORVCOUNT_GetCountersInterval_t = std::int32_t (*)(std::uint32_t back, std::uint32_t count, void* buffer,
                                                        std::uint32_t rowSize, std::uint32_t size);
// The sum of the daily matrices from the day of one stamp to the day of the other, both
// included; `from` after `to` is an invalid argument.
using ORVCOUNT_GetCounterSumBetweenDays_t = std::int32_t (*)(std::uint32_t fromLow, std::uint32_t fromHigh,
                                                             std::uint32_t toLow, std::uint32_t toHigh, void* buffer,
                                                             std::uint32_t rowSize, std::uint32_t size);
// Nothing is held back (every write is on disk when it returns); kept for callers that ask.
using ORVCOUNT_WriteToFileNow_t = std::int32_t (*)();
}  // extern "C"

// Export names, in the order the console resolves them.
inline constexpr const char* kOrvCountExportNames[23] = {
    "ORVCOUNT_IsDLLVersionCompatible",
    "ORVCOUNT_Initialize",
    "ORVCOUNT_Finalize",
    "ORVCOUNT_GetStatus",
    "ORVCOUNT_GetDLLVersion",
    "ORVCOUNT_GetFileHeader",
    "ORVCOUNT_IncrCounter",
    "ORVCOUNT_GetDailyCounterValue",
    "ORVCOUNT_GetMonthlyCounterValue",
    "ORVCOUNT_SetDailyCounterValue",
    "ORVCOUNT_SetMonthlyCounterValue",
    "ORVCOUNT_GetDailyCounterRow",
    "ORVCOUNT_GetMonthlyCounterRow",
    "ORVCOUNT_SetDailyCounterRow",
    "ORVCOUNT_SetMonthlyCounterRow",
    "ORVCOUNT_GetDailyCounters",
    "ORVCOUNT_GetMonthlyCounters",
    "ORVCOUNT_SetDailyCounters",
    "ORVCOUNT_SetMonthlyCounters",
    "ORVCOUNT_GetDailyCountersInterval",
    "ORVCOUNT_GetMonthlyCountersInterval",
    "ORVCOUNT_GetCounterSumBetweenDays",
    "ORVCOUNT_WriteToFileNow",
};
