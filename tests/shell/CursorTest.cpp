// The main window takes the product's cursors from the cursor library of its install folder
// and gives the framework's back when it goes.
#include "controls/ProductCursors.h"
#include "services/AlertWindows.h"
#include "shell/Main.h"
#include "temp_machine.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <QApplication>

#include <memory>

namespace {

class CursorTest : public TempMachineTest {
 protected:
  void SetUp() override {
    alerts::AnswerBoxes({IDYES});
    for (int id = 1; id <= 7; ++id) context.branding[id] = QStringLiteral("Brand%1").arg(id);
  }
  void TearDown() override {
    alerts::StopAnsweringBoxes();
    alerts::TakeAutoAnsweredBoxes();
  }
  ConsoleContext context;
};

TEST_F(CursorTest, LibraryCursorsLiveAsLongAsTheWindow) {
  context.installDir = productDir().string() + "/";
  auto window = std::make_unique<TFormMain>(context);
  EXPECT_TRUE(ProductCursors::current().fromLibrary());
  window.reset();
  EXPECT_FALSE(ProductCursors::current().fromLibrary());
}

TEST_F(CursorTest, WithoutTheLibraryTheFrameworkCursorsStay) {
  context.installDir = machine.scratch().string() + "/";
  auto window = std::make_unique<TFormMain>(context);
  EXPECT_FALSE(ProductCursors::current().fromLibrary());
  EXPECT_EQ(ProductCursors::current().hand().shape(), Qt::PointingHandCursor);
}

}  // namespace
