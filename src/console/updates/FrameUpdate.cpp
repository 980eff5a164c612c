/*
 * Builds the update area's starting page, all in its constructor: a branded title, two paragraphs
 * and a bold request at fixed heights, two icon links and a back button. One link opens the update
 * settings and the other starts an on-demand update at once. LayOutTexts runs last, once every
 * label exists.
 */
#include "updates/FrameUpdate.h"

#include "controls/Link.h"
#include "controls/OrnRoundCorners.h"
#include "pages/PageTable.h"
#include "product/ProductModel.h"
#include "status/StatusPageWidgets.h"

#include <QLabel>
#include <QPushButton>

using namespace status_widgets;

TFrameUpdate::TFrameUpdate(PageServices& services, QWidget* parent) : TUpdatePage(services, parent) {
  setObjectName(QStringLiteral("FrameUpdate"));
  QLabel* title = Title(Branded(Translate("Actualización de %s"), 6));
  title->setObjectName(QStringLiteral("LabelTituloUpdate"));
  title->setWordWrap(true);
  Text("LabelUpdateParrafo1",
       Branded(Translate("%s es capaz de actualizarse automáticamente, de esta manera estarás protegido contra las "
                         "decenas de nuevos virus y otras amenazas que aparecen diariamente."),
               4),
       44);
  Text("LabelUpdateParrafo2",
       Branded(Translate("Estas actualizaciones se realizarán en cuanto %s detecte que estás conectado a Internet, sin "
                         "interrumpir tu trabajo."),
               5),
       84);
  QLabel* request =
      Text("LabelPulsa", Translate("Por favor, haz \"click\" sobre la tarea que deseas realizar"), 126, 16);
  setBold(request, true);

  const QString pictures = QStringLiteral(":/settings/pictures/");
  TLink* settings = IconLink("LinkConfigActualizaciones", Translate("Configurar las actualizaciones"),
                             pictures + "general_options.svg", kRightX + 8, 154, kRightWidth - 8);
  connect(settings, &TLink::clicked, this, [this] { Navigation().ShowUpdateSettings(Page::Update, true); });
  TLink* now = IconLink("LinkActualizarAhora", Branded(Translate("Actualiza %s, ¡Ahora!"), 5), pictures + "updates.svg",
                        kRightX + 8, 196, kRightWidth - 8);
  // The -1 asks for the result page to return to the current page, which is this starting page.
  connect(now, &TLink::clicked, this, [this] { Services().Product().RunUpdate(-1); });

  // The page's notice box has nothing to say: it stays hidden.
  AddNotice("PanelUpdateAviso", QString(), 240).box->hide();
  QPushButton* back = Button("ButtonListaVirusAtras", Translate("Atrás"));
  // Back always goes to the tools page, not to the page visited before, so it lands in the same
  // place however this page was reached.
  connect(back, &QPushButton::clicked, this, [this] { ShowToolsPage(Navigation()); });
  LayOutTexts();
}
