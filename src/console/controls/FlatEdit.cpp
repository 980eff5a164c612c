/*
 * Draws the flat border that the flat controls share, and sets up the line edit that uses it. The
 * edit drops its own frame, and after the base class paints, the border is drawn over its edge in
 * a colour taken from the control's state.
 */
#include "controls/FlatEdit.h"

#include <QPainter>

namespace {
constexpr QRgb kBorder = 0x7F9DB9;
constexpr QRgb kActiveBorder = 0x1A5DAB;
constexpr QRgb kDisabledBorder = 0xC9CED6;
constexpr QRgb kLowColourBorder = 0x808080;
}  // namespace

QColor FlatBorder::Colour(const QWidget& control, bool lowColour) {
  // Low colour wins over every state, so the border stays grey even when the control is disabled
  // or focused.
  if (lowColour) return QColor(kLowColourBorder);
  if (!control.isEnabled()) return QColor(kDisabledBorder);
  return QColor(control.hasFocus() || control.underMouse() ? kActiveBorder : kBorder);
}

void FlatBorder::Paint(QPainter& painter, const QWidget& control, bool lowColour) {
  painter.setPen(Colour(control, lowColour));
  painter.setBrush(Qt::NoBrush);
  // Shrunk by one pixel so the right and bottom lines fall inside the widget.
  painter.drawRect(control.rect().adjusted(0, 0, -1, -1));
}

TFlatEdit::TFlatEdit(QWidget* parent) : QLineEdit(parent) {
  setFrame(false);
  setTextMargins(3, 1, 3, 1);
  // Hover makes entering and leaving repaint, so the border darkens under the mouse.
  setAttribute(Qt::WA_Hover);
}

void TFlatEdit::setPasswordMode(bool password) {
  setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
  // The product's password boxes show "*" whatever the platform's mask character.
  setStyleSheet(password ? QStringLiteral("lineedit-password-character: 42;") : QString());
}

void TFlatEdit::setLowColour(bool lowColour) {
  lowColour_ = lowColour;
  update();
}

void TFlatEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  QPainter painter(this);
  FlatBorder::Paint(painter, *this, lowColour_);
}
