// Every page the page table builds shows only translated texts: with a translation that marks
// what it translates, no caption of a page may appear unmarked. A literal that never passes
// through Translate (nor a form's translation) fails here, whatever way it reached the widget.
#include "pages/PageFrame.h"
#include "services/AlertWindows.h"
#include "services/Translation.h"
#include "shell/Main.h"
#include "temp_machine.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTextDocument>

#include <memory>

namespace {

constexpr QChar kMark = QChar(0x2039);

QString plain(const QString& text) {
  if (!Qt::mightBeRichText(text)) return text;
  QTextDocument document;
  document.setHtml(text);
  return document.toPlainText();
}

class PageTextsTest : public TempMachineTest {
 protected:
  void SetUp() override {
    alerts::AnswerBoxes({IDOK});
    SetTranslationHook([](const QString& text) { return kMark + text + QChar(0x203A); });
    for (int id = 1; id <= 7; ++id) context.branding[id] = QStringLiteral("Brand%1").arg(id);
    window = std::make_unique<TFormMain>(context);
  }
  void TearDown() override {
    window.reset();
    SetTranslationHook({});
    alerts::TakeAutoAnsweredBoxes();
    alerts::StopAnsweringBoxes();
  }

  // A text a person reads that did not pass through the translation; texts without letters
  // (counts, dates) and branding texts need none.
  bool untranslated(const QString& shown) const {
    const QString text = plain(shown).trimmed();
    if (text.isEmpty() || text.contains(kMark)) return false;
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); })) return false;
    return std::find(context.branding.begin(), context.branding.end(), text) == context.branding.end();
  }

  std::vector<QString> untranslatedTexts(QWidget* frame) const {
    std::vector<QString> found;
    const auto check = [&](const QString& text, QObject* widget) {
      if (untranslated(text)) found.push_back(widget->objectName() + QStringLiteral(": ") + text);
    };
    for (QLabel* label : frame->findChildren<QLabel*>()) check(label->text(), label);
    for (QAbstractButton* button : frame->findChildren<QAbstractButton*>()) check(button->text(), button);
    for (QGroupBox* box : frame->findChildren<QGroupBox*>()) check(box->title(), box);
    for (QComboBox* combo : frame->findChildren<QComboBox*>())
      for (int i = 0; i < combo->count(); ++i) check(combo->itemText(i), combo);
    return found;
  }

  ConsoleContext context;
  std::unique_ptr<TFormMain> window;
};

TEST_F(PageTextsTest, EveryBuiltPageShowsOnlyTranslatedTexts) {
  int built = 0;
  for (const PageRow* row = PageTableBegin(); row != PageTableEnd(); ++row) {
    if (!row->create) continue;
    ASSERT_TRUE(window->ShowPage(row->page)) << row->page;
    QWidget* frame = window->PageFrame(row->page);
    ASSERT_NE(frame, nullptr) << row->page;
    ++built;
    for (const QString& text : untranslatedTexts(frame))
      ADD_FAILURE() << "page " << row->page << " (" << row->frameClass << ") shows untranslated " << text.toStdString();
  }
  EXPECT_GE(built, 2);
}

TEST_F(PageTextsTest, AnUntranslatedCaptionIsCaught) {
  auto* frame = new TPageFrame(window->Services(), nullptr);
  new QLabel(QStringLiteral("<b>Hola</b>"), frame);
  new QLabel(Translate("Estado"), frame);
  new QLabel(QStringLiteral("12/10/2026 10:00"), frame);
  const std::vector<QString> found = untranslatedTexts(frame);
  delete frame;
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0].contains(QStringLiteral("Hola"))) << found[0].toStdString();
}

TEST_F(PageTextsTest, DesignerFormTextsPassThroughTheTranslation) {
  TPageFrame frame(window->Services(), nullptr);  // a page installs the form translator
  EXPECT_EQ(QCoreApplication::translate("TFrameSample", "Estado"), kMark + QStringLiteral("Estado") + QChar(0x203A));
}

}  // namespace
