/*
 * Three check boxes for general options: periodic self-diagnosis, local alerts always shown, and
 * sending anonymous information. The self-diagnosis box is read directly from its configuration
 * key and the other two through Operations. Any click marks the page changed, and only then does
 * Accept write all three together. Cancel writes nothing. A link opens the self-diagnosis settings
 * page without saving the boxes.
 */
#include "settings/FrameConfigVigilor.h"
#include "product/ConfigKeys.h"

#include "controls/BitCheckBox.h"
#include "controls/Link.h"
#include "pages/PageTable.h"

using namespace config_keys;

TFrameConfigVigilor::TFrameConfigVigilor(PageServices& services, QWidget* parent) : TSettingsPage(services, parent) {
  setObjectName(QStringLiteral("FrameConfigVigilor"));
  Title("LabelTitulo", Translate("Configuración de opciones generales"), 10);

  Heading("LabelAutodiagnostico", Translate("Autodiagnóstico periódico"), 44);
  Text("LabelTextoAutodiagnostico",
       Branded(Translate("El autodiagnóstico de %s verifica de forma periódica que tu equipo está bien protegido."), 5),
       62);
  selfDiagnosis_ = Box("CBActivarAutodiagnostico", Translate("Activar autodiagnóstico periódico"), 92);
  TLink* configure = Link("LinkConfigAutodiagnostico", Translate("Configurar autodiagnóstico periódico"), 112);
  // The box states are not kept anywhere when this link is followed, unlike the unknown-threat
  // page's pending switches.
  connect(configure, &TLink::clicked, this, [this] { Navigation().ShowPage(Page::SelfDiagnosisSettings); });

  Heading("LabelAlertas", Translate("Alertas generales de la aplicación"), 140);
  Text("LabelTextoAlertas",
       Translate("Te permite forzar el que se muestren de nuevo las alertas locales deshabilitadas mediante acciones "
                 "'Cerrar y no mostrar más este aviso' y 'No volver a recordármelo'."),
       158);
  alerts_ = Box("CBActivarAlertas", Translate("Mostrar alertas locales siempre"), 188);

  Heading("LabelEnvioInfo", Branded(Translate("Envío de información a %s"), 2), 216);
  Text(
      "LabelTextoEnvioInfo",
      Branded(Translate(
                  "%s puede enviar información acerca de los ataques y virus detectados de forma anónima para mantener "
                  "actualizada la información acerca de virus en el mundo."),
              6),
      234);
  statistics_ = Box("CBEnvioInfoOrvan", Branded(Translate("Permitir el envío de información a %s"), 2), 264);

  AcceptCancel("WButtonAceptar", "WButtonCancelar");
  SetUpSidePanel();
  FitTexts();

  // Any non-zero value of the key counts as on.
  selfDiagnosis_->setChecked(Services().ReadDword(kPeriodicSelfDiagnosis) != 0);
  statistics_->setChecked(Operations().StatisticsAgreement());
  alerts_->setChecked(Operations().AlertsShownAlways());
  for (TBitCheckBox* box : {selfDiagnosis_, alerts_, statistics_})
    connect(box, &TBitCheckBox::clicked, this, [this] { MarkChanged(); });
}

void TFrameConfigVigilor::AcceptClick() {
  if (Changed())
    Operations().ApplyGeneralOptions(selfDiagnosis_->isChecked(), statistics_->isChecked(), alerts_->isChecked());
  Navigation().ShowPage(Page::Settings);
}

// Nothing was written while the page was open, so leaving is enough to discard the boxes.
void TFrameConfigVigilor::CancelClick() { Navigation().ShowPage(Page::Settings); }
