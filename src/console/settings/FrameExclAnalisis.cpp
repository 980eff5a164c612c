/*
 * Exclusions page with two links, one to the excluded-files list and one to the excluded-threats
 * list, and an Atrás button in place of Accept and Cancel. Nothing is edited on this page, so it
 * keeps no changed state and writes nothing.
 */
#include "settings/FrameExclAnalisis.h"

#include "controls/Link.h"
#include "pages/PageTable.h"

#include <QPushButton>

TFrameExclAnalisis::TFrameExclAnalisis(PageServices& services, QWidget* parent) : TSettingsPage(services, parent) {
  setObjectName(QStringLiteral("FrameExclAnalisis"));
  Title("LabelTitulo", Translate("Exclusiones del análisis"), 10);
  Heading("LabelArchivos", Translate("Archivos excluidos del análisis"), 44);
  Text("LabelTextoArchivos",
       Translate("Puedes especificar una lista de archivos que serán excluidos del análisis en busca de virus y otras "
                 "amenazas desconocidas."),
       62);
  Text("LabelRiesgoArchivos", Translate("Excluir archivos del análisis supone un riesgo para la seguridad de tu PC."),
       94, 14);
  LinkExclusionesArchivos = Link("LinkExclusionesArchivos", Translate("Configurar lista de exclusiones"), 114);
  Heading("LabelAmenazas", Translate("Amenazas excluidas del análisis"), 148);
  Text("LabelTextoAmenazas",
       Translate("Puedes especificar una lista de programas espía (Spyware), herramientas de hacking, marcadores "
                 "telefónicos (Dialers) y bromas (Jokes) que serán excluidos del análisis."),
       166);
  Text("LabelRiesgoAmenazas",
       Translate("Excluir programas maliciosos del análisis supone un riesgo para la seguridad de tu PC."), 198, 14);
  LinkExclusionesMalware = Link("LinkExclusionesMalware", Translate("Configurar lista de exclusiones"), 218);
  // Its position is worked out from kRightX and kRightWidth, so it moves with the right column.
  WButtonErrorUpdateVolver = Button("WButtonErrorUpdateVolver", Translate("Atrás"), kRightX + kRightWidth - 75);
  SetUpSidePanel();
  FitTexts();

  connect(LinkExclusionesArchivos, &TLink::clicked, this, [this] { Navigation().ShowPage(Page::ExclusionsFiles); });
  connect(LinkExclusionesMalware, &TLink::clicked, this, [this] { Navigation().ShowPage(Page::ExclusionsMalware); });
  // Going back uses ShowAdminPage, so the administrator check runs again. It opens
  // Page::Exclusions, the same page the settings home's unknown-threat link opens.
  connect(WButtonErrorUpdateVolver, &QPushButton::clicked, this,
          [this] { Navigation().ShowAdminPage(Page::Exclusions); });
}
