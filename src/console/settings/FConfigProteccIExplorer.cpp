/*
 * Shows a two-way choice, ask or refuse, for programs that try to change the browser settings, and
 * keeps an unsaved choice in the shared settings session so that it survives a trip to the
 * recovery page. The constructor records the session's changed flag and selects a radio from the
 * pending choice, or from the stored one when none is pending. Each radio click marks the page
 * changed and stores the pending choice. Accept and Cancel both put the session's flag back, clear
 * the pending choice and return to the settings home; only Accept writes.
 */
#include "settings/FConfigProteccIExplorer.h"

#include "controls/BitmapRadioButton.h"
#include "controls/Link.h"
#include "pages/PageTable.h"
#include "pages/SettingsSession.h"

namespace {
// The title has room for two lines; it is fitted to its text like every other.
constexpr int kTitleHeight = 34;
}  // namespace

TFConfigProteccIExplorer::TFConfigProteccIExplorer(PageServices& services, QWidget* parent)
    : TSettingsPage(services, parent) {
  setObjectName(QStringLiteral("FConfigProteccIExplorer"));
  Title("LabelTitulo", Translate("Protección contra cambios de configuración de Internet Explorer"), 10, kTitleHeight);
  Heading("LabelConfigIE", Translate("Configuración de Internet Explorer"), 56);
  Text("LabelTextoConfigIE",
       Translate("Selecciona la acción a realizar cuando cualquier aplicación intente modificar la configuración de "
                 "Internet Explorer."),
       74);
  refuse_ = Radio("RadioNoPermitirConfig", Translate("No permitir modificar la configuración"), 104);
  ask_ = Radio("RadioPreguntarAccionARealizar", Translate("Preguntarme la acción a realizar"), 124);
  TLink* recovery = LinkWithIcon("LinkRecupIE", Translate("Gestionar configuración de Internet Explorer"),
                                 QStringLiteral(":/settings/pictures/browser_recovery.svg"), 154);
  connect(recovery, &TLink::clicked, this, [this] { Navigation().ShowPage(Page::BrowserRecovery); });
  AcceptCancel("WButtonAplicarConfDetectSospechosos", "WButtonCancelarDetectSospechoso");
  SetUpSidePanel();
  FitTexts();

  SettingsSession& session = Services().Session();
  // Kept so that Accept and Cancel can put the session's changed flag back as it was when the page
  // was built.
  keptChanged_ = session.Changed();
  // A pending choice from an earlier visit wins over the stored one; true selects ask_ and false
  // selects refuse_.
  const bool askChoice = session.BrowserChoicePending() ? session.BrowserChoice() : Operations().StoredBrowserChoice();
  (askChoice ? ask_ : refuse_)->setChecked(true);
  for (TBitmapRadioButton* radio : {refuse_, ask_})
    connect(radio, &TBitmapRadioButton::clicked, this, [this] { RadioClick(); });
}

void TFConfigProteccIExplorer::RadioClick() {
  MarkChanged();
  Services().Session().SetBrowserChoice(ask_->isChecked());
}

bool TFConfigProteccIExplorer::Save() {
  Operations().ApplyBrowserChoice(ask_->isChecked());
  return true;
}

void TFConfigProteccIExplorer::AcceptClick() {
  SettingsSession& session = Services().Session();
  session.SetChanged(keptChanged_);
  // A pending choice also counts. Suppose the page is built again with "ask" pending after a visit
  // to the recovery page: it may report no change of its own, yet the choice is still written.
  if (Changed() || session.BrowserChoicePending()) Operations().ApplyBrowserChoice(ask_->isChecked());
  session.ClearBrowserChoice();
  Navigation().ShowPage(Page::Settings);
}

void TFConfigProteccIExplorer::CancelClick() {
  SettingsSession& session = Services().Session();
  session.ClearBrowserChoice();
  session.SetChanged(keptChanged_);
  Navigation().ShowPage(Page::Settings);
}
