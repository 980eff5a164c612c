#include "controls/ViewImageFromIL.h"

#include "controls/ImageList.h"

#include <QMouseEvent>
#include <QPainter>

TViewImageFromIL::TViewImageFromIL(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TranslucentBackground); }

void TViewImageFromIL::setImageList(const TImageList* images) {
  images_ = images;
  prepareShownPicture();
  update();
}

void TViewImageFromIL::setImageIndex(int index) {
  if (index_ == index) return;
  index_ = index;
  prepareShownPicture();
  update();
}

// The list draws a picture when first asked for it; the one shown is drawn now, so that the
// first paint only copies it.
void TViewImageFromIL::prepareShownPicture() {
  if (images_) images_->pixmap(index_);
}

void TViewImageFromIL::paintEvent(QPaintEvent*) {
  if (!images_) return;
  const QPixmap picture = images_->pixmap(index_);
  if (picture.isNull()) return;
  QPainter painter(this);
  painter.drawPixmap((width() - picture.width()) / 2, (height() - picture.height()) / 2, picture);
}

void TViewImageFromIL::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void TViewImageFromIL::enterEvent(QEnterEvent*) { emit mouseEntered(); }
void TViewImageFromIL::leaveEvent(QEvent*) { emit mouseLeft(); }
