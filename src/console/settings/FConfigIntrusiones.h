// Intrusion protection (page 78): the firewall's protection against network viruses and
// intrusion attempts. Clicks change the main window's pending intrusion switch; "Aceptar"
// switches the intrusion and network-virus protections. The box is disabled while the
// firewall is in error, has a rules file or is not bound.
#pragma once

#include "settings/SettingsPage.h"

class TFConfigIntrusiones : public TSettingsPage {
  Q_OBJECT
 public:
  TFConfigIntrusiones(PageServices& services, QWidget* parent);

  void AcceptClick() override;  // WButtonAceptarClick
  void CancelClick() override;  // WButtonCancelarDetectSospechosoClick

 private:
  void BoxClick();

  TBitCheckBox* box_ = nullptr;  // BCProteccionIntrusiones
};
