/*
 * Converts between Qt date-times and day counts from 30 December 1899, and writes and reads dates
 * in an order chosen from the language number. Formatting and parsing both go through
 * DateOrderForLanguage, so a date written for a language reads back for the same language when the
 * separator is "-".
 */
#include "services/Dates.h"

#include <QStringList>

#include <cmath>

namespace {

// A function, so that callers initialising statics elsewhere never see it unbuilt.
QDate epoch() { return QDate(1899, 12, 30); }

bool parsePart(QStringView text, int& out) {
  const QStringView part = text.trimmed();
  if (part.isEmpty() || part.size() > 4) return false;
  for (QChar c : part)
    if (!c.isDigit()) return false;
  out = part.toInt();
  return true;
}

}  // namespace

DateTimeValue ToDateTimeValue(const QDateTime& when) {
  const double days = static_cast<double>(epoch().daysTo(when.date()));
  // The time of day becomes a fraction of 86400000 ms. Before the epoch it is subtracted, so noon
  // of the day before is -1.5, not -0.5.
  const double fraction = when.time().msecsSinceStartOfDay() / 86400000.0;
  return days >= 0 ? days + fraction : days - fraction;
}

QDateTime FromDateTimeValue(DateTimeValue value) {
  const double days = std::trunc(value);
  const double fraction = std::fabs(value - days);
  // The modulo keeps a fraction that rounds up to a full day, such as 0.9999999999, at midnight of
  // the same day instead of an invalid time.
  return QDateTime(epoch().addDays(static_cast<qint64>(days)),
                   QTime::fromMSecsSinceStartOfDay(static_cast<int>(std::llround(fraction * 86400000.0)) % 86400000));
}

DateOrder DateOrderForLanguage(int language) {
  switch (language) {
    case 1:
    case 25: return DateOrder::MonthDayYear;
    case 9:
    case 12:
    case 13:
    case 14:
    case 20:
    case 22:
    case 24: return DateOrder::YearMonthDay;
    default: return DateOrder::DayMonthYear;
  }
}

QString FormatDateForLanguage(DateTimeValue value, char separator, int language) {
  const QDate date = FromDateTimeValue(value).date();
  const QString sep = QString(QChar::fromLatin1(separator));
  const QString day = QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
  const QString month = QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
  const QString year = QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
  switch (DateOrderForLanguage(language)) {
    case DateOrder::MonthDayYear: return month + sep + day + sep + year;
    case DateOrder::YearMonthDay: return year + sep + month + sep + day;
    default: return day + sep + month + sep + year;
  }
}

DateTimeValue ParseDateForLanguage(QStringView text, int language) {
  // Read without allocating: the report reads one date per row of a possibly large report.
  int parts[3] = {0, 0, 0};
  int count = 0;
  for (QStringView part : text.tokenize(QLatin1Char('-'))) {
    // A fourth part, or a part longer than four characters or holding a non-digit, returns 0, as
    // do fewer than three parts.
    if (count == 3 || !parsePart(part, parts[count])) return 0;
    ++count;
  }
  if (count != 3) return 0;
  const int first = parts[0], second = parts[1], third = parts[2];
  int day = 0, month = 0, year = 0;
  switch (DateOrderForLanguage(language)) {
    case DateOrder::MonthDayYear: month = first, day = second, year = third; break;
    case DateOrder::YearMonthDay: year = first, month = second, day = third; break;
    default: day = first, month = second, year = third; break;
  }
  // Two-digit years fall in the fifty years either side of 2000.
  if (year < 100) year += year < 50 ? 2000 : 1900;
  const QDate date(year, month, day);
  // Impossible days, such as 31 in month 2, give an invalid QDate and so 0.
  if (!date.isValid()) return 0;
  return static_cast<double>(epoch().daysTo(date));
}
