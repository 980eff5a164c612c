// What the statistics page asks of the product: the counters library's totals and recorded
// days, and the day it is. The page table's factory opens the counters and builds the
// product's host (StatisticsPageHostFor); tests build one over counts of their own.
#pragma once

#include "tools/Counters.h"

#include <QDate>

#include <functional>
#include <optional>

class PageServices;

struct StatisticsPageHost {
  // Fills the totals of a period (zeroed first); false when they cannot be read.
  std::function<bool(BlockedThreatTotals& totals, CounterPeriod period, const QDate& from, const QDate& to)> readTotals;
  std::function<std::optional<CounterFileDays>()> recordedDays;
  std::function<QDate()> today = [] { return QDate::currentDate(); };
};

StatisticsPageHost StatisticsPageHostFor(PageServices& services);
