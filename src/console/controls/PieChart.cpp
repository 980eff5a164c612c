/*
 * Draws a tilted pie into a white off-screen image, and the widget's paint only copies that image.
 * render orders the slices by value, sectors turns them into start angles and spans beginning at
 * kRotation, and paintPie paints the darkened rim layers, then the top face, then thin light
 * outlines. The mask is converted once by setMask to 32-bit RGB and applied to the finished image
 * pixel by pixel. The slices and the mask are the only state, and each setter schedules a repaint.
 */
#include "controls/PieChart.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

const QRgb kMagenta = qRgb(255, 0, 255);

struct Sector {
  QColor colour;
  double start;  // degrees, counter-clockwise from three o'clock
  double span;
};

// The sectors of the slices in drawing order; when every value is 0 the first slice is the pie.
std::vector<Sector> sectors(const std::vector<TPieChart::Slice>& ordered) {
  // Summed in 64 bits so that many large 32-bit values cannot overflow the total.
  std::uint64_t total = 0;
  for (const auto& slice : ordered) total += slice.value;
  std::vector<Sector> result;
  if (total == 0) {
    if (!ordered.empty()) result.push_back({ordered.front().colour, double(TPieChart::kRotation), 360.0});
    return result;
  }
  double start = TPieChart::kRotation;
  for (const auto& slice : ordered) {
    if (slice.value == 0) continue;
    // Each span is the slice's share of 360 degrees. For example, values 3 and 1 give spans of 270
    // and 90, and the second starts at 30 + 270 = 300.
    const double span = 360.0 * double(slice.value) / double(total);
    result.push_back({slice.colour, start, span});
    start += span;
  }
  return result;
}

void paintPie(QPainter& painter, const QRectF& top, const std::vector<Sector>& parts) {
  painter.setPen(Qt::NoPen);
  // The rim: each slice's share of the near half, darker, drawn from the bottom up.
  for (int depth = TPieChart::kDepth; depth > 0; --depth) {
    // Layers go from kDepth pixels below the face up to one pixel below it, so nearer layers paint
    // over farther ones. Only the part that shows below the top face stays visible as the rim.
    const QRectF layer = top.translated(0, depth);
    for (const Sector& part : parts) {
      painter.setBrush(part.colour.darker(140));
      // Qt takes angles in sixteenths of a degree. Rounding the span up closes hairline gaps
      // between neighbouring sectors.
      painter.drawPie(layer, int(part.start * 16), int(std::ceil(part.span * 16)));
    }
  }
  for (const Sector& part : parts) {
    painter.setBrush(part.colour);
    painter.drawPie(top, int(part.start * 16), int(std::ceil(part.span * 16)));
  }
  painter.setPen(QPen(QColor(255, 255, 255, 140), 1));
  painter.setBrush(Qt::NoBrush);
  // Only sectors smaller than the whole pie get an outline; the thin light lines mark the borders
  // between slices.
  for (const Sector& part : parts)
    if (part.span < 360.0) painter.drawPie(top, int(part.start * 16), int(part.span * 16));
}

}  // namespace

TPieChart::TPieChart(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Chart")); }

void TPieChart::clear() {
  slices_.clear();
  update();
}

void TPieChart::addSlice(std::uint32_t value, const QString& label, const QColor& colour) {
  slices_.push_back({value, label, colour});
  update();
}

void TPieChart::setMask(const QImage& mask) {
  mask_ = mask.convertToFormat(QImage::Format_RGB32);
  update();
}

std::vector<TPieChart::Slice> TPieChart::drawingOrder() const {
  std::vector<Slice> ordered = slices_;
  std::stable_sort(ordered.begin(), ordered.end(), [](const Slice& a, const Slice& b) { return a.value > b.value; });
  return ordered;
}

QImage TPieChart::render() const {
  QImage image(size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The painter is scoped so that it ends before the pixels are read and changed below.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double margin = 6;
    const double width = std::max(0.0, image.width() - 2 * margin);
    // The face is the width times kTilt high, but shrunk so that face and rim fit inside the
    // margins. For example, a 200x150 widget gives width 188 and height min(103.4, 150 - 12 - 14 =
    // 124) = 103.4.
    const double height = std::min(width * kTilt, std::max(0.0, image.height() - 2 * margin - kDepth));
    // Centred vertically, with the rim counted as part of the height.
    const QRectF top(margin, (image.height() - height - kDepth) / 2, width, height);
    paintPie(painter, top, sectors(drawingOrder()));
  }
  // A null mask, or one of any other size, leaves the chart whole.
  if (mask_.size() == image.size()) {
    for (int y = 0; y < image.height(); ++y) {
      const auto* maskLine = reinterpret_cast<const QRgb*>(mask_.constScanLine(y));
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      // Only the low 24 bits are compared, because RGB32 pixels carry 0xFF in their alpha byte.
      for (int x = 0; x < image.width(); ++x)
        if ((maskLine[x] & 0xFFFFFF) != (kMagenta & 0xFFFFFF)) line[x] = qRgb(255, 255, 255);
    }
  }
  return image;
}

void TPieChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, render());
}
