// Reading the report's date texts ("24-05-2006 10:11:12" or with "/") in the date order of the
// product language, for sorting rows by date.
#pragma once

#include <QString>

// Days since 30 December 1899 with the time as the fraction; 0 when the text is not a date.
double ReportDateValue(const QString& text, int language);
