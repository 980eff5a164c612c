/*
 * Checks how Dates formats and parses days by language index and how QDateTime converts to
 * DateTimeValue, a day count where 1899-12-30 is zero and the time of day is the fraction.
 * Language indexes pick the field order: 1 and 25 give month-day-year, 9 and 13 year-month-day,
 * and 0, 3 and 26 day-month-year. ParseDateForLanguage returns 0 for any text it rejects.
 */
#include "services/Dates.h"

#include <gtest/gtest.h>

namespace {

const DateTimeValue kNewYearsEve2005 = ToDateTimeValue(QDateTime(QDate(2005, 12, 31), QTime(13, 30)));

TEST(DatesTest, FormatFollowsLanguageOrder) {
  const std::pair<int, const char*> cases[] = {{1, "12-31-2005"}, {25, "12-31-2005"}, {13, "2005-12-31"},
                                               {9, "2005-12-31"}, {0, "31-12-2005"},  {3, "31-12-2005"},
                                               {26, "31-12-2005"}};
  for (auto [language, text] : cases)
    EXPECT_EQ(FormatDateForLanguage(kNewYearsEve2005, '-', language), QString::fromLatin1(text)) << language;
  // Day and month are padded to two digits and the separator comes from the argument: 3 February
  // 2006 becomes "03/02/2006".
  EXPECT_EQ(FormatDateForLanguage(ToDateTimeValue(QDateTime(QDate(2006, 2, 3), QTime())), '/', 0),
            QStringLiteral("03/02/2006"));
}

TEST(DatesTest, ParseFollowsLanguageOrder) {
  const DateTimeValue day = ToDateTimeValue(QDateTime(QDate(2005, 12, 31), QTime()));
  EXPECT_EQ(ParseDateForLanguage(QStringLiteral("31-12-2005"), 0), day);
  EXPECT_EQ(ParseDateForLanguage(QStringLiteral("12-31-2005"), 1), day);
  EXPECT_EQ(ParseDateForLanguage(QStringLiteral("2005-12-31"), 12), day);
  EXPECT_EQ(ParseDateForLanguage(QStringLiteral("31-12-2005"), 1), 0);  // no month 31
  // Rejected forms include the wrong separator, too few or too many fields, non-digits, an empty
  // field and 29 February in a non-leap year.
  for (const char* bad : {"", "31/12/2005", "31-12", "a-b-c", "29-02-2005", "31--2005", "1-1-2005-1"})
    EXPECT_EQ(ParseDateForLanguage(QString::fromLatin1(bad), 0), 0) << bad;
  // Single-digit day and month are accepted and the two-digit year 06 is read as 2006.
  EXPECT_EQ(ParseDateForLanguage(QStringLiteral("1-2-06"), 0), ToDateTimeValue(QDateTime(QDate(2006, 2, 1), QTime())));
}

TEST(DatesTest, ValueRoundTrip) {
  EXPECT_EQ(ToDateTimeValue(QDateTime(QDate(1899, 12, 30), QTime())), 0);
  // 1900-01-01 is two days after the zero day and noon adds half a day, giving 2.5.
  EXPECT_EQ(ToDateTimeValue(QDateTime(QDate(1900, 1, 1), QTime(12, 0))), 2.5);
  EXPECT_EQ(FromDateTimeValue(kNewYearsEve2005), QDateTime(QDate(2005, 12, 31), QTime(13, 30)));
}

}  // namespace
