#include "controls/ImageList.h"

#include <QFile>
#include <QImage>
#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

static void initShellPicturesResource() { Q_INIT_RESOURCE(ShellPictures); }

void InitShellPictures() {
  static const bool done = (initShellPicturesResource(), true);
  (void)done;
}

namespace {

// Drawn into an image, which any thread may paint; the pixmap made from it on the user-interface
// thread holds the same pixels.
QImage renderSvgImage(const QString& resourcePath, QSize size) {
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

using PictureKey = std::pair<QString, std::pair<int, int>>;

// A picture asked for ahead: waiting for the helper, being drawn by it, or drawn (the image may
// be empty when the picture cannot be read).
struct PreparedPicture {
  enum class State { Queued, Drawing, Ready } state = State::Queued;
  QImage image;
};

std::mutex g_preparedLock;
std::condition_variable g_preparedDrawn;
std::map<PictureKey, PreparedPicture>& prepared() {
  static std::map<PictureKey, PreparedPicture> pictures;
  return pictures;
}

PictureKey keyOf(const QString& resourcePath, QSize size) { return {resourcePath, {size.width(), size.height()}}; }

}  // namespace

QPixmap RenderSvgPicture(const QString& resourcePath, QSize size) {
  {
    std::unique_lock<std::mutex> guard(g_preparedLock);
    const PictureKey key = keyOf(resourcePath, size);
    auto found = prepared().find(key);
    // One the helper is drawing is waited for; one it has not started yet is drawn here.
    while (found != prepared().end() && found->second.state == PreparedPicture::State::Drawing) {
      g_preparedDrawn.wait(guard);
      found = prepared().find(key);
    }
    if (found != prepared().end()) {
      const bool ready = found->second.state == PreparedPicture::State::Ready;
      QImage picture = std::move(found->second.image);
      prepared().erase(found);
      if (ready) return picture.isNull() ? QPixmap() : QPixmap::fromImage(std::move(picture));
    }
  }
  const QImage picture = renderSvgImage(resourcePath, size);
  return picture.isNull() ? QPixmap() : QPixmap::fromImage(picture);
}

void PrepareSvgPictures(const QList<QPair<QString, QSize>>& pictures, const std::function<bool()>& stopped) {
  {
    std::lock_guard<std::mutex> guard(g_preparedLock);
    for (const auto& [path, size] : pictures) prepared().try_emplace(keyOf(path, size));
  }
  for (const auto& [path, size] : pictures) {
    const PictureKey key = keyOf(path, size);
    {
      std::lock_guard<std::mutex> guard(g_preparedLock);
      const auto found = prepared().find(key);
      // Taken meanwhile by the thread that needed it, or discarded.
      if (found == prepared().end() || found->second.state != PreparedPicture::State::Queued) continue;
      found->second.state = PreparedPicture::State::Drawing;
    }
    QImage picture = renderSvgImage(path, size);
    {
      std::lock_guard<std::mutex> guard(g_preparedLock);
      const auto found = prepared().find(key);
      if (found != prepared().end()) {
        found->second.state = PreparedPicture::State::Ready;
        found->second.image = std::move(picture);
      }
    }
    g_preparedDrawn.notify_all();
    if (stopped && stopped()) break;
  }
  // Pictures left queued by a stop are drawn by whoever needs them.
  std::lock_guard<std::mutex> guard(g_preparedLock);
  for (auto it = prepared().begin(); it != prepared().end();) {
    if (it->second.state == PreparedPicture::State::Queued)
      it = prepared().erase(it);
    else
      ++it;
  }
}

void DiscardPreparedSvgPictures() {
  {
    std::lock_guard<std::mutex> guard(g_preparedLock);
    // A picture being drawn is dropped when its drawing ends.
    prepared().clear();
  }
  g_preparedDrawn.notify_all();
}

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
