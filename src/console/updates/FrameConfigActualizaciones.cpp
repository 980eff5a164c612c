/*
 * Runs the automatic-update settings page. PreparePage fills the two boxes either from the
 * configuration store or from the values that Leaving kept in the settings session before the
 * Internet access page opened. Show and SettingSwitchedOff set the boxes with loading_ raised, so
 * that BoxClicked marks no change. Saving writes both values, saves the configuration and posts a
 * command to the resident monitor.
 */
#include "updates/FrameConfigActualizaciones.h"
#include "product/ConfigKeys.h"
#include "product/ProductModel.h"

#include "controls/BitCheckBox.h"
#include "controls/Link.h"
#include "pages/PageTable.h"
#include "pages/SettingsSession.h"

namespace {
constexpr std::uint32_t kCommandSettingsSaved = 1006, kUpdateSettingsSaved = 2;
}  // namespace

TFrameConfigActualizaciones::TFrameConfigActualizaciones(PageServices& services, QWidget* parent)
    : TSettingsPage(services, parent) {
  setObjectName(QStringLiteral("FrameConfigActualizaciones"));
  Title("LabelTitulo", Translate("Configura las actualizaciones automáticas"), 10);
  Heading("LabelActualizacionesAutomaticas", Translate("Actualizaciones automáticas"), 44);
  Text("LabelExplicacionActAuto",
       Branded(Translate("Las actualizaciones automáticas aprovechan cuando estés conectado a Internet para actualizar "
                         "%s sin interrumpir tu trabajo."),
               6),
       62);
  automaticUpdate_ = Box("CBAutomaticUpdate", Translate("Activar actualizaciones automáticas"), 96);
  // Indented 24 pixels past the other controls, under the automatic update box it depends on.
  notify_ = Box("CBAvisar", Translate("Notificarme al realizar una actualización automática"), 118, kRightX + 24);
  Heading("LabelOpcionesAvanzadas", Translate("Opciones avanzadas"), 154);
  TLink* advanced = LinkWithIcon("LinkConfigOpcAvan", Translate("Configurar el acceso a Internet"),
                                 QStringLiteral(":/settings/pictures/internet_access.svg"), 176);
  AcceptCancel("WButtonAplicarConfigUpdates", "WButtonCancelarConfigUpdates");
  SetUpSidePanel();
  FitTexts();

  connect(automaticUpdate_, &TBitCheckBox::clicked, this, &TFrameConfigActualizaciones::BoxClicked);
  connect(notify_, &TBitCheckBox::clicked, this, &TFrameConfigActualizaciones::BoxClicked);
  connect(advanced, &TLink::clicked, this, [this] { Navigation().ShowProxySettings(-1, Page::UpdateSettings, false); });
}

void TFrameConfigActualizaciones::PreparePage() {
  const SettingsSession::KeptUpdateSettings& kept = Services().Session().KeptUpdate();
  // Kept values are taken back only when returning from the Internet access page with changes
  // recorded, and the session's changed count is restored with them. Every other showing reads the
  // store afresh.
  if (Navigation().CurrentPage() == Page::ProxySettings && kept.valid && kept.changed != 0) {
    Show(kept.automaticUpdate, kept.notify);
    Services().Session().SetChanged(kept.changed);
    return;
  }
  Show(Services().ReadDword(config_keys::kAutomaticUpdates) != 0,
       Services().ReadDword(config_keys::kAutomaticUpdateNotice) != 0);
}

void TFrameConfigActualizaciones::Show(bool automaticUpdate, bool notify) {
  loading_ = true;
  automaticUpdate_->setChecked(automaticUpdate);
  notify_->setChecked(notify);
  EnableNotify();
  loading_ = false;
}

// The notice box is usable only while automatic updates are on. Switching them off greys the box
// but keeps its check, which is still saved.
void TFrameConfigActualizaciones::EnableNotify() { notify_->setEnabled(automaticUpdate_->isChecked()); }

void TFrameConfigActualizaciones::BoxClicked() {
  EnableNotify();
  // Clicks that arrive while loading_ is raised only update the enabled state.
  if (!loading_) MarkChanged();
}

void TFrameConfigActualizaciones::Leaving(int destination) {
  // Only a move to the Internet access page keeps the unsaved boxes, and PreparePage takes them
  // back only when the page is shown again from there.
  if (destination == Page::ProxySettings)
    Services().Session().KeepUpdateSettings(automaticUpdate_->isChecked(), notify_->isChecked());
}

bool TFrameConfigActualizaciones::Save() {
  // Saved from page 22, the values are those kept for this page (another component may have
  // switched one off meanwhile).
  const SettingsSession::KeptUpdateSettings& kept = Services().Session().KeptUpdate();
  if (Navigation().CurrentPage() != Page::UpdateSettings && kept.valid)
    SaveUpdateSettings(kept.automaticUpdate, kept.notify);
  else
    SaveUpdateSettings(automaticUpdate_->isChecked(), notify_->isChecked());
  return true;
}

void TFrameConfigActualizaciones::SaveUpdateSettings(bool automaticUpdate, bool notify) {
  Services().WriteDword(config_keys::kAutomaticUpdates, automaticUpdate ? 1 : 0);
  Services().WriteDword(config_keys::kAutomaticUpdateNotice, notify ? 1 : 0);
  Services().SaveConfiguration();
  Services().Product().PostMonitorCommand(kCommandSettingsSaved, kUpdateSettingsSaved);
}

void TFrameConfigActualizaciones::SettingSwitchedOff(std::uint32_t group, std::uint32_t value) {
  using namespace config_keys;
  if (group != kConsoleGroup) return;
  loading_ = true;
  // A box is cleared only when the switched-off value is its own key; the other box keeps its
  // state.
  if (value == kAutomaticUpdates.value) automaticUpdate_->setChecked(false);
  if (value == kAutomaticUpdateNotice.value) notify_->setChecked(false);
  EnableNotify();
  loading_ = false;
}

void TFrameConfigActualizaciones::AcceptClick() {
  // Accept saves what the boxes show now, not the kept values that Save may use.
  SaveUpdateSettings(automaticUpdate_->isChecked(), notify_->isChecked());
  Navigation().GoToAreaPage();
}

void TFrameConfigActualizaciones::CancelClick() { Navigation().GoToAreaPage(); }
