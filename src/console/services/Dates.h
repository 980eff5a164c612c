// Dates written and read in the order that suits the product's language. A date-time value
// counts days since 30 December 1899, the fraction being the time of day.
#pragma once

#include <QDateTime>
#include <QString>

using DateTimeValue = double;

DateTimeValue ToDateTimeValue(const QDateTime& when);
QDateTime FromDateTimeValue(DateTimeValue value);

enum class DateOrder { MonthDayYear, YearMonthDay, DayMonthYear };
DateOrder DateOrderForLanguage(int language);

// "mm<sep>dd<sep>yyyy", "yyyy<sep>mm<sep>dd" or "dd<sep>mm<sep>yyyy" by language.
QString FormatDateForLanguage(DateTimeValue value, char separator, int language);
// Reads "-"-separated day, month and year in the language's order; 0 when not a date.
DateTimeValue ParseDateForLanguage(QStringView text, int language);
