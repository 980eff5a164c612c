// The periods the statistics page offers, the days each one covers and how its totals are
// read, and how the two date pickers pull each other along.
#pragma once

#include "tools/Counters.h"

#include <QDate>

#include <optional>

// In the order of the page's drop-down.
enum class StatisticsPeriod { All = 0, LastMonth = 1, LastWeek = 2, Today = 3, Interval = 4 };

struct PeriodDays {
  QDate from;
  QDate to;
  CounterPeriod reading;
};

// The day shown for "Todo" when the counters file's header cannot be read.
QDate NoRecordedDay();

// The days of `period` on `today`. For "Todo" the recorded days (nullopt: the header could
// not be read); for "Intervalo" the pickers' days as they are.
PeriodDays DaysOfPeriod(StatisticsPeriod period, const QDate& today, const std::optional<CounterFileDays>& recorded,
                        const QDate& pickedFrom, const QDate& pickedTo);

// "Desde" set to `from`: "Hasta" follows when it lies before. And the other way round.
QDate ToAfterFromChanged(const QDate& from, const QDate& to);
QDate FromAfterToChanged(const QDate& from, const QDate& to);
