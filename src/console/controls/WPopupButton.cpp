/*
 * A flat button that opens its menu below itself when clicked and paints itself as a tab. The tab
 * is filled and underlined when the button is marked pressed or held down, and faintly lit while
 * hovered. The picture and caption are centred together. The caption is bold only while the button
 * is marked pressed, and lowColour switches to an opaque fill with dark text.
 */
#include "controls/WPopupButton.h"

#include "controls/ProductCursors.h"

#include "controls/ImageList.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>

TWPopupButton::TWPopupButton(QWidget* parent) : QAbstractButton(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  // Uses the cursor that is current when the button is made.
  setCursor(ProductCursors::current().hand());
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QAbstractButton::clicked, this, &TWPopupButton::openMenu);
}

void TWPopupButton::SetPulsado(bool pressed) {
  if (pulsado_ == pressed) return;
  pulsado_ = pressed;
  update();
}

void TWPopupButton::setImages(const TImageList* images, int index) {
  images_ = images;
  imageIndex_ = index;
  // The list draws a picture when first asked for it; this button's is drawn now, so that the
  // first paint only copies it.
  if (images_) images_->pixmap(imageIndex_);
  update();
}

void TWPopupButton::setLowColour(bool lowColour) {
  lowColour_ = lowColour;
  update();
}

// The text width plus 34 pixels of room for padding and picture, at a fixed height of 27.
QSize TWPopupButton::sizeHint() const { return {fontMetrics().horizontalAdvance(text()) + 34, 27}; }

void TWPopupButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void TWPopupButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void TWPopupButton::openMenu() {
  // Opens at the button's bottom-left corner. Without a menu a click does nothing.
  if (menu_) menu_->popup(mapToGlobal(QPoint(0, height())));
}

void TWPopupButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Two pixels in at each side and three from the top; the bottom stays flush.
  const QRectF box = QRectF(rect()).adjusted(2, 3, -2, 0);
  if (pulsado_ || isDown()) {
    // The current area reads as a tab joined to the white content panel below.
    QPainterPath tab;
    // Extended 6 pixels below the widget, so the bottom corners fall outside it and the tab meets
    // the panel square.
    tab.addRoundedRect(box.adjusted(0, 0, 0, 6), 4, 4);
    painter.fillPath(tab, QColor(255, 255, 255, lowColour_ ? 255 : 56));
    painter.setPen(QPen(QColor(255, 255, 255, 120), 1));
    painter.drawLine(box.bottomLeft() + QPointF(4, -1), box.bottomRight() + QPointF(-4, -1));
    // A 2-pixel accent bar along the bottom, 6 pixels in from each side.
    painter.fillRect(QRectF(box.left() + 6, box.bottom() - 2, box.width() - 12, 2), QColor(0xFF, 0xC8, 0x3D));
  } else if (hovered_ && isEnabled()) {
    QPainterPath tab;
    tab.addRoundedRect(box.adjusted(0, 0, 0, 6), 4, 4);
    painter.fillPath(tab, QColor(255, 255, 255, 28));
  }

  const QPixmap picture = images_ ? images_->pixmap(imageIndex_) : QPixmap();
  const int textWidth = fontMetrics().horizontalAdvance(text());
  const int pictureWidth = picture.isNull() ? 0 : picture.width() + 6;
  // Centres the picture, its 6-pixel gap and the text as one block. For example, a width of 120,
  // text 50 wide and a 16-pixel picture start at (120 - 50 - 22) / 2 = 24.
  int x = (width() - textWidth - pictureWidth) / 2;
  if (!picture.isNull()) {
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    painter.drawPixmap(x, (height() - picture.height()) / 2 + 1, picture);
    painter.setOpacity(1.0);
    x += pictureWidth;
  }
  QColor colour = lowColour_ ? QColor(0, 0, 0x80) : QColor(Qt::white);
  if (!isEnabled()) colour.setAlpha(140);
  painter.setPen(colour);
  QFont bold = font();
  bold.setBold(pulsado_);
  painter.setFont(bold);
  // The text box is 2 pixels taller than the widget, which moves the vertical centre down one
  // pixel to line up with the picture's +1.
  painter.drawText(QRect(x, 0, width() - x, height() + 2), Qt::AlignVCenter | Qt::AlignLeft, text());
}
