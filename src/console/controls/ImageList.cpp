#include "controls/ImageList.h"

#include "controls/PreparedImages.h"
#include "controls/PrerenderedPictures.h"

#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <map>
#include <utility>

static void initShellPicturesResource() { Q_INIT_RESOURCE(ShellPictures); }

void InitShellPictures() {
  static const bool done = (initShellPicturesResource(), true);
  (void)done;
}

// Drawn into an image, which any thread may paint; the pixmap made from it on the user-interface
// thread holds the same pixels.
QImage DrawSvgPicture(const QString& resourcePath, QSize size) {
  InitShellPictures();
  QSvgRenderer renderer(resourcePath);
  if (!renderer.isValid() || size.isEmpty()) return {};
  QImage picture(size, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return picture;
}

namespace {

QString keyOf(const QString& resourcePath, QSize size) {
  return QStringLiteral("%1@%2x%3").arg(resourcePath).arg(size.width()).arg(size.height());
}

}  // namespace

QPixmap RenderSvgPicture(const QString& resourcePath, QSize size) {
  QImage picture = prerendered_pictures::Find(resourcePath, size);
  if (picture.isNull())
    picture = prepared_images::Take(keyOf(resourcePath, size), [&] { return DrawSvgPicture(resourcePath, size); });
  // Taken as it is: looking for an opaque picture would read every pixel and convert it.
  return picture.isNull() ? QPixmap() : QPixmap::fromImage(std::move(picture), Qt::NoOpaqueDetection);
}

void PrepareSvgPictures(const QList<QPair<QString, QSize>>& pictures, const std::function<bool()>& stopped) {
  QStringList keys;
  std::map<QString, QPair<QString, QSize>> byKey;
  for (const auto& picture : pictures) {
    if (prerendered_pictures::Has(picture.first, picture.second)) continue;
    keys.append(keyOf(picture.first, picture.second));
    byKey.emplace(keys.back(), picture);
  }
  prepared_images::DrawQueued(
      keys, [&](const QString& key) { return DrawSvgPicture(byKey.at(key).first, byKey.at(key).second); }, stopped);
}

void QueueSvgPictures(const QList<QPair<QString, QSize>>& pictures) {
  QStringList keys;
  for (const auto& picture : pictures)
    if (!prerendered_pictures::Has(picture.first, picture.second)) keys.append(keyOf(picture.first, picture.second));
  prepared_images::Queue(keys);
}

void DiscardPreparedSvgPictures() { prepared_images::Discard(); }

namespace {

// Draws the picture once, at the size it was made for, the first time it is needed; other
// sizes are scaled from it as a pixmap icon would be.
class SvgPictureIconEngine : public QIconEngine {
 public:
  SvgPictureIconEngine(QString path, QSize size) : path_(std::move(path)), size_(size) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  // Asked when the icon is set; a picture of the resources that exists is taken as drawable
  // without drawing it yet.
  bool isNull() override {
    if (drawn_) return icon_.isNull();
    InitShellPictures();
    return !QFile::exists(path_);
  }
  QString key() const override { return QStringLiteral("SvgPictureIconEngine"); }
  QIconEngine* clone() const override { return new SvgPictureIconEngine(*this); }

 private:
  const QIcon& icon() {
    if (!drawn_) {
      drawn_ = true;
      const QPixmap picture = RenderSvgPicture(path_, size_);
      if (!picture.isNull()) icon_ = QIcon(picture);
    }
    return icon_;
  }

  QString path_;
  QSize size_;
  bool drawn_ = false;
  QIcon icon_;
};

}  // namespace

QIcon SvgPictureIcon(const QString& resourcePath, QSize size) {
  return QIcon(new SvgPictureIconEngine(resourcePath, size));
}

TImageList::TImageList(QSize size, const QStringList& resourcePaths)
    : size_(size), paths_(resourcePaths), pictures_(resourcePaths.size()) {}

QIcon TImageList::icon(int index) const {
  const QPixmap picture = pixmap(index);
  return picture.isNull() ? QIcon() : QIcon(picture);
}

QPixmap TImageList::pixmap(int index) const {
  if (index < 0 || index >= paths_.size()) return {};
  std::optional<QPixmap>& picture = pictures_[index];
  if (!picture) picture = RenderSvgPicture(paths_[index], size_);
  return *picture;
}
