// Dates the product's data files carry as text ("YYYY-MM-DD hh:mm:ss", UTC), and their form
// as a system time record (interfaces/SystemTime.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace componentfiles {

struct Date {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  auto operator<=>(const Date&) const = default;
};

// A real calendar date and time of day, years 1601..9999 (what a system time can hold).
bool validDate(const Date& date);
// 0 Sunday .. 6 Saturday.
int dayOfWeek(const Date& date);

// "YYYY-MM-DD hh:mm:ss", nothing more, and a valid date.
std::optional<Date> parseDate(std::string_view text);
std::string formatDate(const Date& date);

// Writes a valid date (milliseconds 0) into ORVAN_SYSTEMTIME_SIZE bytes.
void putSystemTime(const Date& date, std::uint8_t* systemTime);

}  // namespace componentfiles
