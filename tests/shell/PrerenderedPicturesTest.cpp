// The start pictures compiled into the console at build time must be exactly what the console
// draws from their SVG files at run time, and a damaged or mismatched stored picture must be
// drawn instead, never shown or trusted. This program links the console program's prerendered
// pictures and a few damaged entries of its own (prerendered/damaged.qrc) for help_hover.svg.
#include "controls/ImageList.h"
#include "controls/PrerenderedPictures.h"
#include "shell/Main.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPixmap>

namespace {

const QString kHelpHover = QStringLiteral(":/shell/pictures/help_hover.svg");

QImage imageOf(const QPixmap& picture) {
  return picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(PrerenderedPictures, EveryStartPictureIsThePictureDrawnFromItsSvg) {
  const QList<QPair<QString, QSize>> pictures = TFormMain::StartPictures();
  ASSERT_FALSE(pictures.isEmpty());
  for (const auto& [path, size] : pictures) {
    SCOPED_TRACE(path.toStdString());
    const QImage drawn = DrawSvgPicture(path, size);
    ASSERT_FALSE(drawn.isNull());
    EXPECT_TRUE(prerendered_pictures::Has(path, size));
    EXPECT_EQ(prerendered_pictures::Find(path, size), drawn);
    EXPECT_EQ(imageOf(RenderSvgPicture(path, size)), drawn);
  }
}

TEST(PrerenderedPictures, StoredBytesGiveThePictureOnlyWhenWholeAndOfTheAskedSize) {
  QImage picture(3, 2, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) picture.setPixel(x, y, qRgba(40 * x, 90 * y, 7, 255 - 30 * x));
  const QByteArray whole = prerendered_pictures::Encode(picture);
  const auto changed = [&](int index, char value) {
    QByteArray bytes = whole;
    bytes[index] = value;
    return bytes;
  };
  // Bytes one past an aligned address: the pixels cannot be read in place and are copied.
  const QByteArray padded = '\0' + whole;
  const QByteArray unaligned = QByteArray::fromRawData(padded.constData() + 1, whole.size());
  struct Case {
    const char* name;
    QByteArray bytes;
    QSize size;
    bool sound;
  };
  const Case cases[] = {
      {"whole", whole, QSize(3, 2), true},
      {"whole, not aligned", unaligned, QSize(3, 2), true},
      {"wider picture asked for", whole, QSize(4, 2), false},
      {"taller picture asked for", whole, QSize(3, 3), false},
      {"transposed size asked for", whole, QSize(2, 3), false},
      {"empty size asked for", whole, QSize(0, 0), false},
      {"other magic", changed(0, 'X'), QSize(3, 2), false},
      {"header says another width", changed(4, 2), QSize(3, 2), false},
      {"header says another height", changed(8, 3), QSize(3, 2), false},
      {"cut short", whole.chopped(1), QSize(3, 2), false},
      {"header only", whole.left(12), QSize(3, 2), false},
      {"shorter than a header", whole.left(7), QSize(3, 2), false},
      {"a byte too many", whole + '\0', QSize(3, 2), false},
      {"nothing", QByteArray(), QSize(3, 2), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage decoded = prerendered_pictures::Decode(c.bytes, c.size);
    if (c.sound)
      EXPECT_EQ(decoded, picture);
    else
      EXPECT_TRUE(decoded.isNull());
  }
}

TEST(PrerenderedPictures, ADamagedOrMismatchedEntryIsDrawnInstead) {
  // The sound entry is a red square, not the SVG's picture: it is what is shown.
  QImage red(20, 20, QImage::Format_ARGB32_Premultiplied);
  red.fill(Qt::red);
  EXPECT_TRUE(prerendered_pictures::Has(kHelpHover, QSize(20, 20)));
  EXPECT_EQ(imageOf(RenderSvgPicture(kHelpHover, QSize(20, 20))), red);
  // Stored for 21x21 but of 20x20, cut short, other magic; and none stored at all.
  for (const int side : {21, 22, 23, 24}) {
    SCOPED_TRACE(side);
    const QSize size(side, side);
    EXPECT_FALSE(prerendered_pictures::Has(kHelpHover, size));
    const QImage drawn = DrawSvgPicture(kHelpHover, size);
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(imageOf(RenderSvgPicture(kHelpHover, size)), drawn);
  }
}

}  // namespace
