// The shared services the report uses: translation of fixed texts and reading dates in the
// language's order. Until the shared services are part of the tree, a minimal stand-in with
// the same interface is compiled instead; it goes away by itself once they are.
#pragma once

#if __has_include("services/Translation.h") && __has_include("services/Dates.h")
#include "services/Dates.h"
#include "services/Translation.h"
#else
#include <QDate>
#include <QString>
#include <QStringList>

inline QString Translate(const char* source) { return QString::fromUtf8(source); }
inline QString Translate(const QString& source) { return source; }

// Reads "-"-separated day, month and year in the language's order; 0 when not a date.
inline double ParseDateForLanguage(const QString& text, int language) {
  const QStringList parts = text.split(QLatin1Char('-'));
  if (parts.size() != 3) return 0;
  int numbers[3];
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    numbers[i] = parts[i].toInt(&ok);
    if (!ok || parts[i].size() > 4) return 0;
  }
  int day = numbers[0], month = numbers[1], year = numbers[2];
  if (language == 1 || language == 25) day = numbers[1], month = numbers[0];
  else if (language == 9 || language == 12 || language == 13 || language == 14 || language == 20 ||
           language == 22 || language == 24)
    year = numbers[0], month = numbers[1], day = numbers[2];
  if (year < 100) year += year < 50 ? 2000 : 1900;
  const QDate date(year, month, day);
  return date.isValid() ? static_cast<double>(QDate(1899, 12, 30).daysTo(date)) : 0;
}
#endif
