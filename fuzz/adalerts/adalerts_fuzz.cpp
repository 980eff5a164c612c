// The reader of the older alert file "ADAlerts.dat": any content yields at most 20 known keys.
#include "status/AlertSuppression.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> keys = adAlertsKeys(data, size);
  if (keys.size() > 20) std::abort();
  const std::vector<std::string>& known = alertSuppressionKeys();
  for (const std::string& key : keys)
    if (std::find(known.begin(), known.end(), key) == known.end()) std::abort();
  return 0;
}
