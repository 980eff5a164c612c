// Unsafe Internet access protection (page 57): switched on and off when installed; when not,
// "Aceptar" with the box checked installs it through the firewall set-up program.
#pragma once

#include "settings/SettingsPage.h"

#include <cstdint>

class TFAutoCheck : public TSettingsPage {
  Q_OBJECT
 public:
  TFAutoCheck(PageServices& services, QWidget* parent);

  // The leave-page prompt's Yes: apply the box.
  bool Save() override;
  void AcceptClick() override;  // BAceptarClick
  void CancelClick() override;  // BCancelarClick

 private:
  bool installed_ = false;
  std::uint8_t keptChanged_ = 0;
  TBitCheckBox* box_ = nullptr;  // CBAutocheck
};
