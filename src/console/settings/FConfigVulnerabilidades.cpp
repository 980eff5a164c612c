/*
 * One check box for vulnerability protection, filled from the stored value when the page is built.
 * A click marks the page changed. Accept writes the box only when Changed() reports a change,
 * while Save writes it regardless. Both buttons put the session's changed flag back to its value
 * at construction and return to the previous page rather than the settings home.
 */
#include "settings/FConfigVulnerabilidades.h"

#include "controls/BitCheckBox.h"
#include "pages/SettingsSession.h"

TFConfigVulnerabilidades::TFConfigVulnerabilidades(PageServices& services, QWidget* parent)
    : TSettingsPage(services, parent) {
  setObjectName(QStringLiteral("FConfigVulnerabilidades"));
  Title("LabelTitulo", Translate("Protección contra vulnerabilidades"), 10);
  Heading("LabelVulnerabilidades", Translate("Protección contra vulnerabilidades"), 44);
  Text("LabelTextoVulnerabilidades",
       Translate("Analiza en busca de vulnerabilidades que pueden ser aprovechadas por ciertas amenazas para atacar "
                 "tu PC."),
       62);
  box_ = Box("CBActivarProteccionPermanente", Translate("Activar la protección contra vulnerabilidades"), 92);
  AcceptCancel("WButtonAplicarConfDetectSospechosos", "WButtonCancelarDetectSospechoso");
  SetUpSidePanel();
  FitTexts();

  // Recorded so that leaving by either button restores the session's flag.
  keptChanged_ = Services().Session().Changed();
  box_->setChecked(Operations().VulnerabilitiesOn());
  connect(box_, &TBitCheckBox::clicked, this, [this] { MarkChanged(); });
}

bool TFConfigVulnerabilidades::Save() {
  Operations().ApplyVulnerabilities(box_->isChecked());
  return true;
}

void TFConfigVulnerabilidades::AcceptClick() {
  Services().Session().SetChanged(keptChanged_);
  if (Changed()) Operations().ApplyVulnerabilities(box_->isChecked());
  Navigation().GoToPreviousPage();
}

void TFConfigVulnerabilidades::CancelClick() {
  Services().Session().SetChanged(keptChanged_);
  Navigation().GoToPreviousPage();
}
