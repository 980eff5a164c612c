/*
 * Builds the tools page as two columns of icon links, each with a wrapped description under it,
 * placed below a bold request line. The constructor lays out each column from top to bottom by
 * passing a running y through Tool. Tool creates the link, fits the link and its description to
 * their text, connects the click to one member handler, and returns where the next tool starts.
 * Both columns start from the same top, so their first rows line up. The click handlers only
 * forward to navigation, the product model or the support-message flow.
 */
#include "tools/FrameHerramientas.h"

#include "controls/Link.h"
#include "controls/TextFit.h"
#include "pages/PageTable.h"
#include "product/ProductModel.h"
#include "status/StatusPageWidgets.h"
#include "submission/FrameInicioConsultas.h"
#include "submission/SubmissionSession.h"

#include <QLabel>

#include <algorithm>

using namespace status_widgets;

namespace {
// The second column starts one column width plus an 18-pixel gutter to the right of the first
// column's left edge, kRightX.
constexpr int kColumnWidth = 222, kSecondColumnX = TLinkPage::kRightX + kColumnWidth + 18;
constexpr int kToolsTop = 74, kToolGap = 16;
}  // namespace

TFrameHerramientas::TFrameHerramientas(PageServices& services, QWidget* parent) : TLinkPage(services, parent) {
  setObjectName(QStringLiteral("FrameHerramientas"));
  Title(Translate("Herramientas"));
  QLabel* request =
      label(this, "LabelPulsa", Translate("Por favor, haz \"click\" sobre la herramienta a la que deseas acceder"),
            QRect(kRightX, 42, kRightWidth, 14));
  request->setWordWrap(true);
  setBold(request, true);
  // The tools never start above kToolsTop (74). A request line that wraps onto more lines pushes
  // both columns down.
  const int top = std::max(kToolsTop, request->y() + FitHeightToText(request) + request->height() + 14);

  const QString settings = QStringLiteral(":/settings/pictures/");
  const QString shell = QStringLiteral(":/shell/pictures/");
  int y = top;
  y = Tool("LinkActualizacion", Branded(Translate("Actualización de %s"), 5), "LabelActualizacion",
           Branded(Translate("Asistente para actualizar %s y configurar las actualizaciones."), 5),
           settings + "updates.svg", kRightX, y, &TFrameHerramientas::UpdateClick);
  y = Tool("LinkListaVirus", Translate("Lista de virus y amenazas detectables"), "LabelListaVirus",
           Branded(Translate("Puedes consultar qué virus puede detectar la versión de %s que tienes instalada."), 5),
           shell + "area_status.svg", kRightX, y, &TFrameHerramientas::KnownThreatsClick);
  // This is the last tool of the left column, so the y it returns is not kept.
  Tool("LinkSugerencias", Translate("Buzón de sugerencias"), "LabelSugerencias",
       Branded(Translate("Te agradeceremos cualquier comentario sobre tu experiencia de uso, errores, etc. de %s."), 5),
       shell + "menu_contacts.svg", kRightX, y, &TFrameHerramientas::SuggestionsClick);
  // Resetting y to the same top starts the right column level with the left one.
  y = top;
  y = Tool("LinkVulnerabilidades", Translate("Detección de vulnerabilidades"), "LabelVulnerabilidades",
           Translate("Utiliza esta herramienta para localizar vulnerabilidades en tu PC."),
           settings + "vulnerabilities.svg", kSecondColumnX, y, &TFrameHerramientas::VulnerabilitiesClick);
  y = Tool("LinkCanalesNoticias", Translate("Canales de noticias Orvan"), "LabelCanalesNoticias",
           Branded(Translate("Suscríbete a los canales de noticias para sacar el máximo rendimiento a %s."), 5),
           shell + "news.svg", kSecondColumnX, y, &TFrameHerramientas::NewsChannelsClick);
  Tool("LinkCopiaSeguridadIE", Translate("Copia de seguridad de configuración de Internet Explorer"),
       "LabelCopiaSeguridadIE",
       Translate(
           "Te permite corregir cambios realizados por software malicioso en la configuración de Internet Explorer."),
       settings + "browser_recovery.svg", kSecondColumnX, y, &TFrameHerramientas::BrowserRecoveryClick);

  ToolsAreaColumn();
}

int TFrameHerramientas::Tool(const char* name, const QString& caption, const char* descriptionName,
                             const QString& description, const QString& icon, int x, int y,
                             void (TFrameHerramientas::*click)()) {
  // Every link has the fixed column width, so links in the two columns, 18 pixels apart, cannot
  // overlap.
  TLink* link = IconLink(name, caption, icon, x, y, kColumnWidth);
  setBold(link, true);
  FitHeightToText(link);
  connect(link, &TLink::clicked, this, click);
  // The description starts 2 pixels below the fitted link, with the same x and width. Its 28-pixel
  // height is only a starting value, since FitHeightToText resizes it below.
  QLabel* text =
      label(this, descriptionName, description, QRect(link->x(), link->y() + link->height() + 2, link->width(), 28));
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FitHeightToText(text);
  // The next tool starts kToolGap below whichever ends lower: the icon (y + kIconSize) or the
  // description. For example, a description ending at 130 below a shorter icon gives 146.
  return std::max(y + kIconSize, text->y() + text->height()) + kToolGap;
}

void TFrameHerramientas::UpdateClick() { Navigation().ShowUpdateArea(-1); }
void TFrameHerramientas::KnownThreatsClick() { Navigation().ShowPage(Page::KnownThreats); }
void TFrameHerramientas::SuggestionsClick() { StartSupportMessage(Services(), SubmissionSession::kSuggestion); }
void TFrameHerramientas::VulnerabilitiesClick() { Services().Product().RunVulnerabilityTool(); }
void TFrameHerramientas::NewsChannelsClick() { Services().Product().ShowBulletins(); }
void TFrameHerramientas::BrowserRecoveryClick() { Navigation().ShowPage(Page::BrowserRecovery); }
