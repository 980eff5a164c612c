/*
 * Builds the introduction page of the file submission: a title, a branded heading, three branded
 * paragraphs and a notice to connect to the internet first. The second and third paragraphs and
 * the notice are placed 40, 80 and 110 pixels below the first paragraph's top. Cancelar and Atrás
 * both return to the area, and Siguiente shows the support query page.
 */
#include "submission/FrameEnvioSOS.h"

#include "pages/PageTable.h"

#include <QLabel>
#include <QPushButton>

TFrameEnvioSOS::TFrameEnvioSOS(PageServices& services, QWidget* parent) : TSubmissionPage(services, parent) {
  setObjectName(QStringLiteral("FrameEnvioSOS"));
  Title(Translate("Envíanos archivos sospechosos"));
  Heading("Label45", Services().Branding(3), 44);
  QLabel* first = Text("LabelParrafo1",
                       Filled(Translate("En %s te ofrecemos la oportunidad de disponer del servicio de resolución "
                                        "urgente de nuevos virus y resto de amenazas. Podrás utilizar este servicio "
                                        "durante el período de vigencia de tu %s."),
                              {Services().Branding(2), Services().Branding(4)}),
                       66);
  Text("LabelParrafo2",
       Branded(
           Translate("Si durante un análisis se ha cambiado el nombre de algún archivo o sospechas que te encuentras "
                     "bajo los efectos de un nuevo virus u otra amenaza, puedes enviarlo a %s para que lo analicemos."),
           1),
       first->y() + 40);
  Text("LabelParrafo3",
       Branded(Translate("Pulsa el botón Siguiente para continuar el proceso de envio de archivos sospechosos a %s."),
               3),
       first->y() + 80);
  AddNotice("PanelAviso", Translate("Te recomendamos establecer una conexión a internet antes de realizar el envío."),
            first->y() + 110);

  QPushButton* cancel = Button("ButtonCancelar", Translate("Cancelar"));
  QPushButton* next = Button("ButtonSiguiente", Translate("Siguiente >"));
  QPushButton* back = Button("ButtonAtras", Translate("< Atrás"));
  connect(cancel, &QPushButton::clicked, this, [this] { BackToArea(); });
  connect(back, &QPushButton::clicked, this, [this] { BackToArea(); });
  // Siguiente only changes page; it starts no session itself.
  connect(next, &QPushButton::clicked, this, [this] { Navigation().ShowPage(Page::SupportQuery); });
  LayOutTexts();
}
