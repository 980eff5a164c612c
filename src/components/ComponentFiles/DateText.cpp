/*
 * Parses, checks, formats and converts dates written as "YYYY-MM-DD hh:mm:ss". parseDate checks
 * the separators at fixed positions, reads each field with number and then requires validDate.
 * putSystemTime writes eight 16-bit words, with the weekday computed by dayOfWeek and milliseconds
 * set to zero.
 */
#include "DateText.h"

#include "interfaces/RecordBytes.h"
#include "interfaces/SystemTime.h"

#include <charconv>
#include <cstdio>

namespace componentfiles {

namespace {

// Gregorian rule: years divisible by 100 are leap years only when they are also divisible by 400.
bool leapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // month must be 1..12. validDate checks the month range before it calls this.
  return month == 2 && leapYear(year) ? 29 : days[month - 1];
}

// A fixed-width decimal field at text[at, at + width).
bool number(std::string_view text, std::size_t at, std::size_t width, int& out) {
  // Fields must be made only of digits, so a sign or a space such as " 5" is rejected before
  // from_chars could accept it.
  if (at + width > text.size()) return false;
  for (std::size_t i = at; i < at + width; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return std::from_chars(text.data() + at, text.data() + at + width, out).ec == std::errc();
}

}  // namespace

bool validDate(const Date& d) {
  return d.year >= 1601 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= daysInMonth(d.year, d.month) && d.hour >= 0 && d.hour < 24 && d.minute >= 0 && d.minute < 60 &&
         d.second >= 0 && d.second < 60;
}

int dayOfWeek(const Date& d) {
  // Sakamoto's method.
  static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February are counted as months of the previous year, as the offsets table assumes.
  const int year = d.month < 3 ? d.year - 1 : d.year;
  // For the valid years the result is 0..6, with 0 for Sunday.
  return (year + year / 4 - year / 100 + year / 400 + offsets[d.month - 1] + d.day) % 7;
}

std::optional<Date> parseDate(std::string_view text) {
  Date d;
  // The text must be exactly 19 characters, with '-', ' ' and ':' at their fixed positions.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  if (!number(text, 0, 4, d.year) || !number(text, 5, 2, d.month) || !number(text, 8, 2, d.day) ||
      !number(text, 11, 2, d.hour) || !number(text, 14, 2, d.minute) || !number(text, 17, 2, d.second))
    return std::nullopt;
  if (!validDate(d)) return std::nullopt;
  return d;
}

std::string formatDate(const Date& d) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
  return text;
}

void putSystemTime(const Date& d, std::uint8_t* systemTime) {
  // The words are year, month, weekday, day, hour, minute, second and milliseconds, written in
  // that order at byte offsets 0, 2, …, 14.
  const int words[] = {d.year, d.month, dayOfWeek(d), d.day, d.hour, d.minute, d.second, 0};
  for (std::size_t i = 0; i < std::size(words); ++i)
    recordPutU16(systemTime, 2 * i, static_cast<std::uint16_t>(words[i]));
}

}  // namespace componentfiles
