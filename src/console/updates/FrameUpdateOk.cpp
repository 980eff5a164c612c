/*
 * Builds the success page and fills it once, in its constructor, from the last run's outcome.
 * ShowFigures picks which of the four value rows to show from the statuses, fills them from the
 * product and packs the shown rows upward. ShowNotice then picks the notice text: a news link when
 * the program changed and the engine gave an address, or a restart request. Otherwise the default
 * scan advice stays, hidden when the signatures status is not 0. Accept leaves for the area page.
 */
#include "updates/FrameUpdateOk.h"

#include "controls/OrnHTMLLabel.h"
#include "controls/OrnRoundCorners.h"
#include "product/ProductModel.h"
#include "status/StatusPageWidgets.h"

#include <QLabel>
#include <QPushButton>

#include <array>

using namespace status_widgets;

namespace {
// Rows are 18 apart from 132: 132, 150, 168 and 186.
constexpr int kFirstRowY = 132, kRowStep = 18;

// Each test counts 0 or one named code as "this part changed"; both the rows and the news notice
// rely on them.
bool programUpdated(std::int32_t status) { return status == 0 || status == QXUPDATE_PROGRAM_RESTART; }
bool helpUpdated(std::int32_t status) { return status == 0 || status == QXUPDATE_HELP_UPDATED_TOO; }
}  // namespace

TFrameUpdateOk::TFrameUpdateOk(PageServices& services, QWidget* parent) : TUpdatePage(services, parent) {
  setObjectName(QStringLiteral("FrameUpdateOk"));
  Title(Translate("Actualización realizada"));
  Heading("LabelResultadoActualizacion", Translate("Resultado de la actualización"), 44);
  Text("LabelUpdateOK", Branded(Translate("Tu %s se ha actualizado correctamente."), 5), 64, 16);
  dataSection_ = Heading("LabelDatosActualizacion", Translate("Datos de la actualización"), 104);
  dataRule_ = rule(this, QRect(kRightX, 122, kRightWidth, 1));
  // Starts one step above the first row because each row's argument adds the step first. This puts
  // the rows at 132, 150, 168 and 186, and the notice at 186 + 30 = 216.
  int y = kFirstRowY - 18;
  newCount_ = AddRow("LabelNuevosIdentificadores", Translate("Número de identificadores nuevos:"), y += kRowStep);
  total_ = AddRow("LabelTotalIdentificadores", Translate("Total de identificadores:"), y += kRowStep);
  program_ = AddRow(
      "LabelVersionAntivirus",
      WithoutSignatureFile() ? Translate("Nueva versión del producto:") : Translate("Nueva versión del antivirus:"),
      y += kRowStep);
  help_ = AddRow("LabelVersionAyuda", Translate("Nueva versión de la ayuda:"), y += kRowStep);
  notice_ =
      AddNotice("PanelAviso",
                Translate("Dado que la capacidad de detección se ha incrementado, te recomendamos realizar un nuevo "
                          "análisis de todo el sistema."),
                y + 30);
  connect(notice_.text, &TOrnHTMLLabel::linkClicked, this, [this] {
    // newsAddress_ is set only when ShowNotice shows the news text; until then a click on a notice
    // link does nothing.
    if (!newsAddress_.isEmpty()) Services().Product().OpenMailOrWebAddress(newsAddress_);
  });
  QPushButton* accept = Button("WButtonAceptar", Translate("Aceptar"));
  connect(accept, &QPushButton::clicked, this, [this] { Navigation().GoToAreaPage(); });

  // The statuses of the last run, read once: a result page lives until the next run.
  ShowFigures(Services().Product().LastUpdateOutcome());
  LayOutTexts();
}

void TFrameUpdateOk::ShowFigures(const UpdateEngine::RunOutcome& outcome) {
  const UpdateStatuses& statuses = outcome.statuses;
  // This branch returns before ShowNotice, so the notice's text is never changed. Its box is
  // hidden together with the data heading and rule.
  if (statuses.signatures == 0 && WithoutSignatureFile()) {
    // Nothing of this edition's own was updated that the page could name.
    for (QWidget* widget : {static_cast<QWidget*>(dataSection_), dataRule_, static_cast<QWidget*>(notice_.box)})
      widget->hide();
    for (const Row* row : {&newCount_, &total_, &program_, &help_}) row->SetVisible(false);
    return;
  }
  // Only a signatures status of 0 shows the two counts, and the product is asked for them only
  // then.
  const bool signatures = statuses.signatures == 0;
  newCount_.SetVisible(signatures);
  total_.SetVisible(signatures);
  ProductModel& product = Services().Product();
  if (signatures) {
    const UpdateEngine::SignatureFigures figures = product.SignatureData();
    newCount_.value->setText(QString::number(figures.newCount));
    total_.value->setText(QString::number(figures.total));
  }
  program_.SetVisible(programUpdated(statuses.program));
  if (programUpdated(statuses.program)) program_.value->setText(QString::fromStdString(product.ProgramVersion()));
  help_.SetVisible(helpUpdated(statuses.help));
  if (helpUpdated(statuses.help)) help_.value->setText(QString::fromStdString(product.HelpVersion()));

  // The rows shown move up into the places of those hidden, in their order.
  int y = kFirstRowY;
  // Worked case: with only the program and help rows shown, they move to 132 and 150.
  for (const Row* row : {&newCount_, &total_, &program_, &help_}) {
    // isVisibleTo(this) tests the caption relative to the page, so it gives the right answer while
    // the page itself is not yet shown.
    if (!row->caption->isVisibleTo(this)) continue;
    row->MoveTo(y);
    y += kRowStep;
  }
  ShowNotice(outcome);
}

void TFrameUpdateOk::ShowNotice(const UpdateEngine::RunOutcome& outcome) {
  const UpdateStatuses& statuses = outcome.statuses;
  // News comes before the restart request: a program status that asks for a restart but comes with
  // a news address shows the news link.
  if (!outcome.newsAddress.empty() && programUpdated(statuses.program)) {
    newsAddress_ = QString::fromStdString(outcome.newsAddress);
    notice_.text->setCaption(
        Translate("Si deseas información sobre las nuevas funciones de esta actualización, pulsa "
                  "<A HREF=\"\">aquí</A>."));
  } else if (statuses.program == QXUPDATE_PROGRAM_RESTART) {
    notice_.text->setCaption(
        WithoutSignatureFile()
            ? Translate(
                  "Se ha actualizado %s. Por favor, reinicia el equipo para empezar a disfrutar de la nueva versión.")
                  .replace(QLatin1String("%s"), QStringLiteral("Vigilor"))
            : Translate("Se ha actualizado tu antivirus. Por favor, reinicia el equipo para empezar a disfrutar de la "
                        "nueva versión."));
  } else if (statuses.signatures != 0) {
    notice_.box->hide();
  }
  // Runs on every path here, including when the box was just hidden.
  FitNotice(notice_);
}
