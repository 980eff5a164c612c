// Page 19 of the real main window: created by the page table on the window's own product.
#include "controls/OrnGauge.h"
#include "product/ConsoleProduct.h"
#include "services/AlertWindows.h"
#include "shell/Main.h"
#include "status/DiagnosisResultsStore.h"
#include "status/FrameEntrada.h"
#include "temp_machine.h"

#include <gtest/gtest.h>
#include <QLabel>

namespace {

class StatusPageWindowTest : public TempMachineTest {
 protected:
  void SetUp() override {
    // Any message box raised while the window is built or used is answered with OK, so the test
    // never blocks on one.
    alerts::AnswerBoxes({IDOK});
    context.language = 0;
    // The welcome label checked below is expected to carry this branding entry after its fixed
    // prefix.
    context.branding[5] = QStringLiteral("Orvan");
    window = std::make_unique<TFormMain>(context);
  }
  void TearDown() override {
    // The window is destroyed before box answering stops, so boxes raised during its destruction
    // are still answered.
    window.reset();
    alerts::TakeAutoAnsweredBoxes();
    alerts::StopAnsweringBoxes();
  }
  ConsoleContext context;
  std::unique_ptr<TFormMain> window;
};

TEST_F(StatusPageWindowTest, ShowsTheWindowsResultsAndRefreshesWhenADiagnosisEnds) {
  // ShowPage must succeed before PageFrame is asked for the same page; the cast then confirms the
  // page really is a TFrameEntrada.
  ASSERT_TRUE(window->ShowPage(19, 19));
  auto* page = qobject_cast<TFrameEntrada*>(window->PageFrame(19));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->OrnGaugeBarraNivel()->value(), 22) << "refreshed when created: no diagnosis has run";
  EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("LabelBienvenidoHome"))->text(), QStringLiteral("Estado de Orvan"));

  DiagnosisResults done;
  done.setU32(HCHK_RES_LEVEL, 100);
  done.setU32(HCHK_RES_RECOMMENDATION, 0);
  // The results are published to the window's own product store first, because the command that
  // follows only signals that a diagnosis ended and the page is expected to reread the store:
  // level 100 shows on the gauge and recommendation 0 gives the protected text.
  ASSERT_TRUE(window->Product().DiagnosisResults().publish(done));
  window->Product().HandleCommand(1001, 0);
  EXPECT_EQ(page->OrnGaugeBarraNivel()->value(), 100);
  EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("LabelEstado"))->text(),
            QString::fromUtf8("Equipo bien protegido"));
}

}  // namespace
