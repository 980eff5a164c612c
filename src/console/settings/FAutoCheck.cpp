/*
 * Builds the unsafe Internet access protection page. The constructor places the texts and box,
 * then records the session's changed flag and whether the protection is installed. Clicks mark a
 * change only when it is installed. Aceptar and Cancelar both restore the recorded flag before
 * going back.
 */
#include "settings/FAutoCheck.h"

#include "controls/BitCheckBox.h"
#include "pages/SettingsSession.h"

TFAutoCheck::TFAutoCheck(PageServices& services, QWidget* parent) : TSettingsPage(services, parent) {
  setObjectName(QStringLiteral("FAutoCheck"));
  Title("LabelTitulo", Translate("Protección contra accesos inseguros a Internet"), 10);
  Heading("LabelAccesosInseguros", Translate("Protección contra accesos inseguros a Internet"), 44);
  Text("LabelTextoAccesosInseguros",
       Branded(Translate("Esta protección comprobará cada vez que te conectes a Internet que la configuración de %s es "
                         "adecuada para garantizar la seguridad de tu PC."),
               4),
       62);
  box_ = Box("CBAutocheck", Translate("Activar protección contra accesos inseguros a Internet"), 92);
  AcceptCancel("BAceptar", "BCancelar");
  SetUpSidePanel();
  FitTexts();

  // The flag is taken before any click, so leaving restores what the session had on arrival.
  keptChanged_ = Services().Session().Changed();
  installed_ = Operations().UnsafeInternetInstalled();
  // The box is always unchecked while the protection is not installed.
  box_->setChecked(installed_ && Operations().UnsafeInternetOn());
  connect(box_, &TBitCheckBox::clicked, this, [this] {
    if (installed_) MarkChanged();
  });
}

bool TFAutoCheck::Save() {
  // Nothing is applied when not installed; false tells the prompt nothing was saved.
  if (!installed_) return false;
  Operations().ApplyUnsafeInternetAccess(box_->isChecked());
  return true;
}

void TFAutoCheck::AcceptClick() {
  Services().Session().SetChanged(keptChanged_);
  // When installed, the box is applied only if a click changed it. When not installed, a checked
  // box installs the protection instead.
  if (installed_ && Changed()) Operations().ApplyUnsafeInternetAccess(box_->isChecked());
  if (!installed_ && box_->isChecked()) Operations().InstallUnsafeInternetProtection();
  Navigation().GoToPreviousPage();
}

void TFAutoCheck::CancelClick() {
  Services().Session().SetChanged(keptChanged_);
  Navigation().GoToPreviousPage();
}
