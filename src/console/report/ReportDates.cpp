#include "report/ReportDates.h"

#include "services/Dates.h"

#include <QStringList>
#include <QTime>

double ReportDateValue(const QString& text, int language) {
  QString normalized = text.trimmed();
  normalized.replace(QLatin1Char('/'), QLatin1Char('-'));
  const qsizetype space = normalized.indexOf(QLatin1Char(' '));
  const QString datePart = space < 0 ? normalized : normalized.left(space);
  const QString timePart = space < 0 ? QString() : normalized.mid(space + 1).trimmed();
  const double day = ParseDateForLanguage(datePart, language);
  if (day == 0) return 0;
  if (timePart.isEmpty()) return day;
  QTime time = QTime::fromString(timePart, QStringLiteral("H:m:s"));
  if (!time.isValid()) time = QTime::fromString(timePart, QStringLiteral("H:m"));
  if (!time.isValid()) return 0;
  return day + time.msecsSinceStartOfDay() / 86'400'000.0;
}
