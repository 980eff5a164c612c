/*
 * Implements the link label. Mouse moves test whether the pointer lies on the caption's text
 * rather than anywhere on the label, and set the underline and hand cursor to match. A left press
 * on the caption is remembered, and a release that is still on the caption emits clicked().
 * Leaving the widget clears the hover, and being disabled clears both the hover and the press.
 */
#include "controls/Link.h"

#include "controls/ProductCursors.h"

#include <QMouseEvent>

namespace {
constexpr QRgb kLinkColour = 0x1A5DAB;
constexpr QRgb kDisabledColour = 0x9A9A9A;
}  // namespace

TLink::TLink(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Mouse tracking delivers moves with no button held, so the hover can follow the pointer.
  setMouseTracking(true);
  setColours(QColor(kLinkColour), QColor(kDisabledColour));
}

TLink::TLink(const QString& caption, QWidget* parent) : TLink(parent) { setText(caption); }

void TLink::setColours(const QColor& enabled, const QColor& disabled) {
  QPalette palette = this->palette();
  // The active and inactive groups both get the link colour, so it does not change when the window
  // loses focus.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, QPalette::WindowText, enabled);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
  setPalette(palette);
}

bool TLink::onCaption(QPoint point) const {
  if (text().isEmpty()) return false;
  // Applies the label's margin, alignment and word wrap to find where the text lies inside the
  // contents rectangle.
  const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
  QFontMetrics metrics(font());
  // The caption's extent does not depend on the underline the hover adds.
  return metrics.boundingRect(area, flags, text()).contains(point);
}

void TLink::setHovered(bool hovered) {
  // Returns early so that repeated moves over the caption do not set the font and cursor again.
  if (hovered_ == hovered) return;
  hovered_ = hovered;
  QFont shown = font();
  shown.setUnderline(hovered);
  setFont(shown);
  if (hovered)
    setCursor(ProductCursors::current().hand());
  else
    unsetCursor();
}

void TLink::mouseMoveEvent(QMouseEvent* event) {
  setHovered(onCaption(event->position().toPoint()));
  QLabel::mouseMoveEvent(event);
}

// A press on the caption is taken (so that its release comes here too); any other press goes
// on to the parent, as on a plain label.
void TLink::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton && onCaption(event->position().toPoint());
  if (pressed_)
    event->accept();
  else
    QLabel::mousePressEvent(event);
}

void TLink::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_ || event->button() != Qt::LeftButton) {
    QLabel::mouseReleaseEvent(event);
    return;
  }
  pressed_ = false;
  event->accept();
  // A release away from the caption ends the press without a click, so dragging off the caption
  // cancels it.
  if (onCaption(event->position().toPoint())) emit clicked();
}

void TLink::leaveEvent(QEvent* event) {
  setHovered(false);
  QLabel::leaveEvent(event);
}

void TLink::changeEvent(QEvent* event) {
  // Disabling clears the hover and any press held, so a release after re-enabling does not click.
  if (event->type() == QEvent::EnabledChange && !isEnabled()) {
    setHovered(false);
    pressed_ = false;
  }
  QLabel::changeEvent(event);
}

TLink* NamedLink(QWidget* parent, const char* name, const QString& caption) {
  auto* link = new TLink(caption, parent);
  link->setObjectName(QLatin1String(name));
  return link;
}
