// The product's host of the statistics page: the counters library of the console's folder,
// opened when the page is created.
#include "tools/StatisticsPageHost.h"

#include "app/Main.h"

StatisticsPageHost StatisticsPageHostFor(TFormMain& owner) {
  const std::string installDir = owner.Context().installDir;
  if (!counters::Bound()) counters::Open(installDir);
  StatisticsPageHost host;
  host.readTotals = [](BlockedThreatTotals& totals, CounterPeriod period, const QDate& from, const QDate& to) {
    return ReadTotals(totals, period, from, to);
  };
  host.recordedDays = [] { return ReadCounterFileDays(); };
  return host;
}
