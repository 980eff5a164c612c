#include "controls/OrnRoundCorners.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr QRgb kBorder = 0xC5D3E3;
constexpr QRgb kFill = 0xF3F7FC;
}  // namespace

TOrnRoundCorners::TOrnRoundCorners(QWidget* parent) : QWidget(parent), border_(kBorder), fill_(kFill) {
  // Outside the rounded corners the page shows through.
  setAttribute(Qt::WA_TranslucentBackground);
  setRadius(radius_);
}

void TOrnRoundCorners::setColours(const QColor& border, const QColor& fill) {
  border_ = border;
  fill_ = fill;
  update();
}

void TOrnRoundCorners::setRadius(int radius) {
  radius_ = std::max(0, radius);
  const int margin = radius_ / 2 + 1;
  setContentsMargins(margin, margin, margin, margin);
  update();
}

void TOrnRoundCorners::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(border_, 1));
  painter.setBrush(fill_);
  // Half a pixel in, so that the one-pixel border falls on whole pixels.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
}
