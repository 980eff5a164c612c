// The three-zone gauge: where its zone boundaries lie, and that it paints the value.
#include "controls/OrnGauge.h"

#include <gtest/gtest.h>
#include <QImage>

#include <climits>

namespace {

// One gauge range, one value and the zone (0, 1 or 2) that value must land in.
struct ZoneCase {
  int minimum, maximum, value, zone;
};

TEST(OrnGaugeTest, ZoneOfValue) {
  // The 0..100 cases put the boundaries at 50 and 80, half and four fifths of the span. For 20..40
  // the same fractions give 20+10=30 and 20+16=36. Values outside the range fall into the end
  // zones. The INT_MIN..INT_MAX span is wider than an int can hold, yet 0 must still land in zone
  // 1.
  const ZoneCase cases[] = {
      {0, 100, 0, 0},           {0, 100, 22, 0}, {0, 100, 49, 0},
      {0, 100, 50, 1},          {0, 100, 79, 1}, {0, 100, 80, 2},
      {0, 100, 100, 2},         {0, 100, -5, 0}, {0, 100, 250, 2},
      {20, 40, 29, 0},          {20, 40, 30, 1}, {20, 40, 35, 1},
      {20, 40, 36, 2},          {0, 0, 0, 2},    {0, 0, -1, 0},
      {50, 10, 10, 2},          {50, 10, 9, 0},  {0, INT_MAX, INT_MAX, 2},
      {INT_MIN, INT_MAX, 0, 1},
  };
  for (const ZoneCase& c : cases) {
    // The static ZoneOf and a gauge given the same range and value must agree.
    EXPECT_EQ(TOrnGauge::ZoneOf(c.value, c.minimum, c.maximum), c.zone)
        << c.value << " in " << c.minimum << ".." << c.maximum;
    TOrnGauge gauge;
    gauge.setRange(c.minimum, c.maximum);
    gauge.setValue(c.value);
    EXPECT_EQ(gauge.zone(), c.zone);
  }
}

TEST(OrnGaugeTest, CaptionsByZone) {
  TOrnGauge gauge;
  gauge.setCaptions(QStringLiteral("Low"), QStringLiteral("Medium"), QStringLiteral("High"));
  EXPECT_EQ(gauge.caption(0), QStringLiteral("Low"));
  EXPECT_EQ(gauge.caption(2), QStringLiteral("High"));
  EXPECT_TRUE(gauge.caption(3).isEmpty());
}

TEST(OrnGaugeTest, FillsTheBarUpToTheValue) {
  TOrnGauge gauge;
  gauge.resize(200, 40);
  gauge.setZoneColours(QColor(255, 0, 0), QColor(198, 158, 33), QColor(25, 119, 9));
  // Each call grabs the widget anew, so every reading reflects the latest setValue. Row 13 is
  // sampled at x 40 in the first zone and x 190 in the last.
  const auto pixel = [&gauge](int x) { return gauge.grab().toImage().pixelColor(x, 13); };
  gauge.setValue(0);
  const QColor empty = pixel(40);
  EXPECT_GT(empty.green(), 170) << "an empty low zone is pale";
  gauge.setValue(100);
  const QColor full = pixel(40);
  EXPECT_GT(full.red(), 180);
  EXPECT_LT(full.green(), 140) << "the filled low zone takes its colour";
  EXPECT_GT(empty.green() - full.green(), 60);
  const QColor high = pixel(190);
  EXPECT_GT(high.green(), high.red()) << "the filled high zone is green";
}

}  // namespace
