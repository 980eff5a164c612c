/*
 * Builds the product's cursors from a cursor library. load opens the library in the given folder,
 * asks its cursor function for the hand and resize pictures, copies each into a QCursor and frees
 * the library. A single static ProductCursors holds the cursors in use: install replaces it,
 * restoreFramework resets it to the framework defaults, and current reads it.
 */
#include "controls/ProductCursors.h"

#include "interfaces/ResPack.h"
#include "platform/library.h"

#include <QImage>
#include <QPixmap>

#include <optional>

namespace {

constexpr int kMaxCursorSide = 256;

// A deep copy of one cursor of the library, or nothing when it has none or a bad one.
std::optional<QCursor> copyCursor(ResPack_LoadCursor_Fn loadCursor, const char* name) {
  ResPackCursorImage image{};
  // A failed call or a missing pixel buffer yields nothing, so the default cursor stays.
  if (!loadCursor(name, &image) || !image.pixels) return std::nullopt;
  // Sizes outside 1..256 are refused before any pixel is read.
  if (image.width <= 0 || image.height <= 0 || image.width > kMaxCursorSide || image.height > kMaxCursorSide)
    return std::nullopt;
  QImage picture(image.width, image.height, QImage::Format_ARGB32);
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    // The library's pixels are row after row, width pixels to a row.
    for (int x = 0; x < image.width; ++x) row[x] = image.pixels[y * image.width + x];
  }
  // The hot spot is clamped into the picture. For example, a hot spot at 40 on a 32-wide cursor
  // becomes 31.
  const int hotX = qBound(0, static_cast<int>(image.hotSpotX), image.width - 1);
  const int hotY = qBound(0, static_cast<int>(image.hotSpotY), image.height - 1);
  return QCursor(QPixmap::fromImage(picture), hotX, hotY);
}

}  // namespace

namespace {
ProductCursors& currentCursors() {
  static ProductCursors cursors;
  return cursors;
}
}  // namespace

const ProductCursors& ProductCursors::current() { return currentCursors(); }
void ProductCursors::install(const ProductCursors& cursors) { currentCursors() = cursors; }
void ProductCursors::restoreFramework() { currentCursors() = ProductCursors(); }

ProductCursors ProductCursors::load(const std::filesystem::path& installFolder) {
  ProductCursors cursors;
  platform::ModuleHandle library =
      platform::loadLibrary((installFolder / "ResPack.dll").string(), platform::LoadFlags::AlteredSearchPath);
  // Without the library the defaults are returned, and fromLibrary stays false.
  if (!library) return cursors;
  auto loadCursor = platform::resolveAs<ResPack_LoadCursor_Fn>(library, RESPACK_LOAD_CURSOR);
  if (loadCursor) {
    std::optional<QCursor> hand = copyCursor(loadCursor, RESPACK_CURSOR_HAND);
    std::optional<QCursor> resize = copyCursor(loadCursor, RESPACK_CURSOR_HRESIZE);
    // Each cursor is taken on its own, so a missing cursor leaves only that one at its default.
    if (hand) cursors.hand_ = *hand;
    if (resize) cursors.horizontalResize_ = *resize;
    cursors.fromLibrary_ = hand || resize;
  }
  // Freed after copying: the pictures were copied pixel by pixel into Qt images, so nothing refers
  // to the library's memory.
  platform::freeLibrary(library);
  return cursors;
}

ProductCursors ProductCursors::loadFromProgramFolder() { return load(platform::programPath().parent_path()); }
