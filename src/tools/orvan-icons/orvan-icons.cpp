// orvan-icons BRANDING_LIBRARY NAME OUT: writes the product icon of the branding library as
// OUT/hicolor/scalable/apps/NAME.svg and OUT/hicolor/<N>x<N>/apps/NAME.png for the sizes of the
// freedesktop icon theme, so the desktop menu shows the same picture as the console's window.
#include "interfaces/QSWLabel.h"
#include "platform/library.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// One PNG is written for each of these sizes, each into its own NxN folder.
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Prints the message with the tool's prefix and returns 1, so callers can write return fail(...).
int fail(const std::string& message) {
  std::fprintf(stderr, "orvan-icons: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return fail("usage: orvan-icons BRANDING_LIBRARY NAME OUT");
  // The absolute path is the one loaded and the one shown in every error message.
  const std::string library = fs::absolute(argv[1]).string();
  const std::string name = argv[2];
  const fs::path out = argv[3];

  platform::ModuleHandle branding = platform::loadLibrary(library, platform::LoadFlags::AlteredSearchPath);
  if (!branding) return fail("cannot load " + library);
  using LoadIcon = QSWL_HICON (*)();
  const auto loadIcon = platform::resolveAs<LoadIcon>(branding, "QSWL_LoadIconDefault");
  // A missing export and an icon that is missing or not SVG both end in the same error.
  const QSWL_IMAGE* icon = loadIcon ? loadIcon() : nullptr;
  if (!icon || !icon->data || std::strcmp(icon->format, "image/svg+xml") != 0)
    return fail(library + " has no product icon in SVG");
  const QByteArray svg(reinterpret_cast<const char*>(icon->data), static_cast<qsizetype>(icon->length));
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) return fail("the product icon is not a valid SVG document");

  std::error_code ec;
  const fs::path scalable = out / "hicolor" / "scalable" / "apps";
  // Errors from creating the folders are not checked here; a folder that cannot be made shows up
  // as the write failure just below.
  fs::create_directories(scalable, ec);
  std::ofstream file(scalable / (name + ".svg"), std::ios::binary | std::ios::trunc);
  file.write(svg.constData(), svg.size());
  if (!file.flush()) return fail("cannot write " + (scalable / (name + ".svg")).string());

  // Each size is drawn on a fresh, fully transparent square, with the whole SVG scaled to fill it;
  // size 48 goes to OUT/hicolor/48x48/apps/NAME.png.
  for (const int size : kSizes) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    // The painter is ended before saving, so the image holds the finished drawing.
    painter.end();
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const fs::path target = out / "hicolor" / folder / "apps" / (name + ".png");
    fs::create_directories(target.parent_path(), ec);
    if (!image.save(QString::fromStdString(target.string()), "PNG")) return fail("cannot write " + target.string());
  }
  platform::freeLibrary(branding);
  return 0;
}
