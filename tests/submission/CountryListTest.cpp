// The country list "countlst.cl": sections read in file order with their code and addresses;
// a file that cannot be trusted reads as no countries.
#include "submission/CountryList.h"
#include "temp_machine.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Joins the names with commas so a whole parse can be compared with one string; no countries give
// an empty string.
std::string names(const std::vector<CountryEntry>& countries) {
  std::string joined;
  for (const CountryEntry& country : countries) joined += (joined.empty() ? "" : ",") + country.name;
  return joined;
}

TEST(CountryListTest, ReadsSectionsOrTrustsNothing) {
  // The "EMAIL=" prefix adds 6 characters to a value of kCountryListMaxLine, putting the line
  // above the bound; the "at the bound" case takes those 6 off, so its line is exactly
  // kCountryListMaxLine long.
  const std::string longLine = "[A]\nEMAIL=" + std::string(kCountryListMaxLine, 'x') + "\n";
  std::string manySections;
  // i runs from 0 to kCountryListMaxCountries inclusive, which makes one section more than the
  // limit.
  for (std::size_t i = 0; i <= kCountryListMaxCountries; ++i) manySections += "[C" + std::to_string(i) + "]\n";
  std::string largeFile = "[A]\n";
  while (largeFile.size() <= kCountryListMaxFileSize) largeFile += "; comment line\n";
  struct Case {
    const char* what;
    std::string text;
    std::string names;
  };
  // Each rejected case expects no names at all, even where a valid section such as [A] comes
  // first: one bad line discards the whole file. The NUL case has length 12 because the eleven
  // visible characters are followed by the NUL byte.
  const Case cases[] = {
      {"plain", "[España]\nCODE=34\n[OTHERS]\nCODE=999\n", "España,OTHERS"},
      {"CRLF, comments and blank lines", "; countries\r\n\r\n[Italia]\r\nCODE=39\r\n", "Italia"},
      {"empty", "", ""},
      {"comments only", "; nothing\n", ""},
      {"a key before the first section", "CODE=1\n[A]\n", ""},
      {"a line that is no key", "[A]\nCODE\n", ""},
      {"an open section", "[A\nCODE=1\n", ""},
      {"an empty section name", "[ ]\nCODE=1\n", ""},
      {"a NUL byte", std::string("[A]\nCODE=1\n\0", 12), ""},
      {"a CR inside a value", "[A]\nEMAIL=a@example.org\rBcc: b@example.org\n", ""},
      {"not UTF-8",
       "[Espa\xF1"
       "a]\nCODE=34\n",
       ""},
      {"a line above the bound", longLine, ""},
      {"a line at the bound", "[A]\nEMAIL=" + std::string(kCountryListMaxLine - 6, 'x') + "\n", "A"},
      {"too many sections", manySections, ""},
      {"a file above the bound", largeFile, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(names(ParseCountryList(c.text)), c.names) << c.what;
}

TEST(CountryListTest, CodesAndAddresses) {
  struct Case {
    const char* code;
    std::int32_t expected;
  };
  // A code that is not a whole number, or that does not fit in 32 bits like 99999999999, reads as
  // 0 while its section is kept; spaces around the digits and a leading minus are accepted.
  const Case cases[] = {{"34", 34}, {" 999 ", 999}, {"-5", -5}, {"x", 0}, {"12x", 0}, {"", 0}, {"99999999999", 0}};
  for (const Case& c : cases) {
    const auto countries = ParseCountryList(std::string("[A]\nCODE=") + c.code + "\n");
    ASSERT_EQ(countries.size(), 1u) << c.code;
    EXPECT_EQ(countries[0].code, c.expected) << c.code;
  }
  // Keys match in any letter case, spaces around '=' and the quotes around a value are dropped,
  // and EMAILPREV is a key of its own rather than a second EMAIL.
  const auto countries =
      ParseCountryList("[B]\nemail = \"b@example.org\"\nEMAILPREV=p@example.org\nEMAIL=second@example.org\n[C]\n");
  ASSERT_EQ(countries.size(), 2u);
  EXPECT_EQ(countries[0].email, "b@example.org");  // the first of duplicate keys, any letter case
  EXPECT_EQ(countries[0].editionEmail, "p@example.org");
  // A section with no keys still counts, with code 0 and no address.
  EXPECT_EQ(countries[1].code, 0);
  EXPECT_EQ(countries[1].email, "");
}

TEST(CountryListTest, FileMissingFolderOrShipped) {
  TempMachine machine;
  // A missing path and a folder both read as no countries rather than failing.
  EXPECT_TRUE(ReadCountryList(machine.scratch() / "missing.cl").empty());
  EXPECT_TRUE(ReadCountryList(machine.scratch()).empty());  // a folder, not a file
  const auto file = machine.scratch() / kCountryListFile;
  std::ofstream(file) << "[Francia]\nCODE=33\nEMAIL=fr@example.org\n";
  const auto countries = ReadCountryList(file);
  ASSERT_EQ(countries.size(), 1u);
  EXPECT_EQ(countries[0].email, "fr@example.org");
  // The list kept in the source tree must end with the catch-all section coded 999 and give every
  // country an address.
  const auto shipped = ReadCountryList(sourceDir() / "data/product" / kCountryListFile);
  ASSERT_GT(shipped.size(), 2u);
  EXPECT_EQ(shipped.back().name, kOtherCountries);
  EXPECT_EQ(shipped.back().code, 999);
  for (const CountryEntry& country : shipped) EXPECT_FALSE(country.email.empty()) << country.name;
}

}  // namespace
