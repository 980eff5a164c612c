/*
 * Loads the product cursors from a folder. With the cursor library present, both cursors must be
 * 32 by 32 bitmaps whose hot spots and sample pixels match the drawing. A missing or damaged
 * library must leave the framework's pointing-hand and split cursors instead.
 */
#include "controls/ProductCursors.h"
#include "temp_machine.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(ProductCursors, ComeFromTheCursorLibrary) {
  ProductCursors cursors = ProductCursors::load(productDir());
  ASSERT_TRUE(cursors.fromLibrary());
  // Both must be bitmaps, not framework shapes, 32 by 32 with a clear bottom-left pixel.
  for (const QCursor* cursor : {&cursors.hand(), &cursors.horizontalResize()}) {
    EXPECT_EQ(cursor->shape(), Qt::BitmapCursor);
    QImage image = cursor->pixmap().toImage();
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(image.pixelColor(0, 31).alpha(), 0) << "corner should be clear";
  }
  // The hand points with its finger tip, the resize arrow acts at its centre.
  EXPECT_EQ(cursors.hand().hotSpot(), QPoint(7, 1));
  EXPECT_EQ(cursors.horizontalResize().hotSpot(), QPoint(15, 15));
  QImage hand = cursors.hand().pixmap().toImage();
  // The pixel at the hot spot is black and one four rows below is white, so the hot spot lies on
  // the drawn finger tip.
  EXPECT_EQ(hand.pixelColor(7, 1), QColor(Qt::black));
  EXPECT_EQ(hand.pixelColor(7, 5), QColor(Qt::white));

  // With ORVAN_SCREENSHOT_DIR set, both cursors are saved on a flat background, scaled four times,
  // for a person to look at.
  if (const char* shots = std::getenv("ORVAN_SCREENSHOT_DIR")) {
    QImage sheet(96, 48, QImage::Format_ARGB32);
    sheet.fill(QColor(0x80, 0xA0, 0xC0));
    QPainter painter(&sheet);
    painter.drawPixmap(8, 8, cursors.hand().pixmap());
    painter.drawPixmap(56, 8, cursors.horizontalResize().pixmap());
    painter.end();
    sheet.scaled(384, 192).save(QString::fromLocal8Bit(shots) + "/product_cursors.png");
  }
}

TEST_F(TempMachineTest, FallBackToTheFrameworkCursorsWithoutTheLibrary) {
  ProductCursors cursors = ProductCursors::load(machine.scratch());
  EXPECT_FALSE(cursors.fromLibrary());
  EXPECT_EQ(cursors.hand().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(cursors.horizontalResize().shape(), Qt::SplitHCursor);
}

TEST_F(TempMachineTest, ADamagedLibraryCountsAsMissing) {
  // A file under the library's name that cannot be loaded as a library.
  std::ofstream(machine.scratch() / "RESPACK.so") << "damaged";
  ProductCursors cursors = ProductCursors::load(machine.scratch());
  EXPECT_FALSE(cursors.fromLibrary());
  EXPECT_EQ(cursors.hand().shape(), Qt::PointingHandCursor);
}

}  // namespace

int main(int argc, char** argv) {
  // Test discovery runs this program outside ctest's environment.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Cursors and pixmaps need a QApplication, so it is built before any test runs.
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
