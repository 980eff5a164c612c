// Draws the pictures of the console's start (TFormMain::StartPictures) with the console's own
// drawing and writes each into a folder as the raw image the console reads from its resources
// (controls/PrerenderedPictures), with prerendered.qrc listing them. The build runs it and
// compiles that list into the console program, so that a start draws none of these pictures.
//
// orvan-prerender <folder>
#include "controls/ImageList.h"
#include "controls/PrerenderedPictures.h"
#include "shell/Main.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSet>

#include <cstdio>

namespace {

bool write(const QString& path, const QByteArray& bytes) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: orvan-prerender <folder>\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  const QString prefix = QStringLiteral(":/prerendered/");
  QByteArray list = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/prerendered\">\n";
  QSet<QString> written;
  for (const auto& [resource, size] : TFormMain::StartPictures()) {
    const QString name = prerendered_pictures::ResourcePath(resource, size).mid(prefix.size());
    if (written.contains(name)) continue;
    const QImage picture = DrawSvgPicture(resource, size);
    // Every start picture is drawable: one that is not is a fault of the build.
    if (picture.isNull() || !write(folder.filePath(name), prerendered_pictures::Encode(picture))) {
      std::fprintf(stderr, "orvan-prerender: cannot draw or write %s\n", qPrintable(name));
      return 1;
    }
    written.insert(name);
    list += "  <file>" + name.toUtf8() + "</file>\n";
  }
  list += "</qresource>\n</RCC>\n";
  if (!write(folder.filePath(QStringLiteral("prerendered.qrc")), list)) {
    std::fprintf(stderr, "orvan-prerender: cannot write the resource list\n");
    return 1;
  }
  return 0;
}
