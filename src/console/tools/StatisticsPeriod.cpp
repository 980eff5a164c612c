#include "tools/StatisticsPeriod.h"

QDate NoRecordedDay() { return QDate(1899, 12, 30); }

PeriodDays DaysOfPeriod(StatisticsPeriod period, const QDate& today, const std::optional<CounterFileDays>& recorded,
                        const QDate& pickedFrom, const QDate& pickedTo) {
  switch (period) {
    case StatisticsPeriod::All:
      if (!recorded) return {NoRecordedDay(), NoRecordedDay(), CounterPeriod::AllRecorded};
      return {recorded->first, recorded->last, CounterPeriod::AllRecorded};
    case StatisticsPeriod::LastMonth:
      // On the 31st of a 31-day month this goes back 30 days, to the 1st.
      return {today.addDays(1 - today.daysInMonth()), today, CounterPeriod::BetweenDays};
    case StatisticsPeriod::LastWeek: return {today.addDays(-7), today, CounterPeriod::BetweenDays};
    case StatisticsPeriod::Today: return {today, today, CounterPeriod::Today};
    case StatisticsPeriod::Interval: break;
  }
  return {pickedFrom, pickedTo, CounterPeriod::BetweenDays};
}

// Either way the pair stays ordered: a from later than to pulls to up to it, and a to earlier than
// from pulls from down to it.
QDate ToAfterFromChanged(const QDate& from, const QDate& to) { return from > to ? from : to; }
QDate FromAfterToChanged(const QDate& from, const QDate& to) { return to < from ? to : from; }
