// A date and time record of 16 bytes as the product's libraries exchange it: eight
// little-endian uint16 fields at these offsets (see RecordBytes.h for the accessors).
#pragma once

#define ORVAN_SYSTEMTIME_SIZE 16
#define ORVAN_SYSTEMTIME_YEAR 0
#define ORVAN_SYSTEMTIME_MONTH 2        // 1..12
#define ORVAN_SYSTEMTIME_DAY_OF_WEEK 4  // 0 = Sunday
#define ORVAN_SYSTEMTIME_DAY 6          // 1..31
#define ORVAN_SYSTEMTIME_HOUR 8
#define ORVAN_SYSTEMTIME_MINUTE 10
#define ORVAN_SYSTEMTIME_SECOND 12
#define ORVAN_SYSTEMTIME_MILLISECONDS 14
