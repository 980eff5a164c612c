/*
 * Draws the three-zone gauge and decides the zone of its value. Each setter stores the range,
 * value, captions or colours and asks for a repaint. paintEvent maps the value to a share of the
 * bar through shareOf and barX. It fills each zone pale, with the filled part in a gradient, then
 * draws the marker and the captions. ZoneOf compares whole numbers, so the zone edges never depend
 * on floating-point rounding.
 */
#include "controls/OrnGauge.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kMarkerHeight = 6;
constexpr int kBarHeight = 12;
constexpr int kSidePadding = 5;

// Share of the range covered by value, 0..1.
double shareOf(int value, int minimum, int maximum) {
  // An empty range has no share: the bar is full at or past the maximum and empty otherwise,
  // matching ZoneOf.
  if (maximum <= minimum) return value >= maximum ? 1.0 : 0.0;
  const double clamped = std::clamp(value, minimum, maximum);
  // For example, value 30 in the range 0..60 gives 30 / 60 = 0.5.
  return (clamped - minimum) / (static_cast<double>(maximum) - minimum);
}

QColor pale(const QColor& colour) {
  QColor result = colour;
  // Keeps the hue, cuts the saturation to a quarter and sets the brightness to 250, giving the
  // pale, unfilled track of a zone.
  result.setHsv(colour.hue(), std::max(0, colour.saturation() / 4), 250);
  return result;
}

}  // namespace

TOrnGauge::TOrnGauge(QWidget* parent) : QWidget(parent) {
  captions_ = {QStringLiteral("Baja"), QStringLiteral("Media"), QStringLiteral("Alta")};
  colours_ = {QColor(220, 40, 40), QColor(198, 158, 33), QColor(25, 119, 9)};
  setAttribute(Qt::WA_TranslucentBackground);
}

void TOrnGauge::setCaptions(const QString& low, const QString& medium, const QString& high) {
  captions_ = {low, medium, high};
  update();
}

QString TOrnGauge::caption(int zone) const {
  return zone >= 0 && zone < 3 ? captions_[static_cast<std::size_t>(zone)] : QString();
}

void TOrnGauge::setZoneColours(const QColor& low, const QColor& medium, const QColor& high) {
  colours_ = {low, medium, high};
  update();
}

void TOrnGauge::setRange(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
  update();
}

void TOrnGauge::setValue(int value) {
  value_ = value;
  update();
}

int TOrnGauge::ZoneOf(int value, int minimum, int maximum) {
  if (maximum <= minimum) return value >= maximum ? 2 : 0;
  // Uses 64-bit integers so that (value - minimum) * 100 and percent * span cannot overflow an int
  // over wide ranges.
  const std::int64_t clamped = std::clamp(value, minimum, maximum);
  const std::int64_t span = static_cast<std::int64_t>(maximum) - minimum;
  const std::int64_t percentTimesSpan = (clamped - minimum) * 100;
  // Compares without dividing. With range 0..200 and value 100, 10000 is not below 50 * 200 =
  // 10000, but it is below 80 * 200 = 16000, so the zone is 1.
  if (percentTimesSpan < kMediumFromPercent * span) return 0;
  if (percentTimesSpan < kHighFromPercent * span) return 1;
  return 2;
}

QSize TOrnGauge::sizeHint() const { return {200, kMarkerHeight + kBarHeight + 4 + fontMetrics().height()}; }

// Keeps the side padding at both ends, and the -1 puts share 1 on the last column inside it. At
// width 200, share 0 is x 5 and share 1 is x 194.
double TOrnGauge::barX(double share) const { return kSidePadding + share * (width() - 2 * kSidePadding - 1); }

void TOrnGauge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double top = kMarkerHeight + 1;
  // The zone edges as shares of the bar, from the same percentages that ZoneOf uses.
  const double shares[4] = {0.0, kMediumFromPercent / 100.0, kHighFromPercent / 100.0, 1.0};
  const double filled = shareOf(value_, minimum_, maximum_);

  QPainterPath bar;
  const QRectF barRect(barX(0), top, barX(1) - barX(0), kBarHeight);
  bar.addRoundedRect(barRect, 3, 3);
  painter.save();
  // Clipping to the rounded bar rounds the outer corners of the zone fills and keeps the dividers
  // inside it.
  painter.setClipPath(bar);
  for (int zone = 0; zone < 3; ++zone) {
    const auto z = static_cast<std::size_t>(zone);
    const QRectF whole(barX(shares[zone]), top, barX(shares[zone + 1]) - barX(shares[zone]), kBarHeight);
    painter.fillRect(whole, pale(colours_[z]));
    // A zone's filled part ends at the value's share or at the zone's end, whichever comes first.
    const double end = std::min(filled, shares[zone + 1]);
    if (end > shares[zone]) {
      const QRectF part(whole.left(), top, barX(end) - whole.left(), kBarHeight);
      QLinearGradient shine(part.topLeft(), part.bottomLeft());
      shine.setColorAt(0, colours_[z].lighter(125));
      shine.setColorAt(1, colours_[z]);
      painter.fillRect(part, shine);
    }
  }
  painter.setPen(QPen(QColor(255, 255, 255), 1));
  for (int zone = 1; zone < 3; ++zone)
    painter.drawLine(QPointF(barX(shares[zone]), top), QPointF(barX(shares[zone]), top + kBarHeight));
  painter.restore();
  painter.setPen(QPen(QColor(150, 165, 182), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(bar);

  // Marker above the bar at the value.
  const double x = barX(filled);
  QPainterPath marker;
  // A downward triangle 10 pixels wide, with its tip one pixel above the bar's top.
  marker.moveTo(x - 5, 0);
  marker.lineTo(x + 5, 0);
  marker.lineTo(x, kMarkerHeight);
  marker.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(60, 70, 80));
  painter.drawPath(marker);

  // Zone captions centred under their zones.
  painter.setPen(palette().color(QPalette::WindowText));
  // The captions start 2 pixels below the bar and take the rest of the height.
  const int captionTop = static_cast<int>(top) + kBarHeight + 2;
  for (int zone = 0; zone < 3; ++zone) {
    const int left = static_cast<int>(barX(shares[zone]));
    const int right = static_cast<int>(barX(shares[zone + 1]));
    painter.drawText(QRect(left, captionTop, right - left, height() - captionTop), Qt::AlignHCenter | Qt::AlignTop,
                     captions_[static_cast<std::size_t>(zone)]);
  }
}
