// Browser protection (page 79): what happens when a program tries to change the Internet
// Explorer settings (ask the user, or refuse the change), and the link to the browser
// settings recovery. An unsaved choice is kept in the settings session during a visit to it.
#pragma once

#include "settings/SettingsPage.h"

#include <cstdint>

class TFConfigProteccIExplorer : public TSettingsPage {
  Q_OBJECT
 public:
  TFConfigProteccIExplorer(PageServices& services, QWidget* parent);

  // The leave-page prompt's Yes: the choice shown is written.
  bool Save() override;
  void AcceptClick() override;  // WButtonAplicarConfDetectSospechososClick
  void CancelClick() override;  // WButtonCancelarDetectSospechosoClick

 private:
  void RadioClick();

  std::uint8_t keptChanged_ = 0;
  TBitmapRadioButton* refuse_ = nullptr;  // RadioNoPermitirConfig
  TBitmapRadioButton* ask_ = nullptr;     // RadioPreguntarAccionARealizar
};
