// Head of a data file ("WebExcl.dat", "Prevent.sig"): any bytes give a valid date, no date, or
// a refusal, and a date read is written back to the same text.
#include "ComponentFiles.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view head(reinterpret_cast<const char*>(data), size);
  std::optional<componentfiles::Date> date;
  if (!componentfiles::dataHeadDate(head, date)) {
    if (date) std::abort();
    return 0;
  }
  if (!date) return 0;
  if (!componentfiles::validDate(*date) || componentfiles::parseDate(componentfiles::formatDate(*date)) != date)
    std::abort();
  return 0;
}
