// A list of pictures addressed by index, as the product's image lists are. Pictures are SVG
// files of the shell's resources, drawn at the size the list was made for.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QStringList>
#include <QVector>

class TImageList {
 public:
  TImageList(QSize size, const QStringList& resourcePaths);
  int count() const { return static_cast<int>(pictures_.size()); }
  QSize size() const { return size_; }
  // Empty for an index outside the list.
  QIcon icon(int index) const;
  QPixmap pixmap(int index) const;

 private:
  QSize size_;
  QVector<QPixmap> pictures_;
};

// One SVG picture of the resources drawn at a size; empty when it cannot be read.
QPixmap RenderSvgPicture(const QString& resourcePath, QSize size);

// Registers the shell's pictures (":/shell/pictures/...") once per process.
void InitShellPictures();
