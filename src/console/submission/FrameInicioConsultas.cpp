/*
 * Builds the entry page for support questions. The two paragraphs are fitted to their text and
 * stacked 10 pixels apart, followed by a rounded panel holding the FAQ link and a closing
 * paragraph, with the panel's height taken from its content. Cancelar and Atrás go to the services
 * page. Siguiente starts the submission session in support-question mode and then shows the
 * support query page, which StartSupportMessage also offers to other pages.
 */
#include "submission/FrameInicioConsultas.h"

#include "controls/Link.h"
#include "controls/OrnRoundCorners.h"
#include "controls/TextFit.h"
#include "pages/PageTable.h"
#include "status/StatusPageWidgets.h"
#include "submission/SubmissionSession.h"

#include <QLabel>
#include <QPushButton>

using namespace status_widgets;

namespace {
constexpr int kPanelPadding = 8;
const QColor kPanelBorder(0x9C, 0xB6, 0xD6), kPanelFill(0xF1, 0xF5, 0xFB);
}  // namespace

// The session is started before the page is shown, so the query page finds the mode already set.
void StartSupportMessage(PageServices& services, int mode) {
  services.Submission().Start(mode);
  services.Navigation().ShowPage(Page::SupportQuery);
}

TFrameInicioConsultas::TFrameInicioConsultas(PageServices& services, QWidget* parent) : TLinkPage(services, parent) {
  setObjectName(QStringLiteral("FrameInicioConsultas"));
  Explanation(
      Translate("El área de servicios te permitirá acceder al soporte técnico y mantenerte al día acerca de las "
                "últimas amenazas aparecidas."),
      Translate("Servicios"));
  Title(Translate("Envíanos tu consulta"));
  Heading("LabelSubTitulo", Translate("Enviar consulta a soporte técnico"), 40);
  QLabel* first =
      Text("LabelParrafo1",
           Branded(Translate("En %s te ofrecemos la posibilidad de consultar, a nuestro equipo de soporte "
                             "técnico vía correo electrónico, cualquier duda o problema que pueda surgirte."),
                   1),
           64);
  FitHeightToText(first);
  QLabel* second =
      Text("LabelParrafo2",
           Translate("Previamente te recomendamos que consultes nuestras FAQs (preguntas más frecuentes con "
                     "sus respuestas) por si tu consulta ya tiene respuesta."),
           first->y() + first->height() + 10);
  FitHeightToText(second);

  auto* panel = new TOrnRoundCorners(this);
  panel->setObjectName(QStringLiteral("PanelFAQs"));
  panel->setColours(kPanelBorder, kPanelFill);
  // The height of 60 is provisional; the panel is resized once its last paragraph has its fitted
  // height.
  panel->setGeometry(kRightX, second->y() + second->height() + 14, kRightWidth, 60);
  TLink* faqs = NamedLink(panel, "LinkMasDatos", Translate("Consultar las FAQs ahora"));
  faqs->adjustSize();
  faqs->move(kPanelPadding, kPanelPadding);
  connect(faqs, &TLink::clicked, this, &TFrameInicioConsultas::LinkMasDatosClick);
  QLabel* after = label(panel, "LabelParrafo3",
                        Translate("Si después de revisar nuestras FAQs no has solucionado el problema, pulsa el botón "
                                  "Siguiente para continuar el proceso de envío de tu consulta."),
                        QRect(kPanelPadding, faqs->y() + faqs->height() + 6, kRightWidth - 2 * kPanelPadding, 28));
  after->setWordWrap(true);
  FitHeightToText(after);
  // The panel ends 8 pixels below the paragraph; for example a link at 8 with height 20 puts the
  // paragraph at 34, and a fitted height of 28 makes the panel 70 high.
  panel->resize(panel->width(), after->y() + after->height() + kPanelPadding);

  connect(Button("BotonCancelar", Translate("Cancelar")), &QPushButton::clicked, this,
          &TFrameInicioConsultas::BotonVolverClick);
  connect(Button("BotonSiguiente", Translate("Siguiente >")), &QPushButton::clicked, this,
          &TFrameInicioConsultas::BotonSiguienteClick);
  connect(Button("BotonAtras", Translate("< Atrás")), &QPushButton::clicked, this,
          &TFrameInicioConsultas::BotonVolverClick);
  LayOutTexts();
}

void TFrameInicioConsultas::LinkMasDatosClick() {
  const ConsoleContext& context = Services().Context();
  // Nothing happens when no help callback was given.
  if (context.openHelpMapId) context.openHelpMapId(500, Translate("Faqs_sp.htm"));
}

void TFrameInicioConsultas::BotonSiguienteClick() {
  StartSupportMessage(Services(), SubmissionSession::kSupportQuestion);
}

void TFrameInicioConsultas::BotonVolverClick() { Services().Navigation().ShowPage(Page::Services); }
