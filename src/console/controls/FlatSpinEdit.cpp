/*
 * Paints the spin box flat. The background and arrow buttons are drawn here instead of by the
 * style, while the style still gives the button rectangles, so drawing and clicks agree. The
 * border is the one the flat edit uses.
 */
#include "controls/FlatSpinEdit.h"

#include "controls/FlatEdit.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionSpinBox>

#include <algorithm>

namespace {
constexpr QRgb kButton = 0xE6EDF6;
constexpr QRgb kButtonActive = 0xC9DAEE;
constexpr QRgb kArrow = 0x1C5180;
constexpr QRgb kArrowDisabled = 0xA8B3C0;
}  // namespace

TFlatSpinEdit::TFlatSpinEdit(QWidget* parent) : QSpinBox(parent) { setAttribute(Qt::WA_Hover); }

void TFlatSpinEdit::setLowColour(bool lowColour) {
  lowColour_ = lowColour;
  update();
}

void TFlatSpinEdit::paintButton(QPainter& painter, const QRect& area, bool up, bool enabled, bool active) const {
  // In low colour the button face is plain white; otherwise it is shaded darker while its button
  // is held.
  painter.fillRect(area, lowColour_ ? QColor(Qt::white) : QColor(active ? kButtonActive : kButton));
  const QPointF centre = QRectF(area).center();
  // The arrow's half-width is capped at 3.5 pixels, or a third of a narrow button; a 15-pixel-wide
  // button gives min(3.5, 5) = 3.5.
  const qreal half = std::min<qreal>(3.5, area.width() / 3.0);
  // For up, the flat edge sits half a half-width below the centre and the tip the same distance
  // above; down mirrors this.
  const qreal rise = up ? -half / 2 : half / 2;
  QPainterPath arrow;
  arrow.moveTo(centre.x() - half, centre.y() - rise);
  arrow.lineTo(centre.x() + half, centre.y() - rise);
  arrow.lineTo(centre.x(), centre.y() + rise);
  arrow.closeSubpath();
  painter.fillPath(arrow, QColor(enabled ? kArrow : kArrowDisabled));
}

// The edit field is the spin box's own line edit; this paints what lies around it: the
// background, the two buttons where the style places them (so that clicks land on them) and
// the flat border.
void TFlatSpinEdit::paintEvent(QPaintEvent*) {
  QStyleOptionSpinBox option;
  initStyleOption(&option);
  QPainter painter(this);
  // The whole widget is filled first because the base class's paint is never called here; a
  // disabled box takes the window colour.
  painter.fillRect(rect(), palette().color(isEnabled() ? QPalette::Base : QPalette::Window));
  if (buttonSymbols() != QAbstractSpinBox::NoButtons) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect upArea = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this);
    const QRect downArea = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, this);
    // A button is drawn pressed only while the box is sunken and that button is the active
    // sub-control.
    const bool pressed = option.state & QStyle::State_Sunken;
    paintButton(painter, upArea, true, isEnabled() && (option.stepEnabled & StepUpEnabled),
                pressed && (option.activeSubControls & QStyle::SC_SpinBoxUp));
    paintButton(painter, downArea, false, isEnabled() && (option.stepEnabled & StepDownEnabled),
                pressed && (option.activeSubControls & QStyle::SC_SpinBoxDown));
    // Antialiasing is switched off again so the one-pixel border lines are drawn sharp.
    painter.setRenderHint(QPainter::Antialiasing, false);
  }
  FlatBorder::Paint(painter, *this, lowColour_);
}
