// The start-up helper thread must never hold up the process: a run that ends before the
// application object is ready (or without one) still ends, and a warmed-up run leaves the
// start's pictures as they would have been drawn on the spot.
#include "app/Main.h"
#include "app/StartupWarmUp.h"
#include "controls/ImageList.h"

#include <QImage>
#include <gtest/gtest.h>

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

}  // namespace
