/*
 * Parses and writes the policies text: a header line, a Date line, then one "group TAB
 * application" line per entry, each line ending in LF. parsePolicies rejects the whole text on any
 * deviation, while serializePolicies writes the same layout from the std::set, so its entries come
 * out sorted and without duplicates. validName is shared with the exports, so names they accept
 * can be written and parsed again.
 */
#include "PoliciesFile.h"

#include "interfaces/KvMerger.h"

namespace kvmerger {

namespace {

constexpr std::string_view kHeader = "KVPOLICIES\t1";
constexpr std::string_view kDatePrefix = "Date\t";

}  // namespace

bool Policies::validName(std::string_view name) {
  // The explicit length 4 keeps the NUL in the set of forbidden characters.
  return !name.empty() && name.find_first_of(std::string_view("\t\r\n\0", 4)) == std::string_view::npos;
}

std::size_t Policies::groupCount() const {
  std::size_t groups = 0;
  const std::string* last = nullptr;
  // The set sorts by group first, so each group's entries are adjacent and a group counts once per
  // run; {(a,x),(a,y),(b,z)} gives 2.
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
    // A CR before the LF is dropped, so CRLF files parse; serializePolicies writes LF only.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > KVM_MAX_LINE) return std::nullopt;
    ++lineNumber;
    if (lineNumber == 1) {
      if (line != kHeader) return std::nullopt;
    } else if (lineNumber == 2) {
      if (line.substr(0, kDatePrefix.size()) != kDatePrefix) return std::nullopt;
      const std::optional<Date> date = componentfiles::parseDate(line.substr(kDatePrefix.size()));
      if (!date) return std::nullopt;
      policies.date = *date;
    } else {
      const std::size_t tab = line.find('\t');
      if (tab == std::string_view::npos) return std::nullopt;
      const std::string_view group = line.substr(0, tab);
      const std::string_view application = line.substr(tab + 1);
      if (!Policies::validName(group) || !Policies::validName(application)) return std::nullopt;
      // A repeated entry makes the whole file invalid.
      if (!policies.entries.emplace(std::string(group), std::string(application)).second) return std::nullopt;
    }
  }
  // The header and Date lines are required; empty text ends with zero lines and is refused.
  if (lineNumber < 2) return std::nullopt;
  return policies;
}

std::string serializePolicies(const Policies& policies) {
  std::string text =
      std::string(kHeader) + "\n" + std::string(kDatePrefix) + componentfiles::formatDate(policies.date) + "\n";
  for (const auto& [group, application] : policies.entries) text += group + "\t" + application + "\n";
  return text;
}

}  // namespace kvmerger
