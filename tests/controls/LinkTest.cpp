// The link label through the real widget: its caption is plain text, a click on the caption
// (and only there) is a click, and a disabled link ignores the mouse.
#include "controls/Link.h"
#include "controls/ProductCursors.h"
#include "controls/TextFit.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTest>

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// Each test gets a fresh shown 300x100 parent owning a 250x18 link, so the link is deleted along
// with the parent.
class LinkTest : public ::testing::Test {
 protected:
  LinkTest() {
    parent.resize(300, 100);
    link = new TLink(u("Configurar protecciones"), &parent);
    link->setGeometry(10, 10, 250, 18);
    parent.show();
  }

  // onCaption is 4 pixels into the first text line. pastCaption is at the same height, 3 pixels
  // from the right edge, which the tests treat as beyond the end of the short caption.
  QPoint onCaption() const { return QPoint(4, link->fontMetrics().height() / 2); }
  QPoint pastCaption() const { return QPoint(link->width() - 3, link->fontMetrics().height() / 2); }

  // A fresh spy per call counts only the clicked signals from this one press and release.
  int clicksAt(QPoint point, Qt::MouseButton button = Qt::LeftButton) {
    QSignalSpy spy(link, &TLink::clicked);
    QTest::mouseClick(link, button, {}, point);
    return int(spy.size());
  }

  QWidget parent;
  TLink* link = nullptr;
};

TEST_F(LinkTest, CaptionIsPlainTextAndSetTextRecaptions) {
  EXPECT_EQ(link->text(), u("Configurar protecciones"));
  link->setText(u("Virus desconocidos bloqueados (<b>3</b>) & más"));
  EXPECT_EQ(link->text(), u("Virus desconocidos bloqueados (<b>3</b>) & más"));
  EXPECT_EQ(link->textFormat(), Qt::PlainText);
}

TEST_F(LinkTest, ClickOnTheCaptionOnly) {
  EXPECT_EQ(clicksAt(onCaption()), 1);
  EXPECT_EQ(clicksAt(pastCaption()), 0) << "the empty part of the label is no link";
  EXPECT_EQ(clicksAt(onCaption(), Qt::RightButton), 0);

  // Pressed on the caption, released away from it: no click.
  QSignalSpy spy(link, &TLink::clicked);
  // Press and release are sent separately so that the release lands off the caption.
  QTest::mousePress(link, Qt::LeftButton, {}, onCaption());
  QTest::mouseRelease(link, Qt::LeftButton, {}, pastCaption());
  EXPECT_EQ(spy.size(), 0);
}

TEST_F(LinkTest, DisabledLinkIgnoresClicks) {
  link->setEnabled(false);
  EXPECT_EQ(clicksAt(onCaption()), 0);
  EXPECT_NE(link->palette().color(QPalette::Disabled, QPalette::WindowText),
            link->palette().color(QPalette::Active, QPalette::WindowText));
  link->setEnabled(true);
  EXPECT_EQ(clicksAt(onCaption()), 1);
}

// Hover state, underline and cursor must all follow the pointer onto the caption and off it again.
TEST_F(LinkTest, HoverUnderlinesAndShowsTheHand) {
  QTest::mouseMove(link, onCaption());
  EXPECT_TRUE(link->hovered());
  EXPECT_TRUE(link->font().underline());
  EXPECT_EQ(link->cursor().shape(), ProductCursors::current().hand().shape());

  QTest::mouseMove(link, pastCaption());
  EXPECT_FALSE(link->hovered());
  EXPECT_FALSE(link->font().underline());

  // The pointer is moved back onto the caption first, so the link is hovered at the moment it is
  // disabled.
  QTest::mouseMove(link, onCaption());
  link->setEnabled(false);
  EXPECT_FALSE(link->hovered()) << "a link disabled under the mouse loses its hover look";
}

TEST_F(LinkTest, WrappedCaptionFitsItsHeight) {
  link->setWordWrap(true);
  link->setText(u("Virus desconocidos bloqueados (ninguno)"));
  link->resize(125, 16);
  // FitHeightToText returns the height change, so adding back the starting 16 gives the new
  // height. For example, growth of 18 with a line spacing of 17 gives (18+16)/17 = 2 lines.
  const int lines = (FitHeightToText(link) + 16) / link->fontMetrics().lineSpacing();
  EXPECT_GE(lines, 2);
  // Every line of the caption is a link.
  const QPoint lastLine(4, link->height() - link->fontMetrics().height() / 2 - 1);
  EXPECT_EQ(clicksAt(lastLine), 1);
}

}  // namespace
