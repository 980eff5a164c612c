// Page 68: the analysis exclusions, the way to the excluded files (page 69) and the excluded
// threats (page 70). "Atrás" returns to the unknown-threat settings (page 50) through the
// administrator check.
#pragma once

#include "settings/SettingsPage.h"

class TLink;
class QPushButton;

class TFrameExclAnalisis : public TSettingsPage {
  Q_OBJECT
 public:
  TFrameExclAnalisis(PageServices& services, QWidget* parent);

  TLink* LinkExclusionesArchivos;
  TLink* LinkExclusionesMalware;
  QPushButton* WButtonErrorUpdateVolver;
};
