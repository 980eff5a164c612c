#include "PoliciesFile.h"

#include "interfaces/KvMerger.h"

#include <charconv>
#include <cstdio>

namespace kvmerger {

namespace {

constexpr std::string_view kHeader = "KVPOLICIES\t1";
constexpr std::string_view kDatePrefix = "Date\t";

bool leapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leapYear(year) ? 29 : days[month - 1];
}

// A fixed-width decimal field at text[at, at + width).
bool number(std::string_view text, std::size_t at, std::size_t width, int& out) {
  if (at + width > text.size()) return false;
  for (std::size_t i = at; i < at + width; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return std::from_chars(text.data() + at, text.data() + at + width, out).ec == std::errc();
}

// "YYYY-MM-DD hh:mm:ss", nothing more.
std::optional<Date> parseDate(std::string_view text) {
  Date d;
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  if (!number(text, 0, 4, d.year) || !number(text, 5, 2, d.month) || !number(text, 8, 2, d.day) ||
      !number(text, 11, 2, d.hour) || !number(text, 14, 2, d.minute) || !number(text, 17, 2, d.second))
    return std::nullopt;
  if (!validDate(d)) return std::nullopt;
  return d;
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
  const int year = d.month < 3 ? d.year - 1 : d.year;
  return (year + year / 4 - year / 100 + year / 400 + offsets[d.month - 1] + d.day) % 7;
}

bool Policies::validName(std::string_view name) {
  return !name.empty() && name.find_first_of(std::string_view("\t\r\n\0", 4)) == std::string_view::npos;
}

std::size_t Policies::groupCount() const {
  std::size_t groups = 0;
  const std::string* last = nullptr;
  for (const auto& [group, application] : entries) {
    if (!last || *last != group) ++groups;
    last = &group;
  }
  return groups;
}

std::optional<Policies> parsePolicies(std::string_view text) {
  if (text.size() > KVM_MAX_FILE) return std::nullopt;
  Policies policies;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // cut short: every line ends in LF
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > KVM_MAX_LINE) return std::nullopt;
    ++lineNumber;
    if (lineNumber == 1) {
      if (line != kHeader) return std::nullopt;
    } else if (lineNumber == 2) {
      if (line.substr(0, kDatePrefix.size()) != kDatePrefix) return std::nullopt;
      const std::optional<Date> date = parseDate(line.substr(kDatePrefix.size()));
      if (!date) return std::nullopt;
      policies.date = *date;
    } else {
      const std::size_t tab = line.find('\t');
      if (tab == std::string_view::npos) return std::nullopt;
      const std::string_view group = line.substr(0, tab);
      const std::string_view application = line.substr(tab + 1);
      if (!Policies::validName(group) || !Policies::validName(application)) return std::nullopt;
      if (!policies.entries.emplace(std::string(group), std::string(application)).second) return std::nullopt;
    }
  }
  if (lineNumber < 2) return std::nullopt;
  return policies;
}

std::string serializePolicies(const Policies& policies) {
  char date[40];
  const Date& d = policies.date;
  std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                d.second);
  std::string text = std::string(kHeader) + "\n" + std::string(kDatePrefix) + date + "\n";
  for (const auto& [group, application] : policies.entries) text += group + "\t" + application + "\n";
  return text;
}

}  // namespace kvmerger
