/*
 * Fills the services page with five icon links stacked in the right column. Each link is bound to
 * a callback: opening a named service, showing the mail support page, or starting a file
 * submission and showing its wizard.
 */
#include "tools/FServiciosVigilor.h"

#include "controls/Link.h"
#include "pages/PageTable.h"
#include "submission/SubmissionSession.h"

#include <algorithm>
#include <functional>

namespace {
constexpr int kLinksTop = 50, kLinkGap = 14;
}  // namespace

TFServiciosVigilor::TFServiciosVigilor(PageServices& services, QWidget* parent) : TLinkPage(services, parent) {
  setObjectName(QStringLiteral("FServiciosVigilor"));
  Title(Translate("Servicios"));
  Explanation(
      Translate("El área de servicios te permitirá acceder al soporte técnico y mantenerte al día acerca de las "
                "últimas amenazas aparecidas."));

  const QString shell = QStringLiteral(":/shell/pictures/");
  // One link per entry, laid out in this order from top to bottom.
  const struct {
    const char* name;
    QString caption;
    QString icon;
    std::function<void()> click;
  } links[] = {
      {"LinkAreaPersonal", Translate("Área personal de descargas"), shell + "menu_tips.svg",
       [this] { OpenService("PersonalDownload"); }},
      {"LinkSoporteWeb", Translate("Soporte técnico en la Web"), shell + "menu_help.svg",
       [this] { OpenService("Support"); }},
      {"LinkSoporteViaCorreo", Translate("Soporte vía correo electrónico"), shell + "menu_contacts.svg",
       [this] { Navigation().ShowPage(Page::SupportStart); }},
      {"LinkArchivosSospechosos", Branded(Translate("Envío de archivos sospechosos a %s"), 2),
       shell + "area_report.svg", [this] { StartFileSubmission(); }},
      {"LinkVirusInfo", Translate("Área de Security Info en la Web"), shell + "news.svg",
       [this] { OpenService("MalwareInfo"); }},
  };
  int y = kLinksTop;
  for (const auto& entry : links) {
    TLink* link = IconLink(entry.name, entry.caption, entry.icon, kRightX, y, kRightWidth);
    // A link shorter than the icon is moved down by half the difference, so it is centred on the
    // icon's height.
    if (link->height() < kIconSize) link->move(link->x(), y + (kIconSize - link->height()) / 2);
    connect(link, &TLink::clicked, this, entry.click);
    // The next link starts below the taller of the icon and the link, plus 14 pixels.
    y += std::max(kIconSize, link->height()) + kLinkGap;
  }
}

void TFServiciosVigilor::StartFileSubmission() {
  // The session is started before the page is shown, so the wizard opens on it.
  Services().Submission().Start(SubmissionSession::kFileSubmission);
  Navigation().ShowPage(Page::Submission);
}
