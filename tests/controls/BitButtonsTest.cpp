// The bitmap check box and radio button through the real widgets: mouse and keyboard toggle
// them, a disabled one ignores both, radios of one parent exclude one another, the picture
// follows the state, and a wrapped caption grows the control instead of being cut.
#include "controls/BitCheckBox.h"
#include "controls/BitmapRadioButton.h"
#include "controls/TextFit.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// Pixels of the picture area (left, 13 x the control's height) that are clearly green: the
// mark of a checked box or selected radio.
int greenPixels(QWidget& control) {
  const QImage image = control.grab().toImage();
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < 13; ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.green() > 100 && c.green() > c.red() + 40 && c.green() > c.blue() + 40) ++count;
    }
  return count;
}

class BitButtonsTest : public ::testing::Test {
 protected:
  BitButtonsTest() {
    parent.resize(400, 200);
    box = new TBitCheckBox(u("Mostrar el resultado siempre"), &parent);
    box->setGeometry(10, 10, 300, 17);
    parent.show();
  }

  QWidget parent;
  TBitCheckBox* box = nullptr;
};

TEST_F(BitButtonsTest, CheckBoxTogglesByClickAnywhereAndByKeyboard) {
  QSignalSpy clicks(box, &QAbstractButton::clicked);
  const QPoint points[] = {{6, 8}, {40, 8}, {box->sizeHint().width() - 2, 8}};
  bool expected = false;
  for (QPoint point : points) {
    QTest::mouseClick(box, Qt::LeftButton, {}, point);
    expected = !expected;
    EXPECT_EQ(box->isChecked(), expected) << point.x();
  }
  QTest::keyClick(box, Qt::Key_Space);
  EXPECT_EQ(box->isChecked(), !expected);
  EXPECT_EQ(clicks.size(), 4);

  // Set by the program, the box changes without a click.
  box->setChecked(!box->isChecked());
  EXPECT_EQ(clicks.size(), 4);
}

TEST_F(BitButtonsTest, DisabledBoxIgnoresMouseAndKeyboard) {
  box->setEnabled(false);
  QSignalSpy clicks(box, &QAbstractButton::clicked);
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 8));
  QTest::keyClick(box, Qt::Key_Space);
  EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(clicks.size(), 0);
}

TEST_F(BitButtonsTest, PictureFollowsTheState) {
  struct PictureCase {
    bool checked, enabled, down;
    const char* picture;
  };
  const PictureCase cases[] = {
      {false, true, false, ":/shell/pictures/check_off.svg"},
      {true, true, false, ":/shell/pictures/check_on.svg"},
      {false, true, true, ":/shell/pictures/check_off_hover.svg"},
      {true, true, true, ":/shell/pictures/check_on_hover.svg"},
      {false, false, false, ":/shell/pictures/check_off_disabled.svg"},
      {true, false, false, ":/shell/pictures/check_on_disabled.svg"},
  };
  for (const PictureCase& c : cases) {
    box->setChecked(c.checked);
    box->setEnabled(c.enabled);
    box->setDown(c.down);
    EXPECT_EQ(box->picture(), u(c.picture));
    box->setDown(false);
  }
  box->setEnabled(true);
  box->setChecked(false);
  EXPECT_EQ(greenPixels(*box), 0);
  box->setChecked(true);
  EXPECT_GT(greenPixels(*box), 4) << "the checked picture is painted";
}

TEST_F(BitButtonsTest, RadiosOfOneParentExcludeOneAnother) {
  QWidget group(&parent), other(&parent);
  TBitmapRadioButton* levels[3];
  const char* captions[3] = {"Nivel de Aviso", "Nivel de Alerta", "Nivel de Peligro"};
  for (int i = 0; i < 3; ++i) {
    levels[i] = new TBitmapRadioButton(u(captions[i]), &group);
    levels[i]->setGeometry(0, 20 * i, 200, 17);
  }
  auto* alone = new TBitmapRadioButton(u("Preguntarme la acción a realizar"), &other);
  alone->setGeometry(0, 0, 200, 17);
  group.show();
  other.show();
  levels[0]->setChecked(true);
  alone->setChecked(true);

  QSignalSpy clicks(levels[2], &QAbstractButton::clicked);
  QTest::mouseClick(levels[2], Qt::LeftButton, {}, QPoint(60, 8));
  EXPECT_FALSE(levels[0]->isChecked());
  EXPECT_FALSE(levels[1]->isChecked());
  EXPECT_TRUE(levels[2]->isChecked());
  EXPECT_TRUE(alone->isChecked()) << "another parent's radio is not touched";

  // A click on the selected radio is still a click, and it stays selected.
  QTest::mouseClick(levels[2], Qt::LeftButton, {}, QPoint(6, 8));
  EXPECT_TRUE(levels[2]->isChecked());
  EXPECT_EQ(clicks.size(), 2);
  EXPECT_EQ(levels[2]->picture(), u(":/shell/pictures/radio_on.svg"));
  EXPECT_GT(greenPixels(*levels[2]), 4);
  EXPECT_EQ(greenPixels(*levels[0]), 0);
}

TEST_F(BitButtonsTest, WrappedCaptionGrowsTheControl) {
  box->setText(u("Mostrar alerta en caso de virus de red o intentos de intrusión en tu PC"));
  box->resize(150, 17);
  FitHeightToText(box);
  EXPECT_LT(box->height(), 2 * box->fontMetrics().height()) << "without word wrap the control keeps one line";

  box->setWordWrap(true);
  const int grown = FitHeightToText(box);
  EXPECT_GT(grown, 0);
  EXPECT_GE(box->height(), 3 * box->fontMetrics().height());
  EXPECT_EQ(box->width(), 150);

  // The last line is painted, inside the grown height.
  const QImage image = box->grab().toImage();
  const int lastLineY = box->height() - box->fontMetrics().height() / 2 - 2;
  bool ink = false;
  for (int x = 20; x < image.width() && !ink; ++x)
    for (int y = lastLineY - 3; y <= lastLineY + 3 && !ink; ++y) ink = image.pixelColor(x, y).lightness() < 128;
  EXPECT_TRUE(ink);

  // Clicking the last line toggles the box too.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(40, lastLineY));
  EXPECT_TRUE(box->isChecked());
}

}  // namespace
