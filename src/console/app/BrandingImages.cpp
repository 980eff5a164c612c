/*
 * Turns the SVG pictures returned by the branding library into pixmaps. Each call binds the
 * library afresh from the install folder. A BindingError from that binding gives a null result,
 * and so does any picture that draw rejects, so callers keep their own picture.
 */
#include "app/BrandingImages.h"

#include "services/CMBlancaDll.h"

#include <QByteArray>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// 4u << 20 is 4 MiB. Larger documents, empty ones, and pictures whose sides fall outside 1 to 2048
// are refused before parsing.
constexpr unsigned long kMaxPictureBytes = 4u << 20;
constexpr int kMaxPictureSide = 2048;

// The picture a description of the library holds, checked before it is drawn.
QPixmap draw(const QSWL_IMAGE* image) {
  if (!image || !image->data || !image->format || image->length == 0 || image->length > kMaxPictureBytes) return {};
  if (QByteArray(image->format) != "image/svg+xml") return {};
  if (image->width <= 0 || image->height <= 0 || image->width > kMaxPictureSide || image->height > kMaxPictureSide)
    return {};
  QSvgRenderer renderer(QByteArray(reinterpret_cast<const char*>(image->data), static_cast<int>(image->length)));
  if (!renderer.isValid()) return {};
  QPixmap picture(image->width, image->height);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  return picture;
}

}  // namespace

QPixmap BrandingBitmap(const std::string& installDir, int id, std::optional<int> language) {
  try {
    CMBlancaDll branding(installDir.c_str());
    const auto number = static_cast<unsigned long>(id);
    return draw(language ? branding.QSWL_LoadBitmapLang(number, static_cast<unsigned short>(*language))
                         : branding.QSWL_LoadBitmap(number));
  } catch (const BindingError&) {
    return {};
  }
}

QIcon BrandingDefaultIcon(const std::string& installDir) {
  try {
    CMBlancaDll branding(installDir.c_str());
    const QPixmap picture = draw(branding.QSWL_LoadIconDefault());
    // A null picture maps to a null icon.
    return picture.isNull() ? QIcon() : QIcon(picture);
  } catch (const BindingError&) {
    return {};
  }
}
