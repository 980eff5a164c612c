/*
 * Reads and writes the raw picture format of the prerendered resources. Encode writes a three-word
 * header followed by the premultiplied rows. holds checks the header and the exact length against
 * the wanted size, and Decode turns valid bytes into an image. Has and Find look up the resource
 * named by ResourcePath and apply the same check, so a picture of another size, or a truncated
 * one, counts as absent.
 */
#include "controls/PrerenderedPictures.h"

#include <QResource>

#include <cstdint>
#include <cstring>

namespace prerendered_pictures {
namespace {

constexpr std::uint32_t kMagic = 0x3152504f;  // "OPR1" on a little-endian machine
constexpr qsizetype kHeaderSize = 3 * sizeof(std::uint32_t);

// Word index i starts at byte 4*i. memcpy reads the word whatever the alignment of the bytes.
std::uint32_t field(const QByteArray& bytes, int index) {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.constData() + index * sizeof value, sizeof value);
  return value;
}

bool holds(const QByteArray& bytes, QSize size) {
  if (size.isEmpty() || bytes.size() < kHeaderSize) return false;
  // Computed in qsizetype so that width times height does not overflow int. For example, 16x16
  // needs 12 + 1024 bytes.
  const qsizetype pixels = qsizetype(size.width()) * size.height() * 4;
  return field(bytes, 0) == kMagic && field(bytes, 1) == std::uint32_t(size.width()) &&
         field(bytes, 2) == std::uint32_t(size.height()) && bytes.size() == kHeaderSize + pixels;
}

QByteArray stored(const QString& resourcePath, QSize size) {
  const QResource resource(ResourcePath(resourcePath, size));
  // An uncompressed resource's bytes are read in place, not copied.
  return resource.isValid() ? resource.uncompressedData() : QByteArray();
}

}  // namespace

QString ResourcePath(const QString& resourcePath, QSize size) {
  QString path = resourcePath;
  // Drops a leading ':/', so ':/icons/a.png' at 32x32 becomes ':/prerendered/icons/a.png@32x32'.
  if (path.startsWith(QLatin1String(":/"))) path.remove(0, 2);
  return QStringLiteral(":/prerendered/%1@%2x%3").arg(path).arg(size.width()).arg(size.height());
}

QByteArray Encode(const QImage& picture) {
  // Converted first so that the stored rows match the format Decode declares.
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const std::uint32_t header[3] = {kMagic, std::uint32_t(image.width()), std::uint32_t(image.height())};
  QByteArray bytes(reinterpret_cast<const char*>(header), sizeof header);
  for (int y = 0; y < image.height(); ++y)
    bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype(image.width()) * 4);
  return bytes;
}

QImage Decode(const QByteArray& bytes, QSize size) {
  if (!holds(bytes, size)) return {};
  const auto* pixels = reinterpret_cast<const uchar*>(bytes.constData()) + kHeaderSize;
  // A QImage over outside data needs 32-bit aligned rows; otherwise the pixels are copied below.
  if (reinterpret_cast<std::uintptr_t>(pixels) % alignof(std::uint32_t) == 0) {
    // Read in place (a resource's bytes are not copied); the image keeps the bytes alive.
    auto* kept = new QByteArray(bytes);
    return QImage(
        pixels, size.width(), size.height(), qsizetype(size.width()) * 4, QImage::Format_ARGB32_Premultiplied,
        [](void* held) { delete static_cast<QByteArray*>(held); }, kept);
  }
  QImage picture(size, QImage::Format_ARGB32_Premultiplied);
  // A 32-bit image's rows have no padding; a null image (no memory) has no bytes.
  if (picture.sizeInBytes() != bytes.size() - kHeaderSize) return {};
  std::memcpy(picture.bits(), pixels, bytes.size() - kHeaderSize);
  return picture;
}

bool Has(const QString& resourcePath, QSize size) { return holds(stored(resourcePath, size), size); }

QImage Find(const QString& resourcePath, QSize size) { return Decode(stored(resourcePath, size), size); }

}  // namespace prerendered_pictures
