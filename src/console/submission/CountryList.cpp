/*
 * Reads a country list in INI form into entries holding a name, a numeric code and two email
 * values. The file is read up to one byte past the size limit. The text must then be valid UTF-8
 * and pass a line-by-line shape check before the INI helpers extract sections and keys. Any
 * failure yields an empty list rather than a partial one.
 */
#include "submission/CountryList.h"

#include "interfaces/Utf8Text.h"
#include "platform/ini.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <system_error>

namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Every line is a section header, a key, a comment or blank, short enough, without control
// characters but tabs, and no key comes before the first section.
bool wellFormed(std::string_view text, std::size_t& sections) {
  sections = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Length is measured after the CR is dropped but before trimming, so leading spaces count
    // toward kCountryListMaxLine.
    if (line.size() > kCountryListMaxLine) return false;
    for (const char c : line)
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return false;  // a lone CR would stay in a value
    line = trimmed(line);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      // A header needs a closing bracket and a non-blank name: "[ ]" or "[x" rejects the whole
      // text.
      if (line.back() != ']' || trimmed(line.substr(1, line.size() - 2)).empty()) return false;
      ++sections;
    } else if (line.find('=') == std::string_view::npos || sections == 0) {
      return false;
    }
  }
  // Counts headers, not distinct names, so repeated sections still count toward the limit.
  return sections <= kCountryListMaxCountries;
}

bool sameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::int32_t codeOf(std::string_view value) {
  const std::string_view text = trimmed(value);
  std::int32_t code = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
  // The whole trimmed value must be a number: "34" gives 34, while "34a", "+34", an empty value or
  // one out of range give 0.
  return error == std::errc() && end == text.data() + text.size() ? code : 0;
}

}  // namespace

std::vector<CountryEntry> ParseCountryList(std::string_view text) {
  std::size_t sections = 0;
  if (text.size() > kCountryListMaxFileSize || !utf8Valid(text) || !wellFormed(text, sections)) return {};
  std::vector<CountryEntry> countries;
  for (const std::string& name : platform::ini_text::sectionNames(text)) {
    CountryEntry entry;
    entry.name = name;
    for (const auto& [key, value] : platform::ini_text::sectionValues(text, name)) {
      if (sameKey(key, "CODE")) {
        entry.code = codeOf(value);
        // hasCode tells a written code from a missing one, since "0" and an unparsable value also
        // give code 0; a blank value leaves it false.
        entry.hasCode = !trimmed(value).empty();
      } else if (sameKey(key, "EMAIL"))
        entry.email = value;
      else if (sameKey(key, "EMAILPREV"))
        entry.editionEmail = value;
    }
    countries.push_back(std::move(entry));
  }
  return countries;
}

std::vector<CountryEntry> ReadCountryList(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  // One byte more than allowed, so a file above the bound is told from one at it.
  std::string text(kCountryListMaxFileSize + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // gcount is the number of bytes actually read; a file above the limit keeps limit+1 bytes and
  // then fails the size check in ParseCountryList.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return ParseCountryList(text);
}
