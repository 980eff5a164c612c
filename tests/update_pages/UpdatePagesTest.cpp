// Pages 1, 9, 10 and 11: what they show for the statuses of a run and what their links and
// buttons ask for.
#include "controls/Link.h"
#include "controls/OrnHTMLLabel.h"
#include "pages/MemoryPageServices.h"
#include "updates/FrameAlreadyUpdated.h"
#include "updates/FrameUpdate.h"
#include "updates/FrameUpdateError.h"
#include "updates/FrameUpdateOk.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each test sets `outcome` and the failure fields, then builds a page whose product callbacks read
// them. Every request the page makes lands in services.calls, and takeCalls drains it.
class UpdatePagesTest : public ::testing::Test {
 protected:
  // The product's answers are lambdas capturing `this`, so a test can change `outcome` or
  // `failureKind` after construction and the next page built or refilled sees the new values.
  UpdatePagesTest() {
    // The titles the tests check, such as "Actualización de Orvan Antivirus 2006", are built from
    // these branding entries.
    services.context.branding = {QString(), "", "", "", "Orvan", "Orvan Antivirus", "Orvan Antivirus 2006", ""};
    // Runs and opened addresses are recorded by the product; its answers come from here.
    RecordingProduct& product = services.product;
    product.lastUpdateOutcome = [this] { return outcome; };
    // Records each query so a test can tell whether the page asked at all. The fixed answer (12
    // new, 3456 in total, date "2026-12-01") is what the rows are compared against.
    product.signatureData = [this] {
      record("signature data");
      return UpdateEngine::SignatureFigures{12, 3456, "2026-12-01"};
    };
    product.programVersion = [] { return std::string("2.1.0"); };
    product.helpVersion = [] { return std::string("7"); };
    // Records the code it is asked about as "failure text <code>" and fills both out parameters
    // from the fixture's fields. It returns failureKind, which decides whether the error page
    // shows its address row.
    product.updateFailureText = [this](std::int32_t code, std::string& message, std::string& address) {
      record("failure text " + std::to_string(code));
      message = failureMessage;
      address = failureAddress;
      return failureKind;
    };
  }
  // Uses the same list the page's own requests go to, so product queries and navigation appear in
  // the order they happened.
  void record(const std::string& call) { services.calls.push_back(call); }

  template <typename Page>
  Page* build() {
    // The raw pointer stays valid until the next build resets `frame`, which destroys the previous
    // page.
    auto* page = new Page(services, nullptr);
    frame.reset(page);
    return page;
  }
  // A missing child adds a test failure and returns null to the caller.
  template <typename Widget = QLabel>
  Widget* control(const char* name) const {
    auto* found = frame->findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void click(const char* name) { control<QPushButton>(name)->click(); }
  // The value shown on a row, or "hidden".
  std::string row(const char* name) const {
    // A row is a caption label named `name` and a value label named `name` followed by "Valor";
    // only the value label is read.
    QLabel* value = control(QString(QLatin1String(name) + "Valor").toLatin1().constData());
    // isVisibleTo(frame) judges visibility relative to the page, so it works even though the page
    // is never shown on screen.
    return value->isVisibleTo(frame.get()) ? value->text().toStdString() : "hidden";
  }

  MemoryPageServices services;
  UpdateEngine::RunOutcome outcome;
  std::string failureMessage = "No se ha podido conectar con el servidor.";
  std::string failureAddress;
  // The failure-text callback returns this value; kind 2 makes the address row visible.
  std::int32_t failureKind = 0;
  std::unique_ptr<TPageFrame> frame;
};

TEST_F(UpdatePagesTest, TheUpdatePageRunsAnUpdateOpensTheSettingsAndGoesBack) {
  build<TFrameUpdate>();
  EXPECT_EQ(control("LabelTituloUpdate")->text(), "Actualización de Orvan Antivirus 2006");
  EXPECT_TRUE(control("LabelUpdateParrafo1")->text().startsWith("Orvan es capaz"));
  EXPECT_EQ(control<TLink>("LinkActualizarAhora")->text(), "Actualiza Orvan Antivirus, ¡Ahora!");
  EXPECT_FALSE(control<QWidget>("PanelUpdateAviso")->isVisibleTo(frame.get()));
  emit control<TLink>("LinkActualizarAhora")->clicked();
  emit control<TLink>("LinkConfigActualizaciones")->clicked();
  click("ButtonListaVirusAtras");
  // The run request comes first. The settings link produces two calls, "admin" then "page 28", and
  // back produces "page 66".
  EXPECT_EQ(services.takeCalls(), (std::vector<std::string>{"RunUpdate -1", "admin", "page 28", "page 66"}));
}

TEST_F(UpdatePagesTest, AlreadyUpdatedShowsTheSignatureFileOrNothingOfItInTheEditionWithoutOne) {
  build<TFrameAlreadyUpdated>();
  EXPECT_EQ(control("LabelResultado")->text(),
            "No es necesario actualizar Orvan Antivirus puesto que ya estaba actualizado.");
  // Row values come from the signatureData callback, which the page queries once; that query is
  // recorded before the back button's "page 1".
  EXPECT_EQ(row("LabelFecha"), "2026-12-01");
  EXPECT_EQ(row("LabelTotal"), "3456");
  click("WButtonVolver");
  EXPECT_EQ(services.takeCalls(), (std::vector<std::string>{"signature data", "page 1"}));

  // Product id 5 switches the page to the other edition's name and hides the signature section.
  // The empty call list shows that signatureData is not queried at all then.
  services.context.productId = 5;
  build<TFrameAlreadyUpdated>();
  EXPECT_EQ(control("LabelResultado")->text(),
            "No es necesario actualizar Vigilor Personal 2005 puesto que ya estaba actualizado.");
  EXPECT_FALSE(control("LabelSubTituloDatosOrvSig")->isVisibleTo(frame.get()));
  EXPECT_EQ(row("LabelFecha"), "hidden");
  EXPECT_EQ(row("LabelTotal"), "hidden");
  EXPECT_TRUE(services.takeCalls().empty());
}

// One table row: the six statuses given to the run outcome, the news address, the expected value
// of each of the four rows, and the expected start of the notice.
struct DoneCase {
  const char* name;
  UpdateStatuses statuses;
  std::string news;
  std::vector<std::string> rows;  // new identifiers, total, program, help
  const char* notice;             // start of the notice, or nullptr when hidden
};

TEST_F(UpdatePagesTest, UpdateDoneShowsTheRowsAndNoticeOfWhatChanged) {
  const DoneCase cases[] = {
      {"signatures only", {0, 12, 13, 14, 14, 14}, "", {"12", "3456", "hidden", "hidden"}, "Dado que la capacidad"},
      {"help too (31)", {11, 12, 31, 14, 14, 14}, "", {"hidden", "hidden", "hidden", "7"}, nullptr},
      {"program needs a restart",
       {11, 21, 13, 14, 14, 14},
       "",
       {"hidden", "hidden", "2.1.0", "hidden"},
       "Se ha actualizado tu antivirus"},
      {"program with news",
       {0, 0, 0, 14, 14, 14},
       "https://news.example/2.1",
       {"12", "3456", "2.1.0", "7"},
       "Si deseas información"},
      {"news without a new program",
       {0, 12, 13, 14, 14, 14},
       "https://news.example/2.1",
       {"12", "3456", "hidden", "hidden"},
       "Dado que"},
  };
  // Kept across cases: the y of the first row shown in the first case is where every later case's
  // first shown row must sit.
  int firstRowY = -1;
  for (const DoneCase& c : cases) {
    SCOPED_TRACE(c.name);
    outcome.statuses = c.statuses;
    outcome.newsAddress = c.news;
    build<TFrameUpdateOk>();
    const char* rows[] = {"LabelNuevosIdentificadores", "LabelTotalIdentificadores", "LabelVersionAntivirus",
                          "LabelVersionAyuda"};
    std::vector<std::string> shown;
    int lastY = -1;
    for (const char* name : rows) {
      shown.push_back(row(name));
      // The rows shown follow one another from the first row's place, in order.
      if (shown.back() == "hidden") continue;
      const int y = control(name)->y();
      // The first one shown takes the first row's place, the others follow it.
      const int expected = lastY != -1 ? lastY + 18 : firstRowY != -1 ? firstRowY : y;
      EXPECT_EQ(y, expected) << name;
      if (firstRowY == -1) firstRowY = y;
      lastY = y;
    }
    EXPECT_EQ(shown, c.rows);
    auto* notice = control<TOrnHTMLLabel>("OrnHTMLLabelAviso");
    EXPECT_EQ(control<QWidget>("PanelAviso")->isVisibleTo(frame.get()), c.notice != nullptr);
    if (c.notice) {
      EXPECT_TRUE(notice->plainText().startsWith(QString::fromUtf8(c.notice))) << notice->plainText().toStdString();
    }
    // Drains calls such as "signature data" so they don't leak into the next case's list.
    services.takeCalls();
  }
}

TEST_F(UpdatePagesTest, TheNewsLinkOpensTheNewsAddressAndAcceptGoesToTheAreaPage) {
  outcome.statuses = {11, 21, 13, 14, 14, 14};
  outcome.newsAddress = "https://news.example/2.1";
  build<TFrameUpdateOk>();
  // Drops the calls made while building, so only the two clicks are compared below.
  services.takeCalls();
  // Accept goes to the area page kept by navigation; Tools makes the expected target "page 66".
  services.Navigation().Pages().SetAreaPage(Page::Tools);
  // The notice's link fires with an empty address, yet the page opens the run's news address, as
  // the expected call shows.
  emit control<TOrnHTMLLabel>("OrnHTMLLabelAviso")->linkClicked(QString());
  click("WButtonAceptar");
  EXPECT_EQ(services.takeCalls(),
            (std::vector<std::string>{"OpenMailOrWebAddress https://news.example/2.1", "page 66"}));
}

TEST_F(UpdatePagesTest, UpdateDoneInTheEditionWithoutASignatureFile) {
  // With only signatures changed in this edition, the whole update-data section and the notice are
  // hidden.
  services.context.productId = 5;
  outcome.statuses = {0, 12, 13, 14, 14, 14};
  build<TFrameUpdateOk>();
  EXPECT_FALSE(control("LabelDatosActualizacion")->isVisibleTo(frame.get()));
  EXPECT_FALSE(control<QWidget>("PanelAviso")->isVisibleTo(frame.get()));
  for (const char* name : {"LabelNuevosIdentificadores", "LabelVersionAntivirus"}) EXPECT_EQ(row(name), "hidden");

  // Statuses that show the program row: this edition rewords the caption, and the restart notice
  // is checked in full.
  outcome.statuses = {11, 21, 13, 14, 14, 14};
  build<TFrameUpdateOk>();
  EXPECT_EQ(control("LabelVersionAntivirus")->text(), "Nueva versión del producto:");
  EXPECT_EQ(row("LabelVersionAntivirus"), "2.1.0");
  EXPECT_EQ(control<TOrnHTMLLabel>("OrnHTMLLabelAviso")->plainText(),
            "Se ha actualizado Vigilor. Por favor, reinicia el equipo para empezar a disfrutar de la nueva versión.");
}

TEST_F(UpdatePagesTest, TheFailurePageShowsTheEngineMessageForTheClassifiedCode) {
  // The code the page passes to the engine is the one in the expected call below, not this status
  // value itself.
  outcome.statuses = {12029, 12, 13, 14, 14, 14};
  // The anchor's href is empty. plainText strips the tag, and clicking the link opens
  // failureAddress instead.
  failureMessage = "Sin conexión. Consulta <A HREF=\"\">la ayuda</A>.";
  failureAddress = "https://help.example/update";
  failureKind = 2;
  // PreparePage is when the failure text is fetched; the single expected call shows that building
  // and preparing ask exactly once.
  build<TFrameUpdateError>()->PreparePage();
  EXPECT_EQ(services.takeCalls(), std::vector<std::string>{"failure text 502"});
  auto* message = control<TOrnHTMLLabel>("OrnHTMLLabelUpdateErrorMsg");
  EXPECT_EQ(message->plainText(), "Sin conexión. Consulta la ayuda.");
  auto* address = control<TLink>("LabelURL");
  EXPECT_TRUE(address->isVisibleTo(frame.get()));
  EXPECT_EQ(address->text(), "https://help.example/update");
  // Layout rule: the address sits below the message and the notice panel below the address, so
  // none of them overlap.
  EXPECT_GE(address->y(), message->y() + message->height());
  EXPECT_GE(control<QWidget>("PanelAvisoErrorUpdate")->y(), address->y() + address->height());
  // The message's link, the notice's and the address itself all open the address shown.
  emit message->linkClicked(QString());
  emit address->clicked();
  EXPECT_EQ(services.takeCalls(), (std::vector<std::string>{"OpenMailOrWebAddress https://help.example/update",
                                                            "OpenMailOrWebAddress https://help.example/update"}));

  // Kind other than 2: the address stays hidden; shown again, the page is filled again.
  failureKind = 0;
  // With these statuses the page asks about the last entry, 407, as the next expected call shows.
  outcome.statuses = {11, 12, 13, 14, 14, 407};
  // ShownAgain refills the page from the current outcome and failure fields, so kind 0 hides the
  // address while the notice panel stays visible.
  frame->ShownAgain();
  EXPECT_EQ(services.takeCalls(), std::vector<std::string>{"failure text 407"});
  EXPECT_FALSE(address->isVisibleTo(frame.get()));
  EXPECT_TRUE(control<QWidget>("PanelAvisoErrorUpdate")->isVisibleTo(frame.get()));
}

TEST_F(UpdatePagesTest, RetryKeepsThePageToReturnToAndBackReturnsThere) {
  // The page is shown with Tools as its third argument. Retry then passes 66 to the run, and back
  // navigates to 66.
  services.ShowPageUnderTest(Page::UpdateError, -1, Page::Tools);
  build<TFrameUpdateError>()->PreparePage();
  services.takeCalls();
  click("WButtonReintentarUpdate");
  click("WButtonErrorUpdateVolver");
  EXPECT_EQ(services.takeCalls(), (std::vector<std::string>{"RunUpdate 66", "page 66"}));
}

}  // namespace
