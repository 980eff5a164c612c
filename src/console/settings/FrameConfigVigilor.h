// General options (page 35): the periodic self-diagnosis, local alerts shown always, and the
// agreement to send anonymous information to the maker.
#pragma once

#include "settings/SettingsPage.h"

class TFrameConfigVigilor : public TSettingsPage {
  Q_OBJECT
 public:
  TFrameConfigVigilor(PageServices& services, QWidget* parent);

  void AcceptClick() override;  // WButtonAceptarClick
  void CancelClick() override;  // WButtonCancelarClick

 private:
  TBitCheckBox* selfDiagnosis_ = nullptr;  // CBActivarAutodiagnostico
  TBitCheckBox* alerts_ = nullptr;         // CBActivarAlertas
  TBitCheckBox* statistics_ = nullptr;     // CBEnvioInfoOrvan
};
