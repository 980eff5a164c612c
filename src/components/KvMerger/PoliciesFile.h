// The policies file of "KvMerger.dll" (format in interfaces/KvMerger.h): parsed from bytes and
// written back. Kept apart from the exports so that tests and the fuzz target use it directly.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace kvmerger {

struct Date {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  auto operator<=>(const Date&) const = default;
};

// A real calendar date and time of day, years 1601..9999 (what a system time can hold).
bool validDate(const Date& date);
// 0 Sunday .. 6 Saturday.
int dayOfWeek(const Date& date);

struct Policies {
  Date date;
  std::set<std::pair<std::string, std::string>> entries;  // (group, application)

  std::size_t groupCount() const;
  // A name that may stand in the file: not empty, no TAB, CR, LF or NUL.
  static bool validName(std::string_view name);
};

// nullopt when the bytes break the format in any way.
std::optional<Policies> parsePolicies(std::string_view text);
std::string serializePolicies(const Policies& policies);

}  // namespace kvmerger
