// The counters file reader: any bytes are refused or give a file that writes back the same.
#include "CountersFile.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto file = orvcount::CountersFile::parse(data, size);
  if (!file) return 0;
  const auto bytes = file->serialize();
  if (bytes.size() != size || !std::equal(bytes.begin(), bytes.end(), data)) std::abort();
  orvcount::Matrix sum{};
  file->sumDays(file->firstDay(), file->lastDay(), sum);
  file->sumMonths(file->firstDay(), file->lastDay(), sum);
  return 0;
}
