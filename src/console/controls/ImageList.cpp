#include "controls/ImageList.h"

#include <QPainter>
#include <QSvgRenderer>

static void initShellPicturesResource() { Q_INIT_RESOURCE(ShellPictures); }

void InitShellPictures() {
  static const bool done = (initShellPicturesResource(), true);
  (void)done;
}

QPixmap RenderSvgPicture(const QString& resourcePath, QSize size) {
  InitShellPictures();
  QSvgRenderer renderer(resourcePath);
  if (!renderer.isValid() || size.isEmpty()) return {};
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return picture;
}

TImageList::TImageList(QSize size, const QStringList& resourcePaths) : size_(size) {
  for (const QString& path : resourcePaths) pictures_.push_back(RenderSvgPicture(path, size));
}

QIcon TImageList::icon(int index) const {
  const QPixmap picture = pixmap(index);
  return picture.isNull() ? QIcon() : QIcon(picture);
}

QPixmap TImageList::pixmap(int index) const {
  if (index < 0 || index >= pictures_.size()) return {};
  return pictures_[index];
}
