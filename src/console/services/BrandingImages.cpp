/*
 * Draws branding pictures from the library's SVG descriptions into images and hands them out
 * through the prepared-image cache, keyed by install folder, picture id and language. Each lookup
 * takes an image a helper thread already drew under the same key, or draws it on the spot with the
 * same routine. startKeys builds the start pictures' keys, so queueing, drawing ahead and taking
 * agree on them.
 */
#include "services/BrandingImages.h"

#include "controls/PreparedImages.h"
#include "services/CMBlancaDll.h"

#include <QByteArray>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// Limits the document passed to the renderer to 4 MiB (4 << 20 bytes) and each side to 2048
// pixels; anything larger yields a null image.
constexpr unsigned long kMaxPictureBytes = 4u << 20;
constexpr int kMaxPictureSide = 2048;

// The picture a description of the library holds, checked before it is drawn (into an image,
// so that a helper thread may draw it ahead).
QImage draw(const QSWL_IMAGE* image) {
  if (!image || !image->data || !image->format || image->length == 0 || image->length > kMaxPictureBytes) return {};
  // Only SVG documents are drawn; any other format string yields a null image.
  if (QByteArray(image->format) != "image/svg+xml") return {};
  if (image->width <= 0 || image->height <= 0 || image->width > kMaxPictureSide || image->height > kMaxPictureSide)
    return {};
  // The length is at most 4 MiB here, so the cast to int cannot overflow.
  QSvgRenderer renderer(QByteArray(reinterpret_cast<const char*>(image->data), static_cast<int>(image->length)));
  if (!renderer.isValid()) return {};
  QImage picture(image->width, image->height, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  return picture;
}

QImage drawBitmap(const std::string& installDir, int id, std::optional<int> language) {
  try {
    // Each call loads the library anew; a failed load or lookup of a function throws BindingError,
    // which becomes a null image.
    CMBlancaDll branding(installDir.c_str());
    const auto number = static_cast<unsigned long>(id);
    return draw(language ? branding.QSWL_LoadBitmapLang(number, static_cast<unsigned short>(*language))
                         : branding.QSWL_LoadBitmap(number));
  } catch (const BindingError&) {
    return {};
  }
}

QImage drawDefaultIcon(const std::string& installDir) {
  try {
    CMBlancaDll branding(installDir.c_str());
    return draw(branding.QSWL_LoadIconDefault());
  } catch (const BindingError&) {
    return {};
  }
}

// For id 3 the key ends ":bitmap:3:9" with language 9 and ":bitmap:3:-" without one, so the two
// never share a cached image.
QString bitmapKey(const std::string& installDir, int id, std::optional<int> language) {
  return QStringLiteral("branding:%1:bitmap:%2:%3")
      .arg(QString::fromStdString(installDir))
      .arg(id)
      .arg(language ? QString::number(*language) : QStringLiteral("-"));
}

QString iconKey(const std::string& installDir) {
  return QStringLiteral("branding:%1:icon").arg(QString::fromStdString(installDir));
}

QStringList startKeys(const std::string& installDir, int language) {
  return {bitmapKey(installDir, QSWL_BITMAP_LOGO, language), iconKey(installDir),
          bitmapKey(installDir, QSWL_BITMAP_PROTECTIONS, std::nullopt)};
}

}  // namespace

QPixmap BrandingBitmap(const std::string& installDir, int id, std::optional<int> language) {
  const QImage picture =
      prepared_images::Take(bitmapKey(installDir, id, language), [&] { return drawBitmap(installDir, id, language); });
  return picture.isNull() ? QPixmap() : QPixmap::fromImage(picture);
}

QIcon BrandingDefaultIcon(const std::string& installDir) {
  const QImage picture = prepared_images::Take(iconKey(installDir), [&] { return drawDefaultIcon(installDir); });
  return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

void QueueStartBrandingPictures(const std::string& installDir, int language) {
  prepared_images::Queue(startKeys(installDir, language));
}

void PrepareStartBrandingPictures(const std::string& installDir, int language) {
  const QStringList keys = startKeys(installDir, language);
  prepared_images::DrawQueued(keys, [&](const QString& key) {
    // Keys are compared with the list built from the same arguments, so any key that is neither
    // the logo nor the icon is drawn as the protections bitmap.
    if (key == keys[0]) return drawBitmap(installDir, QSWL_BITMAP_LOGO, language);
    if (key == keys[1]) return drawDefaultIcon(installDir);
    return drawBitmap(installDir, QSWL_BITMAP_PROTECTIONS, std::nullopt);
  });
}
