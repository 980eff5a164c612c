// A list of pictures addressed by index, as the product's image lists are. Pictures are SVG
// files of the shell's resources, drawn at the size the list was made for.
#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QSize>
#include <QStringList>

#include <QVector>
#include <cstddef>
#include <functional>
#include <optional>

class TImageList {
 public:
  TImageList(QSize size, const QStringList& resourcePaths);
  int count() const { return static_cast<int>(paths_.size()); }
  QSize size() const { return size_; }
  // Empty for an index outside the list.
  QIcon icon(int index) const;
  // A picture is drawn the first time it is asked for: a list's hover and pressed states, or
  // the states a page does not show yet, cost nothing at start.
  QPixmap pixmap(int index) const;

 private:
  QSize size_;
  QStringList paths_;
  mutable QVector<std::optional<QPixmap>> pictures_;  // empty until first asked for
};

// The resource paths of a table of picture names, for a TImageList.
template <std::size_t N>
QStringList PictureResources(const char* const (&names)[N]) {
  QStringList paths;
  for (const char* name : names) paths.append(QString::fromLatin1(name));
  return paths;
}

// One SVG picture of the resources drawn at a size; empty when it cannot be read. A picture
// prerendered when the program was built (controls/PrerenderedPictures) is taken from the
// resources, and one of the same resource and size prepared ahead is handed out (once), instead
// of drawing it again.
QPixmap RenderSvgPicture(const QString& resourcePath, QSize size);
// The drawing itself, on any thread: the SVG picture at size, or null when it cannot be read.
QImage DrawSvgPicture(const QString& resourcePath, QSize size);

// Draws pictures ahead, on any thread (the console draws its window's pictures on a helper
// thread while the main thread builds the window), for RenderSvgPicture to hand out: a picture
// asked for while the helper draws it is waited for, one it has not started is drawn by the
// caller and skipped by the helper. stopped, asked after each picture, ends the work early.
// Prerendered pictures are left out: there is nothing to draw.
void PrepareSvgPictures(const QList<QPair<QString, QSize>>& pictures, const std::function<bool()>& stopped = {});
// Announces pictures a later PrepareSvgPictures will draw: one taken before then is drawn by
// the caller and skipped by the helper, never drawn twice.
void QueueSvgPictures(const QList<QPair<QString, QSize>>& pictures);
// Forgets the prepared pictures nobody took.
void DiscardPreparedSvgPictures();

// An icon that draws its SVG picture only when the icon is first painted or asked for a
// pixmap (a menu's icons while the menu stays closed, the window icon offscreen).
QIcon SvgPictureIcon(const QString& resourcePath, QSize size);

// Registers the shell's pictures (":/shell/pictures/...") once per process.
void InitShellPictures();
