// The shell's pictures are drawn when first needed; what is drawn must be the same picture the
// resources describe, whichever way it is asked for.
#include "controls/ImageList.h"
#include "controls/ViewImageFromIL.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPixmap>

#include <thread>

namespace {

const QString kHelpNormal = QStringLiteral(":/shell/pictures/help_normal.svg");
const QString kHelpHover = QStringLiteral(":/shell/pictures/help_hover.svg");
const QString kMissing = QStringLiteral(":/shell/pictures/no_such_picture.svg");

QImage imageOf(const QPixmap& picture) {
  return picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(ShellPictures, ImageListGivesEachPictureAsDrawnFromItsResource) {
  const QSize size(37, 43);
  const TImageList list(size, {kHelpNormal, kHelpHover, kMissing});
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(imageOf(list.pixmap(1)), imageOf(RenderSvgPicture(kHelpHover, size)));
  EXPECT_EQ(imageOf(list.pixmap(0)), imageOf(RenderSvgPicture(kHelpNormal, size)));
  EXPECT_NE(imageOf(list.pixmap(0)), imageOf(list.pixmap(1)));
  // Asked again, the list hands out the picture it drew, not a new drawing.
  EXPECT_EQ(list.pixmap(1).cacheKey(), list.pixmap(1).cacheKey());
  EXPECT_TRUE(list.pixmap(2).isNull());
  EXPECT_TRUE(list.icon(2).isNull());
  EXPECT_TRUE(list.pixmap(-1).isNull());
  EXPECT_TRUE(list.pixmap(3).isNull());
  EXPECT_FALSE(list.icon(0).isNull());
}

TEST(ShellPictures, PictureIconDrawsItsResourceWhenAskedForAPixmap) {
  const QIcon icon = SvgPictureIcon(kHelpNormal, QSize(37, 43));
  EXPECT_FALSE(icon.isNull());
  EXPECT_EQ(imageOf(icon.pixmap(QSize(37, 43))), imageOf(RenderSvgPicture(kHelpNormal, QSize(37, 43))));
  EXPECT_EQ(icon.actualSize(QSize(64, 64)), QSize(37, 43));
  EXPECT_TRUE(SvgPictureIcon(kMissing, QSize(16, 16)).isNull());
}

TEST(ShellPictures, ViewShowsThePictureOfItsIndex) {
  const TImageList list(QSize(37, 43), {kHelpNormal, kHelpHover});
  TViewImageFromIL view;
  view.resize(37, 43);
  view.setImageList(&list);
  view.setImageIndex(1);
  const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage expected(37, 43, QImage::Format_ARGB32_Premultiplied);
  expected.fill(Qt::transparent);
  EXPECT_NE(shown, expected);
  EXPECT_EQ(shown.pixel(18, 21), imageOf(list.pixmap(1)).pixel(18, 21));
}

TEST(ShellPictures, PicturesPreparedOnAnotherThreadAreHandedOutOnceAndAlike) {
  const QSize size(37, 43);
  const QImage drawnHere = imageOf(RenderSvgPicture(kHelpHover, size));
  std::thread helper([&] { PrepareSvgPictures({{kHelpHover, size}, {kMissing, size}}); });
  helper.join();
  const QPixmap prepared = RenderSvgPicture(kHelpHover, size);
  EXPECT_EQ(imageOf(prepared), drawnHere);
  // The next request draws again: a prepared picture is given once, not kept.
  EXPECT_NE(RenderSvgPicture(kHelpHover, size).cacheKey(), prepared.cacheKey());
  // Another size is another picture.
  EXPECT_EQ(RenderSvgPicture(kHelpHover, QSize(16, 16)).size(), QSize(16, 16));
  EXPECT_TRUE(RenderSvgPicture(kMissing, size).isNull());
}

}  // namespace
