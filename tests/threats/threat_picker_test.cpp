// The threat picker through its real widgets, filled by the loader from a signature file.
#include "SignatureWriter.h"
#include "services/Translation.h"
#include "settings/FormSeleccionExclusionesAnalisis.h"
#include "threats_fixture.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Eight entries. Entry 2 repeats entry 1's name in lower case. The W32 entry has type 1, the type
// these tests never see offered.
class ThreatPickerTest : public ThreatsTest {
 protected:
  void SetUp() override {
    ThreatsTest::SetUp();
    writeEntries(
        "1\t7\tSpyware/Zorbal.A\tx\n"
        "2\t7\tspyware/zorbal.a\tx\n"
        "3\t6\tHackTool/Dremik.B\tx\n"
        "4\t5\tDialer/Kestro.C\tx\n"
        "5\t4\tJoke/Amplio.D\tx\n"
        "6\t1\tW32/Vermo.E\tx\n"
        "7\t7\tSpyware/Yaleo.F\tx\n"
        "8\t5\tdialer/minus.G\tx\n");
  }
  std::unique_ptr<TFormSeleccionExclusionesAnalisis> open(const QStringList& excluded = {}) {
    auto form = std::make_unique<TFormSeleccionExclusionesAnalisis>(nullptr, excluded, folder());
    // Finished fills are counted so waitFill can wait for a total. A second form opened in the
    // same test therefore waits for 2.
    form->OnFillEnded = [this] { ++fills; };
    form->show();
    return form;
  }
  bool waitFill(int count) {
    return QTest::qWaitFor([&] { return fills >= count; }, 20000);
  }
  static QStringList shown(const TFormSeleccionExclusionesAnalisis& form) {
    QStringList names;
    for (int i = 0; i < form.VSTExclusiones->topLevelItemCount(); ++i)
      names << form.VSTExclusiones->topLevelItem(i)->text(0);
    return names;
  }
  static void check(TFormSeleccionExclusionesAnalisis& form, int row, bool on) {
    form.VSTExclusiones->topLevelItem(row)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
  }

  int fills = 0;
};

TEST_F(ThreatPickerTest, OffersRiskWareOncePerNameWithoutExcludedInByteOrder) {
  // Dremik is excluded ignoring case, the lower-case Zorbal repeat is dropped, and the W32 entry
  // is absent. Byte order puts "dialer/minus.G" after every capitalised name. The type combo has 5
  // choices and starts at index 0.
  auto form = open({QStringLiteral("HACKTOOL/DREMIK.B")});
  ASSERT_TRUE(waitFill(1));
  EXPECT_EQ(form->WComboMalwareType->count(), 5);
  EXPECT_EQ(form->WComboMalwareType->currentIndex(), 0);
  EXPECT_EQ(shown(*form), (QStringList{QStringLiteral("Dialer/Kestro.C"), QStringLiteral("Joke/Amplio.D"),
                                       QStringLiteral("Spyware/Yaleo.F"), QStringLiteral("Spyware/Zorbal.A"),
                                       QStringLiteral("dialer/minus.G")}));
  EXPECT_EQ(form->VSTExclusiones->topLevelItem(0)->checkState(0), Qt::Unchecked);
}

// With nothing excluded, the rows are Dialer, HackTool, Joke, Spyware/Yaleo, Spyware/Zorbal and
// dialer/minus. Rows 3 and 4 left checked therefore return Yaleo and Zorbal, in row order. Aceptar
// is enabled while any row is checked.
TEST_F(ThreatPickerTest, AceptarFollowsTheCheckMarksAndReturnsTheCheckedThreats) {
  auto form = open();
  ASSERT_TRUE(waitFill(1));
  EXPECT_FALSE(form->ButtonAceptar->isEnabled());
  check(*form, 1, true);
  EXPECT_TRUE(form->ButtonAceptar->isEnabled());
  check(*form, 3, true);
  check(*form, 1, false);
  EXPECT_TRUE(form->ButtonAceptar->isEnabled());
  // Setting a row's text changes the item without touching its check mark, and Aceptar stays as it
  // was.
  form->VSTExclusiones->topLevelItem(3)->setText(0, form->VSTExclusiones->topLevelItem(3)->text(0));  // not a check
  EXPECT_TRUE(form->ButtonAceptar->isEnabled());
  check(*form, 4, true);
  form->ButtonAceptar->click();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  const std::vector<KnownThreat> checked = form->CheckedThreats();
  ASSERT_EQ(checked.size(), 2u);
  EXPECT_EQ(checked[0].name, QStringLiteral("Spyware/Yaleo.F"));
  EXPECT_EQ(checked[0].type, 7);
  EXPECT_EQ(checked[1].name, QStringLiteral("Spyware/Zorbal.A"));
  auto again = open();
  ASSERT_TRUE(waitFill(2));
  check(*again, 0, true);
  check(*again, 0, false);
  EXPECT_FALSE(again->ButtonAceptar->isEnabled());
  again->ButtonCancelar->click();
  EXPECT_EQ(again->result(), QDialog::Rejected);
  // After a finished fill and Cancelar, no fill is left running.
  EXPECT_FALSE(again->Filling());
}

TEST_F(ThreatPickerTest, ChangingTheTypeStopsTheFillAndRefills) {
  sigwrite::Options options;
  // 150000 entries keep the first fill running long enough for the type to change under it.
  options.count = 150000;
  ASSERT_TRUE(sigwrite::WriteSignatureFile(signatureFile(), options));
  auto form = open();
  ASSERT_TRUE(form->Filling());
  form->WComboMalwareType->setCurrentIndex(4);  // jokes, while the first fill runs
  ASSERT_TRUE(waitFill(1));
  EXPECT_EQ(fills, 1);  // the stopped fill delivers nothing, not even its end
  ASSERT_GT(form->VSTExclusiones->topLevelItemCount(), 1000);
  for (int i = 0; i < form->VSTExclusiones->topLevelItemCount(); ++i)
    ASSERT_EQ(form->VSTExclusiones->topLevelItem(i)->data(0, Qt::UserRole).toInt(), 4) << i;
  form->WComboMalwareType->setCurrentIndex(3);
  ASSERT_TRUE(waitFill(2));
  EXPECT_EQ(form->VSTExclusiones->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 5);
}

TEST_F(ThreatPickerTest, ALetterOrDigitJumpsToTheFirstNameStartingWithIt) {
  auto form = open();
  ASSERT_TRUE(waitFill(1));
  // Row 4, Spyware/Zorbal.A, is selected before typing.
  form->VSTExclusiones->topLevelItem(4)->setSelected(true);
  QTest::keyClick(form->VSTExclusiones, Qt::Key_D);
  // A lower-case "d" finds "Dialer/Kestro.C", so the match ignores case and takes the first such
  // row. Selection moves to that row alone.
  EXPECT_EQ(form->VSTExclusiones->currentItem()->text(0), QStringLiteral("Dialer/Kestro.C"));
  EXPECT_EQ(form->VSTExclusiones->selectedItems().size(), 1);
  QTest::keyClick(form->VSTExclusiones, Qt::Key_S, Qt::ShiftModifier);
  EXPECT_EQ(form->VSTExclusiones->currentItem()->text(0), QStringLiteral("Spyware/Yaleo.F"));
  // No name starts with a digit here, so the current row stays.
  QTest::keyClick(form->VSTExclusiones, Qt::Key_7);  // no name starts with it: nothing moves
  EXPECT_EQ(form->VSTExclusiones->currentItem()->text(0), QStringLiteral("Spyware/Yaleo.F"));
}

TEST_F(ThreatPickerTest, TextsPassThroughTranslation) {
  SetTranslationHook([](const QString& text) { return QStringLiteral("<") + text + QStringLiteral(">"); });
  TFormSeleccionExclusionesAnalisis form(nullptr, {}, folder());
  // The hook is removed right after construction, yet the texts stay wrapped, so they were
  // translated while the form was built.
  SetTranslationHook({});
  EXPECT_EQ(form.windowTitle(), QStringLiteral("<Exclusiones>"));
  EXPECT_EQ(form.WComboMalwareType->itemText(4), QStringLiteral("<Bromas (Jokes)>"));
  EXPECT_EQ(form.ButtonCancelar->text(), QStringLiteral("<Cancelar>"));
  EXPECT_GE(form.minimumWidth(), TFormSeleccionExclusionesAnalisis::kMinimumWidth);
  EXPECT_GE(form.minimumHeight(), TFormSeleccionExclusionesAnalisis::kMinimumHeight);
}

}  // namespace
