// The statistics page: the days of each period across months of 28, 30 and 31 days, the
// pickers that pull each other along, and the totals shown in the legend and the chart.
#include "controls/PieChart.h"
#include "pages/MemoryPageServices.h"
#include "tools/FEstadisticas.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One expected outcome: for a period and a day taken as today, the first and last days to read and
// the kind of counter reading.
struct PeriodCase {
  StatisticsPeriod period;
  QDate today;
  QDate from, to;
  CounterPeriod reading;
};

// The "Último mes" cases count as many days as the month of today. On 2026-03-15 that is 31 days,
// from 02-13; on 2026-04-10 it is 30, from 03-12; on 2026-02-05 it is 28, from 01-09; on
// 2024-02-05 it is 29 (leap year), from 01-08. "Última semana" always spans 8 days, for example
// 02-24 to 03-03. "All" uses the recorded range, and Interval uses the two picked days as given.
TEST(StatisticsPeriodTest, DaysOfEachPeriod) {
  const CounterFileDays recorded{QDate(2025, 11, 3), QDate(2026, 2, 10)};
  const QDate picked(2024, 1, 1);
  const PeriodCase cases[] = {
      // "Último mes": as many days as the current month has, ending today.
      {StatisticsPeriod::LastMonth, QDate(2026, 3, 31), QDate(2026, 3, 1), QDate(2026, 3, 31),
       CounterPeriod::BetweenDays},
      {StatisticsPeriod::LastMonth, QDate(2026, 3, 15), QDate(2026, 2, 13), QDate(2026, 3, 15),
       CounterPeriod::BetweenDays},
      {StatisticsPeriod::LastMonth, QDate(2026, 4, 10), QDate(2026, 3, 12), QDate(2026, 4, 10),
       CounterPeriod::BetweenDays},
      {StatisticsPeriod::LastMonth, QDate(2026, 2, 28), QDate(2026, 2, 1), QDate(2026, 2, 28),
       CounterPeriod::BetweenDays},
      {StatisticsPeriod::LastMonth, QDate(2026, 2, 5), QDate(2026, 1, 9), QDate(2026, 2, 5),
       CounterPeriod::BetweenDays},
      {StatisticsPeriod::LastMonth, QDate(2024, 2, 5), QDate(2024, 1, 8), QDate(2024, 2, 5),
       CounterPeriod::BetweenDays},
      // "Última semana": eight calendar days, across a month and a year.
      {StatisticsPeriod::LastWeek, QDate(2026, 3, 3), QDate(2026, 2, 24), QDate(2026, 3, 3),
       CounterPeriod::BetweenDays},
      {StatisticsPeriod::LastWeek, QDate(2026, 1, 2), QDate(2025, 12, 26), QDate(2026, 1, 2),
       CounterPeriod::BetweenDays},
      // "Hoy" reads the daily counters, not a sum between days.
      {StatisticsPeriod::Today, QDate(2026, 4, 30), QDate(2026, 4, 30), QDate(2026, 4, 30), CounterPeriod::Today},
      {StatisticsPeriod::All, QDate(2026, 4, 30), recorded.first, recorded.last, CounterPeriod::AllRecorded},
      {StatisticsPeriod::Interval, QDate(2026, 4, 30), picked, picked.addDays(3), CounterPeriod::BetweenDays},
  };
  for (const PeriodCase& c : cases) {
    // Labels each failure with the case's day and period number, since every case runs inside one
    // test.
    SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString() + " period " + std::to_string(int(c.period)));
    const PeriodDays days = DaysOfPeriod(c.period, c.today, recorded, picked, picked.addDays(3));
    EXPECT_EQ(days.from, c.from);
    EXPECT_EQ(days.to, c.to);
    EXPECT_EQ(days.reading, c.reading);
  }
  // With nothing recorded, "All" reads from and to the same fixed day, whatever was picked.
  const PeriodDays unread = DaysOfPeriod(StatisticsPeriod::All, QDate(2026, 4, 30), std::nullopt, picked, picked);
  EXPECT_EQ(unread.from, QDate(1899, 12, 30));
  EXPECT_EQ(unread.to, QDate(1899, 12, 30));
}

class StatisticsPageTest : public ::testing::Test {
 protected:
  // The hooks are installed before the page is built, because PreparePage already reads totals
  // once. Each read is logged with its period and days; it hands back the current totals and
  // reports success according to readable.
  StatisticsPageTest() {
    services.product.today = [this] { return today; };
    services.product.recordedDays = [this] { return recorded; };
    services.product.readTotals = [this](BlockedThreatTotals& out, CounterPeriod period, const QDate& from,
                                         const QDate& to) {
      readings.push_back({period, from, to});
      out = totals;
      return readable;
    };
    page = std::make_unique<TFEstadisticas>(services, nullptr);
    page->PreparePage();
  }

  QString text(const char* name) const { return page->findChild<QLabel*>(QLatin1String(name))->text(); }
  QDateEdit* picker(const char* name) const { return page->findChild<QDateEdit*>(QLatin1String(name)); }
  // Selects a period by using the enum value as the combo box index, so the combo items must
  // follow the order of StatisticsPeriod.
  void choose(StatisticsPeriod period) {
    page->findChild<QComboBox*>(QStringLiteral("TindraComboBoxType"))->setCurrentIndex(int(period));
  }
  struct Reading {
    CounterPeriod period;
    QDate from, to;
  };

  // With this today, the first "Último mes" reading starts on 2026-02-13: March has 31 days.
  QDate today{2026, 3, 15};
  std::optional<CounterFileDays> recorded = CounterFileDays{QDate(2025, 6, 1), QDate(2026, 3, 15)};
  // By the labels asserted below, the total of 26 is 20+3+0+2+1+0. It includes the 2 that has a
  // chart slice but no legend row, and leaves out the 4 vulnerabilities and the 5 attacks.
  BlockedThreatTotals totals{20, 3, 0, 2, 1, 0, 4, 5};
  // When false, the page must ignore whatever the hook wrote into the totals.
  bool readable = true;
  std::vector<Reading> readings;
  MemoryPageServices services;
  std::unique_ptr<TFEstadisticas> page;
};

TEST_F(StatisticsPageTest, ShowsTheTotalsInTheLegendAndTheChart) {
  EXPECT_EQ(text("LabelVirus"), QStringLiteral("Virus (20)"));
  EXPECT_EQ(text("LabelSpyware"), QStringLiteral("Spyware (3)"));
  EXPECT_EQ(text("LabelAmenazasDesconocidas"), QStringLiteral("Amenazas desconocidas (0)"));
  EXPECT_EQ(text("LabelJokes"), QStringLiteral("Jokes (1)"));
  EXPECT_EQ(text("LabelDialers"), QStringLiteral("Dialers (0)"));
  EXPECT_EQ(text("LabelTotal"), QStringLiteral("Total de amenazas bloqueadas: 26"));
  EXPECT_EQ(text("LabelAtaques"), QStringLiteral("Ataques bloqueados: 5"));
  EXPECT_EQ(text("LabelVulner"), QStringLiteral("Vulnerabilidades detectadas: 4"));
  // The grey zero slice first, then the non-zero totals; phishing has a slice but no legend row.
  std::vector<std::uint32_t> values;
  for (const auto& slice : page->Chart()->slices()) values.push_back(slice.value);
  // Only non-zero totals get a slice, after a grey slice of value 0 that always comes first.
  // Drawing starts with the largest value, 20.
  EXPECT_EQ(values, (std::vector<std::uint32_t>{0, 20, 3, 2, 1}));
  EXPECT_EQ(page->Chart()->slices().front().colour, QColor(240, 240, 240));
  EXPECT_EQ(page->Chart()->drawingOrder().front().value, 20u);
  // The virus slice is the largest area of the drawn chart.
  const QImage drawn = page->Chart()->render();
  int red = 0, orange = 0;
  // Counts pixels of the exact virus colour and of the orange colour. Virus must cover more than
  // four times the orange area, and orange must be drawn at all.
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) {
      red += drawn.pixel(x, y) == qRgb(246, 31, 56);
      orange += drawn.pixel(x, y) == qRgb(246, 88, 31);
    }
  EXPECT_GT(red, 4 * orange);
  EXPECT_GT(orange, 0);
}

TEST_F(StatisticsPageTest, AllZeroOrUnreadableShowsOnlyTheGreySlice) {
  // First a readable all-zero reading, then an unreadable one whose 7s must be ignored. Both must
  // leave only the grey slice and zero labels.
  for (bool canRead : {true, false}) {
    SCOPED_TRACE(canRead);
    readable = canRead;
    totals = canRead ? BlockedThreatTotals{} : BlockedThreatTotals{7, 7, 7, 7, 7, 7, 7, 7};
    choose(StatisticsPeriod::Today);
    ASSERT_EQ(page->Chart()->slices().size(), 1u);
    for (const char* name : {"LabelVirus", "LabelSpyware", "LabelAmenazasDesconocidas", "LabelJokes", "LabelDialers"})
      EXPECT_TRUE(text(name).endsWith(QStringLiteral(" (0)"))) << name;
    EXPECT_EQ(text("LabelTotal"), QStringLiteral("Total de amenazas bloqueadas: 0"));
    const QImage drawn = page->Chart()->render();
    // Sampled half of TPieChart::kDepth above the image centre, which must be the grey colour.
    const QColor centre = drawn.pixelColor(drawn.width() / 2, drawn.height() / 2 - TPieChart::kDepth / 2);
    EXPECT_EQ(centre, QColor(240, 240, 240));
    // Moves away from "Hoy", so that choosing it again on the next pass is a real index change and
    // triggers a new reading.
    choose(StatisticsPeriod::All);
  }
}

TEST_F(StatisticsPageTest, EachPeriodSetsThePickersAndReadsItsDays) {
  // The first showing applies "Último mes".
  ASSERT_EQ(readings.size(), 1u);
  EXPECT_EQ(readings[0].period, CounterPeriod::BetweenDays);
  EXPECT_EQ(readings[0].from, QDate(2026, 2, 13));
  EXPECT_FALSE(picker("DateTimePickerDesde")->isEnabled());
  choose(StatisticsPeriod::All);
  EXPECT_EQ(readings.back().period, CounterPeriod::AllRecorded);
  EXPECT_EQ(picker("DateTimePickerDesde")->date(), QDate(2025, 6, 1));
  choose(StatisticsPeriod::Today);
  EXPECT_EQ(readings.back().period, CounterPeriod::Today);
  EXPECT_EQ(picker("DateTimePickerDesde")->date(), today);
  EXPECT_EQ(picker("DateTimePickerHasta")->date(), today);
  // With the recorded range gone, "All" falls back to the same fixed day that DaysOfPeriod gives
  // for no record.
  recorded.reset();
  choose(StatisticsPeriod::All);
  EXPECT_EQ(picker("DateTimePickerDesde")->date(), QDate(1899, 12, 30));
  choose(StatisticsPeriod::Interval);
  EXPECT_TRUE(picker("DateTimePickerDesde")->isEnabled());
  EXPECT_TRUE(picker("DateTimePickerHasta")->isEnabled());
}

TEST_F(StatisticsPageTest, ThePickersPullEachOtherAlongInTheInterval) {
  choose(StatisticsPeriod::Interval);
  picker("DateTimePickerDesde")->setDate(QDate(2026, 1, 10));
  picker("DateTimePickerHasta")->setDate(QDate(2026, 1, 20));
  // "Desde" after "Hasta": "Hasta" takes the same day and that single day is read.
  readings.clear();
  picker("DateTimePickerDesde")->setDate(QDate(2026, 2, 1));
  EXPECT_EQ(picker("DateTimePickerHasta")->date(), QDate(2026, 2, 1));
  ASSERT_EQ(readings.size(), 1u);
  EXPECT_EQ(readings[0].from, QDate(2026, 2, 1));
  EXPECT_EQ(readings[0].to, QDate(2026, 2, 1));
  // "Hasta" before "Desde": "Desde" follows.
  picker("DateTimePickerHasta")->setDate(QDate(2025, 12, 31));
  EXPECT_EQ(picker("DateTimePickerDesde")->date(), QDate(2025, 12, 31));
  EXPECT_EQ(readings.back().from, QDate(2025, 12, 31));
  EXPECT_EQ(readings.back().to, QDate(2025, 12, 31));
}

TEST_F(StatisticsPageTest, BackReturnsToTheAreaPage) {
  // Back must go to whichever page is set as the area page at click time. The recorded call is
  // checked whole, so it must be the only navigation.
  services.Navigation().Pages().SetAreaPage(Page::Status);
  page->findChild<QAbstractButton*>(QStringLiteral("WButtonAtras"))->click();
  EXPECT_EQ(services.takeCalls(), std::vector<std::string>{"page 19"});
}

}  // namespace
