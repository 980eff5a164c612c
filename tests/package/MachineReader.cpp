// Reads what the machine shows every user, the way the console does: through the counters and
// scan-control libraries beside this program. Copied into an unpacked product by the package
// tests and run as a user who did not write anything. Prints "report <events>" and
// "blocked <sum of today's counters>"; exit code 1 when a library or a reading fails.
#include "interfaces/ORVCNTRS.h"
#include "interfaces/ZIRSCAN.h"
#include "platform/library.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void countRecord(const std::uint8_t*, void* context) { ++*static_cast<int*>(context); }

}  // namespace

int main() {
  const std::filesystem::path folder = platform::programPath().parent_path();
  platform::ModuleHandle counters = platform::loadLibrary((folder / "ORVCNTRS.so").string());
  platform::ModuleHandle scan = platform::loadLibrary((folder / "ZIRSCAN.so").string());
  if (!counters || !scan) return 1;

  auto construct = platform::resolveOrdinalAs<ZIRSCAN_ReportConstruct_Fn>(scan, ZIRSCAN_ORDINAL_REPORT_CONSTRUCT);
  auto readAll = platform::resolveOrdinalAs<ZIRSCAN_ReportRead_Fn>(scan, ZIRSCAN_ORDINAL_REPORT_READ_ALL);
  if (!construct || !readAll) return 1;
  int records = 0;
  void* block = std::calloc(1, ZIRSCAN_REPORT_SIZE);
  void* report = construct(block, countRecord, &records);
  if (!report) return 1;
  const std::int32_t delivered = readAll(report, -1);
  std::free(block);

  auto initialize = platform::resolveAs<ORVCOUNT_Initialize_t>(counters, "ORVCOUNT_Initialize");
  auto daily = platform::resolveAs<ORVCOUNT_GetCounters_t>(counters, "ORVCOUNT_GetDailyCounters");
  if (!initialize || !daily || initialize() != ORVCOUNT_OK) return 1;
  std::vector<std::uint32_t> matrix(2160 / 4);
  if (daily(0, matrix.data(), 80, 2160) != ORVCOUNT_OK) return 1;
  std::uint64_t blocked = 0;
  for (std::uint32_t cell : matrix) blocked += cell;
  std::printf("report %d %d\nblocked %llu\n", delivered, records, static_cast<unsigned long long>(blocked));
  return 0;
}
