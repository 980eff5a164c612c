/*
 * Three check boxes for unknown-threat protection, with a link to the analysis exclusions. Every
 * click stores all three states in the session as pending switches. PreparePage shows the pending
 * switches when there are any, else the stored ones, so a return from the exclusion pages brings
 * back unsaved states. Accept writes when there is a change or pending switches, and Cancel writes
 * nothing; both clear the pending switches and return to the settings home.
 */
#include "settings/FrameConfigBrennor.h"

#include "controls/BitCheckBox.h"
#include "controls/Link.h"
#include "pages/PageTable.h"
#include "pages/SettingsSession.h"

TFrameConfigBrennor::TFrameConfigBrennor(PageServices& services, QWidget* parent) : TSettingsPage(services, parent) {
  setObjectName(QStringLiteral("FrameConfigBrennor"));
  Title("LabelTitulo", Translate("Configuración contra amenazas desconocidas"), 10);

  Heading("LabelVigilor", Translate("Vigilor - Bloqueo de amenazas desconocidas"), 44);
  Text("LabelTextoVigilor",
       Translate("Las Tecnologías Vigilor te protegen contra amenazas desconocidas para las que aún no hay "
                 "actualizaciones disponibles."),
       62);
  technologies_ = Box("CBActivarProteccionPermanente", Translate("Activar tecnologías Vigilor"), 92);

  Heading("LabelExclusiones", Translate("Exclusiones del análisis"), 120);
  Text("LabelTextoExclusiones",
       Translate("Puedes especificar una lista de archivos y amenazas que serán excluídos del análisis en busca de "
                 "virus y otras amenazas."),
       138);
  TLink* exclusions = Link("LinkConfigurarExclusiones", Translate("Configurar exclusiones del análisis"), 168);
  // Leaving through this link keeps the pending switches, since only Accept and Cancel clear them.
  connect(exclusions, &TLink::clicked, this, [this] { Navigation().ShowPage(Page::ExclusionsScan); });

  Heading("LabelAlertas", Translate("Alertas"), 196);
  Text("LabelTextoAlertas",
       Translate("Permite recibir una notificación cuando se detectan virus u otras amenazas desconocidas."), 214, 14);
  networkAlert_ =
      Box("CBAlertaVirusRed", Translate("Mostrar alerta en caso de virus de red o intentos de intrusión"), 234);
  programAlert_ = Box("CBMostrarAlertaPM", Translate("Mostrar alerta en caso de detectar un programa malicioso"), 254);

  AcceptCancel("WButtonAceptar", "WButtonCancelar");
  SetUpSidePanel(nullptr, "LabelRecuerdoConfig");
  FitTexts();
  for (TBitCheckBox* box : {technologies_, networkAlert_, programAlert_})
    connect(box, &TBitCheckBox::clicked, this, [this] { BoxClick(); });
}

void TFrameConfigBrennor::PreparePage() {
  const SettingsSession& session = Services().Session();
  // Index 0 is the technologies box, 1 the network alert and 2 the malicious-program alert;
  // BoxStates must keep the same order.
  const std::array<bool, 3> states =
      session.PendingSwitchesSet() ? session.PendingSwitches() : Operations().StoredUnknownThreatSwitches();
  technologies_->setChecked(states[0]);
  networkAlert_->setChecked(states[1]);
  programAlert_->setChecked(states[2]);
}

std::array<bool, 3> TFrameConfigBrennor::BoxStates() const {
  return {technologies_->isChecked(), networkAlert_->isChecked(), programAlert_->isChecked()};
}

void TFrameConfigBrennor::BoxClick() {
  MarkChanged();
  // All three states are stored at each click, not only the clicked box.
  Services().Session().SetPendingSwitches(BoxStates());
}

void TFrameConfigBrennor::AcceptClick() {
  // Switches changed before a visit to the exclusion pages count as changes of this page.
  if (Changed() || Services().Session().PendingSwitchesSet()) Operations().ApplyUnknownThreatSettings(BoxStates());
  Services().Session().ClearPendingSwitches();
  Navigation().ShowPage(Page::Settings);
}

void TFrameConfigBrennor::CancelClick() {
  // Dropping the pending switches is the whole undo: nothing was written, so the stored values
  // stay.
  Services().Session().ClearPendingSwitches();
  Navigation().ShowPage(Page::Settings);
}
