// Unknown-threat protection (page 50): the technologies, the link to the analysis exclusions,
// and the network-virus and malicious-program alerts. Unsaved box states are kept in the
// settings session at every click, so that a visit to the exclusion pages does not lose them.
#pragma once

#include "settings/SettingsPage.h"

#include <array>

class TFrameConfigBrennor : public TSettingsPage {
  Q_OBJECT
 public:
  TFrameConfigBrennor(PageServices& services, QWidget* parent);

  // The boxes take the pending switches when there are any, else the stored values.
  void PreparePage() override;
  void AcceptClick() override;  // WButtonAceptarClick
  void CancelClick() override;  // WButtonCancelarClick

 private:
  std::array<bool, 3> BoxStates() const;
  void BoxClick();

  TBitCheckBox* technologies_ = nullptr;  // CBActivarProteccionPermanente
  TBitCheckBox* networkAlert_ = nullptr;  // CBAlertaVirusRed
  TBitCheckBox* programAlert_ = nullptr;  // CBMostrarAlertaPM
};
