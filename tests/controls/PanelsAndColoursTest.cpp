// The rounded notice panel as painted, and the colours that change on displays of 256 colours
// or fewer.
#include "controls/DisplayColours.h"
#include "controls/OrnRoundCorners.h"
#include "temp_machine.h"

#include "platform/registry.h"
#include "platform/system.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QLabel>

namespace {

// The red page shows through wherever the notice leaves its rounded corner unpainted. The points
// are in page coordinates: (10,10) is the notice's top-left corner, (110,10) the middle of its top
// edge, (10,40) the middle of its left edge and (150,50) the inside.
TEST(OrnRoundCornersTest, PaintsRoundedBorderAndFillAndHoldsItsChildren) {
  QWidget page;
  page.resize(300, 100);
  page.setAutoFillBackground(true);
  QPalette red = page.palette();
  red.setColor(QPalette::Window, QColor(255, 0, 0));
  page.setPalette(red);
  auto* notice = new TOrnRoundCorners(&page);
  notice->setGeometry(10, 10, 200, 60);
  notice->setColours(QColor(0, 0, 128), QColor(255, 255, 255));
  auto* caption = new QLabel(QStringLiteral("Aviso"), notice);
  caption->move(8, 4);

  const QImage image = page.grab().toImage();
  EXPECT_EQ(image.pixelColor(10, 10), QColor(255, 0, 0)) << "the page shows through the corner";
  EXPECT_EQ(image.pixelColor(110, 10), QColor(0, 0, 128)) << "top border";
  EXPECT_EQ(image.pixelColor(10, 40), QColor(0, 0, 128)) << "left border";
  EXPECT_EQ(image.pixelColor(150, 50), QColor(255, 255, 255)) << "fill";
  EXPECT_EQ(caption->parentWidget(), notice);
  // The centre of the notice inset by 4 pixels on each side must lie in the contents area.
  EXPECT_TRUE(notice->contentsRect().contains(QRect(4, 4, 192, 52).center()));
  EXPECT_GE(notice->contentsMargins().left(), notice->radius() / 2);
}

// setColours writes the emulated DisplayColours DWORD on the test machine. An ASSERT failure there
// returns from the helper only, and the test goes on.
class DisplayColoursTest : public TempMachineTest {
 protected:
  void setColours(std::uint32_t colours) {
    platform::RegKey key;
    ASSERT_EQ(platform::RegKey::create(platform::RegRoot::LocalMachine, platform::kEmulationKey, key),
              platform::kSuccess);
    ASSERT_EQ(key.writeDword("DisplayColours", colours), platform::kSuccess);
  }
};

TEST_F(DisplayColoursTest, LowColourUpTo256Colours) {
  EXPECT_FALSE(lowColourDisplay()) << "no emulated value: true colour";
  // 256 is the inclusive limit of low colour, and 0 does not count as low colour.
  const std::pair<std::uint32_t, bool> cases[] = {{16, true}, {256, true}, {257, false}, {65536, false}, {0, false}};
  for (const auto& [colours, low] : cases) {
    setColours(colours);
    EXPECT_EQ(lowColourDisplay(), low) << colours;
  }
}

// The calls with true expect the pure colours the test name describes; FailureTitle with false is
// a darker red, and the other two roles differ between the two modes.
TEST_F(DisplayColoursTest, TitlesBlueNoticesNavyFailuresRedInLowColour) {
  EXPECT_EQ(TextColour(TextRole::PageTitle, true), QColor(0, 0, 255));
  EXPECT_EQ(TextColour(TextRole::NoticeCaption, true), QColor(0, 0, 128));
  EXPECT_EQ(TextColour(TextRole::FailureTitle, true), QColor(255, 0, 0));
  EXPECT_EQ(TextColour(TextRole::FailureTitle, false), QColor(0xAB, 0, 0));
  for (TextRole role : {TextRole::PageTitle, TextRole::NoticeCaption})
    EXPECT_NE(TextColour(role, false), TextColour(role, true));

  QLabel title;
  SetTextRole(&title, TextRole::PageTitle, true);
  EXPECT_EQ(title.palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

}  // namespace
