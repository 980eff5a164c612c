// Self-diagnosis settings (page 73): whether the start-up self-diagnosis shows its result
// always, and the sensitivity level from which it warns. The level chosen is kept in the
// settings session, so that the leave-page prompt can apply it.
#pragma once

#include "settings/SettingsPage.h"

#include <array>

class TFrameConfigADiagnostic : public TSettingsPage {
  Q_OBJECT
 public:
  TFrameConfigADiagnostic(PageServices& services, QWidget* parent);

  // The leave-page prompt's Yes: apply the box with the kept level.
  bool Save() override;
  void AcceptClick() override;  // ButtonAceptarOpcGenClick
  void CancelClick() override;  // ButtonOpcionesAvanzadasAtrasClick

 private:
  void RadioClick();

  TBitCheckBox* showAlways_ = nullptr;           // CBMostrarAutodiagInicioSiempre
  std::array<TBitmapRadioButton*, 3> levels_{};  // BRBNivelAviso, BRBNivelAlerta, BRBNivelPeligro
};
