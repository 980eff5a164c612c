// Every link of the tools page (66) and the services page (3) reaches its page, its wizard,
// the bulletins or the address of its service page.
#include "pages/MemoryPageServices.h"
#include "controls/Link.h"
#include "controls/OrnHTMLLabel.h"
#include "tools/FServiciosVigilor.h"
#include "tools/FrameHerramientas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ToolsPagesTest : public ::testing::Test {
 protected:
  ToolsPagesTest() {
    services.context.branding = {QString(), "Orvan", "Orvan Labs", "", "", "Orvan Antivirus", "", ""};
    services.context.openServicePage = [this](const QString& key) { services.calls.push_back("service " + key.toStdString()); };
    host.startSupportQuestion = [this] { services.calls.push_back("support question"); };
    host.startSuggestion = [this] { services.calls.push_back("suggestion"); };
    host.startFileSubmission = [this] { services.calls.push_back("file submission"); };
    host.showBulletins = [this] { services.calls.push_back("bulletins"); };
    host.runVulnerabilityTool = [this] { services.calls.push_back("vulnerability tool"); };
  }

  template <typename Page>
  void build() {
    frame = std::make_unique<Page>(services, host, nullptr);
  }
  // Clicks a link as the user does and returns what the click asked for.
  std::vector<std::string> clickLink(const char* name) {
    auto* link = frame->findChild<TLink*>(QLatin1String(name));
    EXPECT_NE(link, nullptr) << name;
    if (link) emit link->clicked();
    return services.takeCalls();
  }

  MemoryPageServices services;
  ToolsPageHost host;
  std::unique_ptr<TPageFrame> frame;
};

struct LinkCase {
  const char* link;
  const char* caption;
  std::vector<std::string> calls;
};

TEST_F(ToolsPagesTest, EveryToolsLinkReachesItsTarget) {
  build<TFrameHerramientas>();
  const LinkCase cases[] = {
      {"LinkActualizacion", "Actualización de Orvan Antivirus", {"page 1"}},
      {"LinkListaVirus", "Lista de virus y amenazas detectables", {"page 34"}},
      {"LinkSugerencias", "Buzón de sugerencias", {"suggestion"}},
      {"LinkVulnerabilidades", "Detección de vulnerabilidades", {"vulnerability tool"}},
      {"LinkCanalesNoticias", "Canales de noticias Orvan", {"bulletins"}},
      {"LinkCopiaSeguridadIE", "Copia de seguridad de configuración de Internet Explorer", {"page 71"}},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(frame->findChild<TLink*>(QLatin1String(c.link))->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(clickLink(c.link), c.calls);
  }
}

TEST_F(ToolsPagesTest, TheCleaningToolLinkOpensItsServicePage) {
  build<TFrameHerramientas>();
  auto* label = frame->findChild<TOrnHTMLLabel*>(QStringLiteral("OrnHTMLLabelHerramientaLimpieza"));
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->plainText().endsWith(QStringLiteral("Orvan Rescue Tool")));
  EXPECT_EQ(label->linkAddresses(), QStringList{QString()});
  emit label->linkClicked(QString());
  EXPECT_EQ(services.takeCalls(), std::vector<std::string>{"service OrvanRescueTool"});
}

TEST_F(ToolsPagesTest, LinksWithoutTheirProductPartDoNothing) {
  host = {};
  services.context.openServicePage = nullptr;
  build<TFrameHerramientas>();
  for (const char* name : {"LinkSugerencias", "LinkVulnerabilidades", "LinkCanalesNoticias"})
    EXPECT_TRUE(clickLink(name).empty()) << name;
  emit frame->findChild<TOrnHTMLLabel*>(QStringLiteral("OrnHTMLLabelHerramientaLimpieza"))->linkClicked(QString());
  EXPECT_TRUE(services.takeCalls().empty());
  build<TFServiciosVigilor>();
  for (const char* name : {"LinkAreaPersonal", "LinkSoporteViaCorreo", "LinkArchivosSospechosos"})
    EXPECT_TRUE(clickLink(name).empty()) << name;
}

TEST_F(ToolsPagesTest, EveryServicesLinkReachesItsTarget) {
  build<TFServiciosVigilor>();
  const LinkCase cases[] = {
      {"LinkAreaPersonal", "Área personal de descargas", {"service PersonalDownload"}},
      {"LinkSoporteWeb", "Soporte técnico en la Web", {"service Support"}},
      {"LinkSoporteViaCorreo", "Soporte vía correo electrónico", {"support question"}},
      {"LinkArchivosSospechosos", "Envío de archivos sospechosos a Orvan Labs", {"file submission"}},
      {"LinkVirusInfo", "Área de Security Info en la Web", {"service MalwareInfo"}},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(frame->findChild<TLink*>(QLatin1String(c.link))->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(clickLink(c.link), c.calls);
  }
}

// In a font wider than the page's design font, no text of either page is cut or overlaps.
TEST_F(ToolsPagesTest, TextsFitTheirPlaces) {
  for (int page : {3, 66}) {
    if (page == 3) build<TFServiciosVigilor>(); else build<TFrameHerramientas>();
    SCOPED_TRACE(page);
    std::vector<QRect> placed;
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      auto* text = qobject_cast<QLabel*>(child);
      if (!text || text->text().isEmpty()) continue;
      EXPECT_GE(text->height(), text->heightForWidth(text->width())) << text->objectName().toStdString();
      EXPECT_LE(text->geometry().bottom(), frame->height()) << text->objectName().toStdString();
      for (const QRect& other : placed) EXPECT_FALSE(other.intersects(text->geometry())) << text->objectName().toStdString();
      placed.push_back(text->geometry());
    }
  }
}

}  // namespace
