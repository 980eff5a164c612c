#include "settings/FrameExclAnalisis.h"

#include "app/PageTable.h"
#include "controls/Link.h"
#include "controls/PageGeometry.h"
#include "controls/TextFit.h"
#include "settings/ExclusionPages.h"

#include <QLabel>
#include <QPushButton>

using namespace exclusion_pages;

namespace {

// A section: heading, text, warning and link, one below the other; returns the link.
TLink* section(QWidget* page, int& y, const char* heading, const char* text, const char* warning, const char* linkName) {
  y = Heading(page, "", Translate(heading), y)->geometry().bottom() + 6;
  y = Text(page, "", Translate(text), y)->geometry().bottom() + 4;
  y = Text(page, "", Translate(warning), y)->geometry().bottom() + 6;
  TLink* link = NamedLink(page, linkName, Translate("Configurar lista de exclusiones"));
  link->setGeometry(kRightX + 8, y, kRightWidth - 8, 18);
  FitHeightToText(link);
  y = link->geometry().bottom() + 18;
  return link;
}

}  // namespace

TFrameExclAnalisis::TFrameExclAnalisis(PageServices& services, QWidget* parent) : TPageFrame(services, parent) {
  setObjectName(QStringLiteral("FrameExclAnalisis"));
  resize(page_geometry::kWidth, page_geometry::kHeight);
  int y = Title(this, "LabelTitulo", Translate("Exclusiones del análisis"))->geometry().bottom() + 14;
  LinkExclusionesArchivos =
      section(this, y, "Archivos excluidos del análisis",
              "Puedes especificar una lista de archivos que serán excluidos del análisis en busca de virus y otras "
              "amenazas desconocidas.",
              "Excluir archivos del análisis supone un riesgo para la seguridad de tu PC.", "LinkExclusionesArchivos");
  LinkExclusionesMalware =
      section(this, y, "Amenazas excluidas del análisis",
              "Puedes especificar una lista de programas espía (Spyware), herramientas de hacking, marcadores "
              "telefónicos (Dialers) y bromas (Jokes) que serán excluidos del análisis.",
              "Excluir programas maliciosos del análisis supone un riesgo para la seguridad de tu PC.",
              "LinkExclusionesMalware");
  WButtonErrorUpdateVolver =
      Button(this, "WButtonErrorUpdateVolver", Translate("Atrás"),
             QRect(page_geometry::kWidth - 110, std::max(y, page_geometry::kHeight - 32), 90, 24));

  PageNavigation& navigation = Services().Navigation();
  connect(LinkExclusionesArchivos, &TLink::clicked, this, [&navigation] { navigation.ShowPage(Page::ExclusionsFiles); });
  connect(LinkExclusionesMalware, &TLink::clicked, this, [&navigation] { navigation.ShowPage(Page::ExclusionsMalware); });
  connect(WButtonErrorUpdateVolver, &QPushButton::clicked, this,
          [&navigation] { navigation.ShowAdminPage(Page::Exclusions); });
}
