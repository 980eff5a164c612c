// The policies file of "KvMerger.dll" (format in interfaces/KvMerger.h): parsed from bytes and
// written back. Kept apart from the exports so that tests and the fuzz target use it directly.
#pragma once

#include "DateText.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace kvmerger {

using componentfiles::Date;
using componentfiles::dayOfWeek;
using componentfiles::validDate;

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
