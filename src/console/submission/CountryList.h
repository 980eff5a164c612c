// The country list "countlst.cl" of support questions: an INI file, one section per country
// named by its untranslated name, with the keys "CODE" (the country's code, an integer),
// "EMAIL" (its support address) and "EMAILPREV" (the address used instead in the edition with
// product identifier 5). The section "OTHERS" stands for every other country.
//
// A file that cannot be trusted reads as no countries at all, so the page offers "OTHERS"
// alone and the question goes to the default support address: a file larger than
// kCountryListMaxFileSize, a line longer than kCountryListMaxLine, a control character other than a
// tab (a CR only before the line's LF), text that is not UTF-8, a line that is neither a section, a key, a comment nor
// blank, a key before the first section, or more than kCountryListMaxCountries sections.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kCountryListFile = "countlst.cl";
inline constexpr const char* kOtherCountries = "OTHERS";
inline constexpr std::size_t kCountryListMaxFileSize = 64 * 1024;
inline constexpr std::size_t kCountryListMaxLine = 512;
inline constexpr std::size_t kCountryListMaxCountries = 300;

struct CountryEntry {
  std::string name;          // the section name, untranslated
  std::int32_t code = 0;     // "CODE"; 0 when missing or not a number
  bool hasCode = false;      // "CODE" is there and not empty
  std::string email;         // "EMAIL"
  std::string editionEmail;  // "EMAILPREV"
};

// Every section of the text in file order, "OTHERS" included; empty for a text that cannot
// be trusted (above).
std::vector<CountryEntry> ParseCountryList(std::string_view text);
// The same from the file; a missing or unreadable file has no entries.
std::vector<CountryEntry> ReadCountryList(const std::filesystem::path& file);
