#include "report/ReportDates.h"

#include "services/Dates.h"

#include <QStringList>

namespace {

// "h:m:s" or "h:m" with one or two digits each; -1 when not a time of day. Read by hand:
// every row's date is read once per load, and the general parser dominated the load.
int secondsOfDay(const QString& text) {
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
  QString normalized = text.trimmed();
  normalized.replace(QLatin1Char('/'), QLatin1Char('-'));
  const qsizetype space = normalized.indexOf(QLatin1Char(' '));
  const QString datePart = space < 0 ? normalized : normalized.left(space);
  const QString timePart = space < 0 ? QString() : normalized.mid(space + 1).trimmed();
  const double day = ParseDateForLanguage(datePart, language);
  if (day == 0) return 0;
  if (timePart.isEmpty()) return day;
  const int seconds = secondsOfDay(timePart);
  if (seconds < 0) return 0;
  return day + seconds / 86'400.0;
}
