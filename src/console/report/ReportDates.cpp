#include "report/ReportDates.h"

#include "services/Dates.h"

#include <QVarLengthArray>

#include <algorithm>

namespace {

// "h:m:s" or "h:m" with one or two digits each; -1 when not a time of day. Read by hand:
// every row's date is read once per load, and the general parser dominated the load.
int secondsOfDay(QStringView text) {
  int parts[3] = {0, 0, 0};
  int count = 0, digits = 0;
  for (const QChar c : text) {
    if (c == QLatin1Char(':')) {
      if (digits == 0 || ++count > 2) return -1;
      digits = 0;
    } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && digits < 2) {
      parts[count] = parts[count] * 10 + (c.unicode() - '0');
      ++digits;
    } else {
      return -1;
    }
  }
  if (digits == 0 || count < 1 || parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return -1;
  return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

}  // namespace

double ReportDateValue(const QString& text, int language) {
  // Read through views, without allocating: every row's date is read once per load.
  const QStringView trimmed = QStringView(text).trimmed();
  const qsizetype space = trimmed.indexOf(QLatin1Char(' '));
  const QStringView datePart = space < 0 ? trimmed : trimmed.left(space);
  const QStringView timePart = space < 0 ? QStringView() : trimmed.mid(space + 1).trimmed();
  // "/" separates like "-".
  QVarLengthArray<QChar, 32> dashed(datePart.begin(), datePart.end());
  std::replace(dashed.begin(), dashed.end(), QChar(QLatin1Char('/')), QChar(QLatin1Char('-')));
  const double day = ParseDateForLanguage(QStringView(dashed.constData(), dashed.size()), language);
  // A day before the epoch (a year such as 0980) is no date the product wrote: it sorts with the
  // unreadable ones rather than as a negative value, whose time of day would count backwards.
  if (day <= 0) return 0;
  if (timePart.isEmpty()) return day;
  const int seconds = secondsOfDay(timePart);
  if (seconds < 0) return 0;
  return day + seconds / 86'400.0;
}
