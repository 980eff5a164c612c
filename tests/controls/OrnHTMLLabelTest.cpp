// The HTML label through the real widget: a click on a link tells its address, text is never
// taken as Qt's own mark-up, the pointer is the hand over links, and the label grows to its text.
#include "controls/OrnHTMLLabel.h"
#include "controls/ProductCursors.h"
#include "controls/TextFit.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTest>

#include <optional>

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// A top-level label of 400x60 is shown for every test.
class OrnHTMLLabelTest : public ::testing::Test {
 protected:
  OrnHTMLLabelTest() {
    label.setGeometry(0, 0, 400, 60);
    label.show();
  }

  // The address told by a click at point, if any.
  std::optional<QString> clickAt(QPoint point) {
    QSignalSpy spy(&label, &TOrnHTMLLabel::linkClicked);
    QTest::mouseClick(&label, Qt::LeftButton, {}, point);
    // No signal gives nullopt, which keeps "no link under the point" apart from a link whose
    // address is the empty string.
    if (spy.isEmpty()) return std::nullopt;
    EXPECT_EQ(spy.size(), 1);
    // The first emitted signal's first argument is the address.
    return spy.first().first().toString();
  }

  // Clicks along the middle of the first line and returns the first address told.
  std::optional<QString> firstLinkOnFirstLine() {
    // Scans every third pixel of the first line from the left and stops at the first link hit, so
    // a link must start on that line.
    const int y = label.fontMetrics().height() / 2;
    for (int x = 1; x < label.width(); x += 3)
      if (auto address = clickAt(QPoint(x, y))) return address;
    return std::nullopt;
  }

  TOrnHTMLLabel label;
};

TEST_F(OrnHTMLLabelTest, ClickOnLinkTellsItsAddressInAnyCase) {
  struct LinkCase {
    const char* caption;
    const char* address;
  };
  // Tag and attribute case vary, and the quotes can be double or single. An anchor without href
  // and one with an empty href are both still links, and they report "".
  const LinkCase cases[] = {
      {"Pulsa <A HREF=\"http://upper.test/a?b=1&c=2\">aquí</A>.", "http://upper.test/a?b=1&c=2"},
      {"pulsa <a href=\"mailto:lower@x.test\">aquí</a>.", "mailto:lower@x.test"},
      {"<A href='mixed'>aquí</A>", "mixed"},
      {"También en <a>la web</a>.", ""},
      {"con <A HREF=\"\">la herramienta</A>", ""},
  };
  for (const LinkCase& c : cases) {
    label.setCaption(u(c.caption));
    const auto address = firstLinkOnFirstLine();
    ASSERT_TRUE(address.has_value()) << c.caption;
    EXPECT_EQ(*address, u(c.address)) << c.caption;
  }
}

TEST_F(OrnHTMLLabelTest, ClickOutsideLinksTellsNothing) {
  label.setCaption(u("Texto sin enlace <b>y negrita</b> de sobra para ocupar la línea"));
  EXPECT_FALSE(firstLinkOnFirstLine().has_value());
  // The link sits at the end of a long line, so x = 3 falls on plain text.
  label.setCaption(u("Texto largo antes del enlace, <A HREF=\"x\">aquí</A>"));
  EXPECT_FALSE(clickAt(QPoint(3, label.fontMetrics().height() / 2)).has_value());
}

TEST_F(OrnHTMLLabelTest, SecondLinkTellsItsOwnAddress) {
  label.setCaption(u("<a href=\"first\">uno</a><br><a href=\"second\">dos</a>"));
  const QFontMetrics metrics = label.fontMetrics();
  // The <br> puts the second link on the next line, one lineSpacing further down.
  EXPECT_EQ(clickAt(QPoint(3, metrics.height() / 2)), u("first"));
  EXPECT_EQ(clickAt(QPoint(3, metrics.lineSpacing() + metrics.height() / 2)), u("second"));
}

TEST_F(OrnHTMLLabelTest, TextIsNotTakenAsMarkUp) {
  label.setCaption(u("<img src=\"x\"> 1 < 2 & <i>no</i> <B>sí</B>"));
  // Only the B tag is read as mark-up here, and the other tags stay as literal text; caption()
  // returns the input exactly, while text(), the rich text given to Qt, must not carry them as
  // tags.
  EXPECT_EQ(label.plainText(), u("<img src=\"x\"> 1 < 2 & <i>no</i> sí"));
  EXPECT_EQ(label.caption(), u("<img src=\"x\"> 1 < 2 & <i>no</i> <B>sí</B>"));
  EXPECT_FALSE(label.text().contains(u("<img")));
  EXPECT_FALSE(label.text().contains(u("<i>")));
  EXPECT_TRUE(label.linkAddresses().isEmpty());
}

TEST_F(OrnHTMLLabelTest, PointerIsTheHandOverLinksOnly) {
  label.setCaption(u("<a href=\"x\">enlace largo al principio</a> y texto después, mucho texto"));
  const int y = label.fontMetrics().height() / 2;
  QTest::mouseMove(&label, QPoint(5, y));
  EXPECT_EQ(label.cursor().shape(), ProductCursors::current().hand().shape());
  // The bottom-right corner is below the single line of text.
  QTest::mouseMove(&label, QPoint(label.width() - 5, label.height() - 5));
  EXPECT_NE(label.cursor().shape(), ProductCursors::current().hand().shape());
}

TEST_F(OrnHTMLLabelTest, GrowsAndShrinksToItsTextAtItsWidth) {
  label.resize(125, 16);
  label.setCaption(
      u("Virus desconocidos bloqueados (ninguno) y un texto traducido bastante más largo que el "
        "original, con <A HREF=\"x\">un enlace</A>."));
  const int grown = FitHeightToText(&label);
  EXPECT_GT(grown, 0);
  EXPECT_GE(label.height(), 4 * label.fontMetrics().height());
  EXPECT_EQ(label.width(), 125);

  label.setCaption(u("Corto"));
  const int before = label.height();
  // Shrinking returns a negative change, equal to the new height minus the old one.
  const int shrunk = FitHeightToText(&label);
  EXPECT_EQ(shrunk, label.height() - before);
  EXPECT_LT(shrunk, 0);
  EXPECT_LT(label.height(), 2 * label.fontMetrics().height());

  // At another width the label takes that width and the height its text needs there.
  label.setCaption(u("Una línea que cabe entera a cuatrocientos píxeles y no a sesenta"));
  // The second argument sets the width, and the height is fitted to the text at that width.
  FitHeightToText(&label, 60);
  EXPECT_EQ(label.width(), 60);
  EXPECT_GE(label.height(), 3 * label.fontMetrics().height());
}

}  // namespace
