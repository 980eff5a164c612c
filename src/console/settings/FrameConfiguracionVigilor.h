// The settings home page (page 5): seven links to the settings pages, each behind the
// administrator check. Its layout is the Qt Designer form FrameConfiguracionVigilor.ui.
#pragma once

#include "settings/SettingsPage.h"

#include <memory>

namespace Ui {
class TFrameConfiguracionVigilor;
}

class TFrameConfiguracionVigilor : public TSettingsPage {
  Q_OBJECT
 public:
  TFrameConfiguracionVigilor(PageServices& services, QWidget* parent);
  ~TFrameConfiguracionVigilor() override;

  void LinkConfigurarAmenazasdesconocidasClick();
  void LinkConfigurarVulnerabilidadesClick();
  void LinkConfigIntrusionesClick();
  void LinkConfigAccesosInsegClick();
  void LinkConfigIExplorerClick();
  void LinkConfigActualizacionesClick();
  void LinkConfigOpcGeneralesClick();

 private:
  std::unique_ptr<Ui::TFrameConfiguracionVigilor> ui_;
};
