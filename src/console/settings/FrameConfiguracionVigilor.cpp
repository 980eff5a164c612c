/*
 * The settings home page: its widgets come from the Designer form, and its seven links are wired
 * through one table to handlers that open the settings pages. Six handlers go through
 * ShowAdminPage. The updates link uses ShowUpdateSettings instead, with Page::Settings and true.
 * The title and the notice caption take text roles that depend on whether the display is
 * low-colour.
 */
#include "settings/FrameConfiguracionVigilor.h"

#include "controls/DisplayColours.h"
#include "pages/PageTable.h"
#include "ui_FrameConfiguracionVigilor.h"

TFrameConfiguracionVigilor::TFrameConfiguracionVigilor(PageServices& services, QWidget* parent)
    : TSettingsPage(services, parent), ui_(std::make_unique<Ui::TFrameConfiguracionVigilor>()) {
  InitSettingsPictures();
  ui_->setupUi(this);
  // Read once, so both labels are styled for the same display mode.
  const bool lowColour = lowColourDisplay();
  SetTextRole(ui_->LabelTitulo, TextRole::PageTitle, lowColour);
  SetTextRole(ui_->LabelHazClic, TextRole::NoticeCaption, lowColour);
  SetUpSidePanel(ui_->PanelIzquierdo);
  FitTexts();

  // Each link is paired with its handler; a new link needs an entry here as well as a handler.
  const std::pair<TLink*, void (TFrameConfiguracionVigilor::*)()> links[] = {
      {ui_->LinkConfigurarAmenazasdesconocidas, &TFrameConfiguracionVigilor::LinkConfigurarAmenazasdesconocidasClick},
      {ui_->LinkConfigurarVulnerabilidades, &TFrameConfiguracionVigilor::LinkConfigurarVulnerabilidadesClick},
      {ui_->LinkConfigIntrusiones, &TFrameConfiguracionVigilor::LinkConfigIntrusionesClick},
      {ui_->LinkConfigAccesosInseg, &TFrameConfiguracionVigilor::LinkConfigAccesosInsegClick},
      {ui_->LinkConfigIExplorer, &TFrameConfiguracionVigilor::LinkConfigIExplorerClick},
      {ui_->LinkConfigActualizaciones, &TFrameConfiguracionVigilor::LinkConfigActualizacionesClick},
      {ui_->LinkConfigOpcGenerales, &TFrameConfiguracionVigilor::LinkConfigOpcGeneralesClick},
  };
  for (const auto& [link, click] : links) connect(link, &TLink::clicked, this, click);
}

// Defined here, where Ui::TFrameConfiguracionVigilor is complete, because unique_ptr must see the
// full type to delete it.
TFrameConfiguracionVigilor::~TFrameConfiguracionVigilor() = default;

// Each page needs administrative rights; when refused, the administrators-only box is shown
// and the home page stays.
void TFrameConfiguracionVigilor::LinkConfigurarAmenazasdesconocidasClick() {
  // Page::Exclusions is also where the exclusions page's Atrás button returns.
  Navigation().ShowAdminPage(Page::Exclusions);
}
void TFrameConfiguracionVigilor::LinkConfigurarVulnerabilidadesClick() {
  Navigation().ShowAdminPage(Page::Vulnerabilities);
}
void TFrameConfiguracionVigilor::LinkConfigIntrusionesClick() { Navigation().ShowAdminPage(Page::Intrusions); }
void TFrameConfiguracionVigilor::LinkConfigAccesosInsegClick() { Navigation().ShowAdminPage(Page::UnsafeInternet); }
void TFrameConfiguracionVigilor::LinkConfigIExplorerClick() { Navigation().ShowAdminPage(Page::BrowserProtection); }
void TFrameConfiguracionVigilor::LinkConfigActualizacionesClick() {
  Navigation().ShowUpdateSettings(Page::Settings, true);
}
void TFrameConfiguracionVigilor::LinkConfigOpcGeneralesClick() { Navigation().ShowAdminPage(Page::ResidentSettings); }
