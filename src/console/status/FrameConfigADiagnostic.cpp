/*
 * Builds the self-diagnosis settings page and ties its controls to two stored values and to the
 * settings session. The constructor lays out a check box and three level radios, loads their
 * state, and pushes the stored level into the session at once. Each radio click marks the page
 * changed and writes the checked level to the session. Save therefore takes the level from the
 * session rather than from the radios, and the box state from the box itself. Accept saves only
 * when something changed and then opens the resident settings page; Cancel clears the session's
 * change mark and returns to the previous page.
 */
#include "status/FrameConfigADiagnostic.h"
#include "product/ConfigKeys.h"

#include "controls/BitCheckBox.h"
#include "controls/BitmapRadioButton.h"
#include "pages/PageTable.h"
#include "pages/SettingsSession.h"
#include "product/ProductModel.h"

using namespace config_keys;

TFrameConfigADiagnostic::TFrameConfigADiagnostic(PageServices& services, QWidget* parent)
    : TSettingsPage(services, parent) {
  setObjectName(QStringLiteral("FrameConfigADiagnostic"));
  Title("LabelTitulo", Translate("Configurar el autodiagnóstico"), 10);

  Heading("LabelAutodiagInicio", Translate("Autodiagnóstico al inicio"), 44);
  Text("LabelTextoAutodiagInicio",
       Translate("El autodiagnóstico al inicio de Windows mostrará una alerta sólo cuando la protección de tu PC "
                 "requiera tu atención. Si quieres que se muestre el resultado en todos los casos marca la siguiente "
                 "casilla."),
       62, 42);
  showAlways_ = Box("CBMostrarAutodiagInicioSiempre", Translate("Mostrar el resultado siempre"), 106);

  Heading("LabelNivelSensibilidad", Translate("Nivel de sensibilidad"), 134);
  Text("LabelTextoNivelSensibilidad",
       Translate("El nivel de sensibilidad te permite establecer el nivel de peligro a partir del cual se mostrarán "
                 "avisos del autodiagnóstico."),
       152);
  levels_[0] = Radio("BRBNivelAviso", Translate("Nivel de Aviso"), 182);
  levels_[1] = Radio("BRBNivelAlerta", Translate("Nivel de Alerta"), 202);
  levels_[2] = Radio("BRBNivelPeligro", Translate("Nivel de Peligro"), 222);
  // Level 0 is checked before the stored level is read, so one radio is always selected whatever
  // value is stored.
  levels_[0]->setChecked(true);
  AcceptCancel("ButtonAceptarOpcGen", "ButtonOpcionesAvanzadasAtras");
  SetUpSidePanel();
  FitTexts();

  showAlways_->setChecked(Services().ReadDword(kSelfDiagnosisShowAlways) != 0);
  // A stored level outside 0..2 is kept as it is; the layout's choice stays selected.
  const std::uint32_t level = Services().ReadDword(kSelfDiagnosisLevel);
  Services().Session().SetSelfDiagnosisLevel(static_cast<int>(level));
  if (level < levels_.size()) levels_[level]->setChecked(true);

  // The handlers are connected only after loading, so the setChecked calls above run before any
  // handler exists.
  connect(showAlways_, &TBitCheckBox::clicked, this, [this] { MarkChanged(); });
  for (TBitmapRadioButton* radio : levels_)
    connect(radio, &TBitmapRadioButton::clicked, this, [this] { RadioClick(); });
}

void TFrameConfigADiagnostic::RadioClick() {
  MarkChanged();
  // The radios are read in order: if neither of the first two is checked the level is 2, so Aviso,
  // Alerta and Peligro give 0, 1 and 2.
  const int level = levels_[0]->isChecked() ? 0 : levels_[1]->isChecked() ? 1 : 2;
  Services().Session().SetSelfDiagnosisLevel(level);
}

bool TFrameConfigADiagnostic::Save() {
  // The level comes from the session, which holds either the stored value copied by the
  // constructor or the last radio click.
  Services().Product().ApplySelfDiagnosisSettings(showAlways_->isChecked(), Services().Session().SelfDiagnosisLevel());
  return true;
}

void TFrameConfigADiagnostic::AcceptClick() {
  // Save always returns true. Navigation to the resident settings page happens whether or not
  // anything was saved.
  if (Changed()) Save();
  Navigation().ShowAdminPage(Page::ResidentSettings);
}

void TFrameConfigADiagnostic::CancelClick() {
  // Only the session's change mark is cleared; nothing is written to the stored configuration.
  Services().Session().ClearChanged();
  Navigation().GoToPreviousPage();
}
