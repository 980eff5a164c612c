/*
 * Builds the intrusion protection page, using the product model's firewall facts. A disabled box
 * shows the current intrusion switch. An enabled box is checked only when the pending switch is
 * set and the network-virus key is non-zero. BoxClick updates the pending switch and the session's
 * changed flag. AcceptClick applies both protections unless the firewall is in error.
 */
#include "settings/FConfigIntrusiones.h"
#include "product/ConfigKeys.h"

#include "controls/BitCheckBox.h"
#include "interfaces/BSForms.h"
#include "pages/SettingsSession.h"
#include "product/ProductModel.h"

TFConfigIntrusiones::TFConfigIntrusiones(PageServices& services, QWidget* parent) : TSettingsPage(services, parent) {
  setObjectName(QStringLiteral("FConfigIntrusiones"));
  Title("LabelTitulo", Translate("Configuración contra intrusiones"), 10);
  Heading("LabelIntrusiones", Translate("Protección contra virus de red e intentos de intrusión"), 44);
  Text("LabelTextoIntrusiones",
       Translate("Permite detectar virus de red e intentos de intrusión, evitando accesos no deseados a tu PC."), 62);
  box_ = Box("BCProteccionIntrusiones", Translate("Activar la protección contra virus de red e intentos de intrusión"),
             92);
  AcceptCancel("WButtonAceptar", "WButtonCancelarDetectSospechoso");
  SetUpSidePanel();
  FitTexts();

  const FirewallFacts firewall = Services().Product().Firewall();
  if (firewall.error || firewall.rulesFile || !firewall.bound) {
    box_->setEnabled(false);
    box_->setChecked(firewall.intrusionSwitch);
  } else {
    // Both must hold for the box to start checked: the pending switch, and a non-zero stored
    // network-virus value.
    box_->setChecked(firewall.pendingIntrusionSwitch && Services().ReadDword(config_keys::kNetworkVirusOn) != 0);
  }
  connect(box_, &TBitCheckBox::clicked, this, [this] { BoxClick(); });
}

void TFConfigIntrusiones::BoxClick() {
  ProductModel& product = Services().Product();
  FirewallFacts firewall = product.Firewall();
  // With a rules file, the restart notice is shown and the box is unchecked, and the pending
  // switch is left as it was.
  if (firewall.present && !firewall.error) {
    if (firewall.rulesFile) {
      Services().ShowMessageBox(
          Translate("Para poder disponer de protección firewall es necesario reiniciar el equipo."),
          Translate("Aplicación"), MB_ICONINFORMATION);
      box_->setChecked(false);
    } else {
      product.SetPendingIntrusionSwitch(box_->isChecked());
      // The facts are read again so the comparison below sees the new pending switch.
      firewall = product.Firewall();
    }
  }
  // The flag is 1 only while the pending switch differs from the current one. Example: with the
  // switch on, unchecking gives 1, and checking again gives 0.
  Services().Session().SetChanged(firewall.pendingIntrusionSwitch != firewall.intrusionSwitch ? 1 : 0);
}

void TFConfigIntrusiones::AcceptClick() {
  ProductModel& product = Services().Product();
  // With the firewall in error, neither protection is switched, but the page is left either way.
  if (!product.Firewall().error) {
    product.SwitchIntrusionProtection();
    product.SwitchNetworkVirusProtection(box_->isChecked());
  }
  Navigation().GoToPreviousPage();
}

void TFConfigIntrusiones::CancelClick() { Navigation().GoToPreviousPage(); }
