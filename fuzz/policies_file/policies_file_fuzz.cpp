// Policies file of "KvMerger.dll": any bytes are read or refused whole, and a file read is
// written back to the same policies.
#include "PoliciesFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<kvmerger::Policies> policies = kvmerger::parsePolicies(text);
  if (!policies) return 0;
  if (!kvmerger::validDate(policies->date)) std::abort();
  const std::optional<kvmerger::Policies> again = kvmerger::parsePolicies(kvmerger::serializePolicies(*policies));
  if (!again || again->date != policies->date || again->entries != policies->entries) std::abort();
  return 0;
}
