// The country list "countlst.cl": any text gives at most the bounded number of countries, each
// with a name and texts that came from one line of the file, and a text that was accepted
// reads the same again.
#include "submission/CountryList.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<CountryEntry> countries = ParseCountryList(text);
  if (countries.size() > kCountryListMaxCountries) std::abort();
  for (const CountryEntry& country : countries) {
    if (country.name.empty() || country.name.size() > kCountryListMaxLine) std::abort();
    for (const std::string* value : {&country.email, &country.editionEmail})
      if (value->size() > kCountryListMaxLine || value->find_first_of("\r\n", 0) != std::string::npos) std::abort();
  }
  if (!countries.empty() && ParseCountryList(text).size() != countries.size()) std::abort();
  return 0;
}
