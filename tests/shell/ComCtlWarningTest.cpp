// The warning dialog of an old common-controls library: its texts, the address cut at its
// slashes, the growth of the dialog with its text, and what its link and button do.
#include "services/AlertWindows.h"
#include "services/Translation.h"
#include "shell/ComCtlWarning.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// Width is measured in characters, so the table's widths count characters; "aaaa/bbbb/" measures
// 10.
int characters(const QString& text) { return static_cast<int>(text.size()); }

TEST(BreakAddressAtSlashes, CutsGreedilyAfterTheLastSlashThatFits) {
  struct Case {
    const char* address;
    int width;
    const char* shown;
  };
  // In the second case "aaaa/bbbb/" is exactly 10 wide and fits, so the break goes after the
  // second slash; in the third case only "aaaa/" (5) fits in 6, so every slash starts a new line.
  for (const Case& c : {
           Case{"http://a.com/b", 100, "http://a.com/b"},         // fits: unchanged
           Case{"aaaa/bbbb/cccc", 10, "aaaa/bbbb/ cccc"},         // the last slash that fits
           Case{"aaaa/bbbb/cccc/dd", 6, "aaaa/ bbbb/ cccc/ dd"},  // several lines
           Case{"aaaaaaaa/bb", 5, "aaaaaaaa/ bb"},                // no slash fits: the first one
           Case{"aaaaaaaaaa", 5, "aaaaaaaaaa"},                   // no slash: unchanged
           Case{"aaaaaa/", 5, "aaaaaa/"},                         // a final slash breaks nothing
       }) {
    EXPECT_EQ(BreakAddressAtSlashes(QString::fromLatin1(c.address), c.width, characters), QString::fromLatin1(c.shown))
        << c.address << " in " << c.width;
  }
}

class ComCtlWarningTest : public ::testing::Test {
 protected:
  // Auto-answers are switched off after each test so that answers queued by the auto-answer test
  // cannot reach a later dialog.
  void TearDown() override { alerts::StopAnsweringBoxes(); }

  ConsoleContext context;
  QStringList opened;
  // Links are recorded instead of opened, so a test can check both which address was used and how
  // many times.
  std::function<void(const QString&)> openLink = [this](const QString& address) { opened << address; };
};

TEST_F(ComCtlWarningTest, ShowsItsTextsAndTheAddressCutToTheLabelsWidth) {
  TFormComCtlWarning dialog(context, openLink);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Advertencia"));
  EXPECT_NE(dialog.findChild<QLabel*>(QStringLiteral("LabelTitulo")), nullptr);
  EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("LabelTitulo"))->text(),
            QStringLiteral("Librería no actualizada"));
  EXPECT_TRUE(
      dialog.TextLabel()->text().startsWith(QStringLiteral("La versión de la libreria ComCtl32 no es la adecuada")));
  EXPECT_EQ(dialog.ContinueButton()->text(), QStringLiteral("Continuar"));
  // The address holds no spaces, so each space in the broken text is a break inserted by
  // BreakAddressAtSlashes; the join check below depends on this.
  EXPECT_FALSE(dialog.Address().contains(QLatin1Char(' ')));

  // Every line of the shown address fits the label, and joined again they are the address.
  const QFontMetrics metrics(dialog.LinkLabel()->font());
  QString plain = dialog.LinkLabel()->text();
  // Tags are stripped so that the label's plain text can be compared with the HTML-escaped broken
  // address.
  plain.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  // The breaking is computed again with the label's font and width in pixels, the same values the
  // label was laid out with.
  const QString shown = BreakAddressAtSlashes(dialog.Address(), dialog.LinkLabel()->width(),
                                              [&metrics](const QString& t) { return metrics.horizontalAdvance(t); });
  EXPECT_EQ(plain, shown.toHtmlEscaped());
  EXPECT_EQ(QString(shown).remove(QLatin1Char(' ')), dialog.Address());
  for (const QString& line : shown.split(QLatin1Char(' '))) {
    const qsizetype slash = line.indexOf(QLatin1Char('/'));
    // A line with no slash, or with a slash only at its end, is skipped, because when no slash
    // fits the cut falls after the first slash and that line may be wider than the label.
    if (slash >= 0 && slash + 1 < line.size()) {
      EXPECT_LE(metrics.horizontalAdvance(line.left(slash + 1)), dialog.LinkLabel()->width());
    }
  }
}

TEST_F(ComCtlWarningTest, ALongerTextMovesTheControlsBelowAndGrowsTheDialogByTheSameAmount) {
  TFormComCtlWarning dialog(context, openLink);
  // The dialog is shown and events are processed so that the geometry is laid out before the
  // starting positions are read.
  dialog.show();
  QCoreApplication::processEvents();
  const int labelHeight = dialog.TextLabel()->height();
  const int linkTop = dialog.LinkLabel()->y();
  const int buttonTop = dialog.ContinueButton()->y();
  const int dialogHeight = dialog.height();

  // Doubling the text makes the word-wrapped label take more lines, so it grows taller.
  dialog.TextLabel()->setText(dialog.TextLabel()->text() + QStringLiteral(" ") + dialog.TextLabel()->text());
  // The layout is activated at once, so the new positions can be read without waiting for a later
  // layout pass.
  dialog.layout()->activate();
  QCoreApplication::processEvents();
  const int grown = dialog.TextLabel()->height() - labelHeight;
  EXPECT_GT(grown, 0);
  EXPECT_EQ(dialog.LinkLabel()->y() - linkTop, grown);
  EXPECT_EQ(dialog.ContinueButton()->y() - buttonTop, grown);
  EXPECT_EQ(dialog.height() - dialogHeight, grown);
}

TEST_F(ComCtlWarningTest, ContinuarClosesWithoutOpeningAnything) {
  TFormComCtlWarning dialog(context, openLink);
  dialog.show();
  QTest::mouseClick(dialog.ContinueButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ComCtlWarningTest, TheLinkOpensTheWholeAddressAndCloses) {
  TFormComCtlWarning dialog(context, openLink);
  dialog.show();
  // The link is activated with "#", and the dialog still opens its whole address, which shows that
  // it ignores the link target it receives.
  emit dialog.LinkLabel()->linkActivated(QStringLiteral("#"));
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(opened, QStringList{dialog.Address()});
}

TEST_F(ComCtlWarningTest, AutoAnswerPressesContinuarOrTheLink) {
  // With an answer queued, Run() returns without showing anything, and IDOK acts as a press of
  // Continuar; the inner block destroys this dialog before the next answer is queued.
  alerts::AnswerBoxes({IDOK});
  {
    TFormComCtlWarning dialog(context, openLink);
    dialog.Run();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(opened.isEmpty());
  }
  // BSFORMS_IDLINK acts as a press of the link, so the whole address is opened once.
  alerts::AnswerBoxes({BSFORMS_IDLINK});
  TFormComCtlWarning dialog(context, openLink);
  dialog.Run();
  EXPECT_EQ(opened, QStringList{dialog.Address()});
}

TEST_F(ComCtlWarningTest, TextsPassThroughTranslation) {
  // The hook is cleared straight after construction, yet the texts stay bracketed, so they are
  // translated when the dialog is built; the address goes through translation too.
  SetTranslationHook([](const QString& text) { return QStringLiteral("[") + text + QStringLiteral("]"); });
  TFormComCtlWarning dialog(context, openLink);
  SetTranslationHook({});
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("[Advertencia]"));
  EXPECT_EQ(dialog.ContinueButton()->text(), QStringLiteral("[Continuar]"));
  EXPECT_TRUE(dialog.Address().startsWith(QLatin1Char('[')));
}

}  // namespace
