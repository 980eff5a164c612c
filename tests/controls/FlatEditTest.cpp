// The flat edit and spin edit through the real widgets: password masking, the spin edit's
// bounds however the value is entered, and its arrow buttons where they are painted.
#include "controls/FlatEdit.h"
#include "controls/FlatSpinEdit.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

TEST(FlatEditTest, PasswordModeMasksEveryCharacterWithAStar) {
  TFlatEdit edit;
  edit.resize(120, 21);
  edit.show();
  edit.setPasswordMode(true);
  QTest::keyClicks(&edit, u("clave 1"));
  edit.insert(u("ñ"));
  EXPECT_EQ(edit.text(), u("clave 1ñ"));
  EXPECT_EQ(edit.displayText(), u("********"));

  // The secret cannot be copied out of the box.
  QApplication::clipboard()->setText(u("antes"));
  edit.selectAll();
  edit.copy();
  EXPECT_EQ(QApplication::clipboard()->text(), u("antes"));

  edit.setPasswordMode(false);
  EXPECT_EQ(edit.displayText(), u("clave 1ñ"));
  EXPECT_FALSE(edit.passwordMode());
}

TEST(FlatEditTest, BorderIsFlatAndGreyOnLowColourDisplays) {
  TFlatEdit edit;
  edit.resize(120, 21);
  const QColor usual = edit.grab().toImage().pixelColor(0, 10);
  EXPECT_EQ(usual, FlatBorder::Colour(edit, false));
  edit.setLowColour(true);
  EXPECT_EQ(edit.grab().toImage().pixelColor(0, 10), QColor(0x80, 0x80, 0x80));
}

class FlatSpinEditTest : public ::testing::Test {
 protected:
  FlatSpinEditTest() {
    spin.setRange(0, 65535);
    spin.resize(80, 21);
    spin.show();
  }
  void type(const char* text) {
    spin.selectAll();
    QTest::keyClicks(&spin, u(text));
    QTest::keyClick(&spin, Qt::Key_Return);
  }
  TFlatSpinEdit spin;
};

TEST_F(FlatSpinEditTest, ValueStaysWithinItsRange) {
  spin.setValue(70000);
  EXPECT_EQ(spin.value(), 65535);
  spin.setValue(-1);
  EXPECT_EQ(spin.value(), 0);

  type("8080");
  EXPECT_EQ(spin.value(), 8080);
  type("99999");
  EXPECT_LE(spin.value(), 65535);
  type("-5");
  EXPECT_GE(spin.value(), 0);

  spin.setValue(65535);
  QTest::keyClick(&spin, Qt::Key_Up);
  EXPECT_EQ(spin.value(), 65535);
  spin.setValue(0);
  QTest::keyClick(&spin, Qt::Key_Down);
  EXPECT_EQ(spin.value(), 0);
}

TEST_F(FlatSpinEditTest, ArrowButtonsStepWhereTheyArePainted) {
  spin.setValue(80);
  QTest::mouseClick(&spin, Qt::LeftButton, {}, QPoint(spin.width() - 5, 4));
  EXPECT_EQ(spin.value(), 81);
  QTest::mouseClick(&spin, Qt::LeftButton, {}, QPoint(spin.width() - 5, spin.height() - 4));
  QTest::mouseClick(&spin, Qt::LeftButton, {}, QPoint(spin.width() - 5, spin.height() - 4));
  EXPECT_EQ(spin.value(), 79);

  // The up button is painted in the button colour, not the edit field's white.
  const QColor button = spin.grab().toImage().pixelColor(spin.width() - 3, 3);
  EXPECT_NE(button, QColor(Qt::white));
}

}  // namespace
