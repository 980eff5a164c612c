// The start-up helper thread must never hold up the process: a run that ends before the
// application object is ready (or without one) still ends, and a warmed-up run leaves the
// start's pictures as they would have been drawn on the spot.
#include "controls/ImageList.h"
#include "interfaces/QSWLabel.h"
#include "services/BrandingImages.h"
#include "shell/Main.h"
#include "shell/StartupWarmUp.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <QImage>

#include <algorithm>
#include <thread>

namespace {

TEST(StartupWarmUp, EndsWhenWaitedForWithoutTheApplicationBeingReady) {
  StartupWarmUp warmUp(TFormMain::StartPictures());
  warmUp.Wait();
  warmUp.Wait();
}

TEST(StartupWarmUp, StoppedByARunWithoutAWindowItEnds) {
  StartupWarmUp warmUp(TFormMain::StartPictures());
  warmUp.ApplicationReady();
  warmUp.Stop();
  warmUp.Wait();
  DiscardPreparedSvgPictures();
}

TEST(StartupWarmUp, PreparedStartPicturesMatchPicturesDrawnOnTheSpot) {
  const QList<QPair<QString, QSize>> pictures = TFormMain::StartPictures();
  ASSERT_FALSE(pictures.isEmpty());
  StartupWarmUp warmUp(pictures);
  warmUp.ApplicationReady();
  warmUp.Wait();
  for (const auto& [path, size] : pictures) {
    const QImage prepared = RenderSvgPicture(path, size).toImage();
    ASSERT_FALSE(prepared.isNull()) << path.toStdString();
    EXPECT_EQ(prepared, RenderSvgPicture(path, size).toImage()) << path.toStdString();
  }
}

// The window takes its pictures while the helper still draws them: each caller gets the same
// picture as drawn on the spot, whether the helper had it ready, was drawing it or had not
// started it, in either order, and pictures discarded meanwhile are simply drawn again.
TEST(StartupWarmUp, PicturesTakenWhileTheHelperDrawsAreTheRightOnes) {
  const QList<QPair<QString, QSize>> pictures = TFormMain::StartPictures();
  ASSERT_GE(pictures.size(), 3);
  QList<QImage> expected;
  for (const auto& [path, size] : pictures) expected.append(RenderSvgPicture(path, size).toImage());

  for (const bool reversed : {false, true}) {
    for (const bool discardHalfway : {false, true}) {
      SCOPED_TRACE(testing::Message() << "reversed " << reversed << ", discard " << discardHalfway);
      std::thread helper([&] { PrepareSvgPictures(pictures); });
      QList<int> order;
      for (int i = 0; i < pictures.size(); ++i) order.append(i);
      if (reversed) std::reverse(order.begin(), order.end());
      for (int step = 0; step < order.size(); ++step) {
        if (discardHalfway && step == order.size() / 2) DiscardPreparedSvgPictures();
        const int i = order[step];
        EXPECT_EQ(RenderSvgPicture(pictures[i].first, pictures[i].second).toImage(), expected[i])
            << pictures[i].first.toStdString();
      }
      helper.join();
      DiscardPreparedSvgPictures();
    }
  }
}

TEST(StartupWarmUp, AStoppedHelperLeavesTheRestToBeDrawnWhereNeeded) {
  const QList<QPair<QString, QSize>> pictures = TFormMain::StartPictures();
  ASSERT_GE(pictures.size(), 2);
  PrepareSvgPictures(pictures, [] { return true; });
  for (const auto& [path, size] : pictures) EXPECT_FALSE(RenderSvgPicture(path, size).isNull()) << path.toStdString();
  DiscardPreparedSvgPictures();
}

// The branding library's logo and icon, drawn by the helper once the install folder and
// language are known, are the pictures the window would draw itself.
TEST(StartupWarmUp, BrandingPicturesDrawnAheadMatchThoseDrawnOnTheSpot) {
  const std::string folder = productDir().string() + "/";
  const QImage logo = BrandingBitmap(folder, QSWL_BITMAP_LOGO, 0).toImage();
  const QImage icon = BrandingDefaultIcon(folder).pixmap(64, 64).toImage();
  const QImage protections = BrandingBitmap(folder, QSWL_BITMAP_PROTECTIONS).toImage();
  ASSERT_FALSE(logo.isNull());
  ASSERT_FALSE(protections.isNull());
  {
    StartupWarmUp warmUp(TFormMain::StartPictures());
    warmUp.BrandingKnown(folder, 0);
    warmUp.ApplicationReady();
    warmUp.Wait();
  }
  EXPECT_EQ(BrandingBitmap(folder, QSWL_BITMAP_LOGO, 0).toImage(), logo);
  EXPECT_EQ(BrandingDefaultIcon(folder).pixmap(64, 64).toImage(), icon);
  EXPECT_EQ(BrandingBitmap(folder, QSWL_BITMAP_PROTECTIONS).toImage(), protections);
  DiscardPreparedSvgPictures();
}

}  // namespace
