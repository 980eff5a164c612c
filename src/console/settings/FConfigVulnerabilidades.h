// Vulnerability protection (page 72): one switch in the configuration store.
#pragma once

#include "settings/SettingsPage.h"

#include <cstdint>

class TFConfigVulnerabilidades : public TSettingsPage {
  Q_OBJECT
 public:
  TFConfigVulnerabilidades(PageServices& services, QWidget* parent);

  // The leave-page prompt's Yes: apply the box.
  bool Save() override;
  void AcceptClick() override;  // WButtonAplicarConfDetectSospechososClick
  void CancelClick() override;  // WButtonCancelarDetectSospechosoClick

 private:
  std::uint8_t keptChanged_ = 0;
  TBitCheckBox* box_ = nullptr;  // CBActivarProteccionPermanente
};
