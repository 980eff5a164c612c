// Every link of the tools page (66) and the services page (3) reaches its page, its wizard,
// the product's bulletins or vulnerability tool, or the address of its service page.
#include "controls/Link.h"
#include "controls/OrnHTMLLabel.h"
#include "pages/MemoryPageServices.h"
#include "tools/FServiciosVigilor.h"
#include "tools/FrameHerramientas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kNoWizard = -1;

struct LinkCase {
  const char* link;
  const char* caption;
  std::vector<std::string> calls;
  int wizard = kNoWizard;  // the mode of the wizard the link starts
};

class ToolsPagesTest : public ::testing::Test {
 protected:
  ToolsPagesTest() {
    services.context.branding = {QString(), "Orvan", "Orvan Labs", "", "", "Orvan Antivirus", "", ""};
    services.context.openServicePage = [this](const QString& key) {
      services.calls.push_back("service " + key.toStdString());
    };
  }

  template <typename Page>
  void build() {
    frame = std::make_unique<Page>(services, nullptr);
  }
  // Clicks a link as the user does and returns what the click asked for. The wizard session
  // holds a text and no mode before, so that the start of a wizard shows.
  std::vector<std::string> clickLink(const char* name) {
    services.submission.mode = kNoWizard;
    services.submission.messageText = "old text";
    auto* link = frame->findChild<TLink*>(QLatin1String(name));
    EXPECT_NE(link, nullptr) << name;
    if (link) emit link->clicked();
    return services.takeCalls();
  }
  // Each link's caption, what its click asks for, and the wizard it starts (its mode and an
  // emptied text) or none.
  void checkLinks(const std::vector<LinkCase>& cases) {
    for (const LinkCase& c : cases) {
      SCOPED_TRACE(c.link);
      EXPECT_EQ(frame->findChild<TLink*>(QLatin1String(c.link))->text(), QString::fromUtf8(c.caption));
      EXPECT_EQ(clickLink(c.link), c.calls);
      EXPECT_EQ(services.submission.mode, c.wizard);
      EXPECT_EQ(services.submission.messageText, c.wizard == kNoWizard ? "old text" : "");
    }
  }

  MemoryPageServices services;
  std::unique_ptr<TPageFrame> frame;
};

TEST_F(ToolsPagesTest, EveryToolsLinkReachesItsTarget) {
  build<TFrameHerramientas>();
  checkLinks({
      {"LinkActualizacion", "Actualización de Orvan Antivirus", {"page 1"}},
      {"LinkListaVirus", "Lista de virus y amenazas detectables", {"page 34"}},
      {"LinkSugerencias", "Buzón de sugerencias", {"page 13"}, SubmissionSession::kSuggestion},
      {"LinkVulnerabilidades", "Detección de vulnerabilidades", {"RunVulnerabilityTool"}},
      {"LinkCanalesNoticias", "Canales de noticias Orvan", {"ShowBulletins"}},
      {"LinkCopiaSeguridadIE", "Copia de seguridad de configuración de Internet Explorer", {"page 71"}},
  });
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

TEST_F(ToolsPagesTest, ServiceLinksWithoutAnOpenerDoNothing) {
  services.context.openServicePage = nullptr;
  build<TFrameHerramientas>();
  emit frame->findChild<TOrnHTMLLabel*>(QStringLiteral("OrnHTMLLabelHerramientaLimpieza"))->linkClicked(QString());
  EXPECT_TRUE(services.takeCalls().empty());
  build<TFServiciosVigilor>();
  for (const char* name : {"LinkAreaPersonal", "LinkSoporteWeb", "LinkVirusInfo"})
    EXPECT_TRUE(clickLink(name).empty()) << name;
}

TEST_F(ToolsPagesTest, EveryServicesLinkReachesItsTarget) {
  build<TFServiciosVigilor>();
  checkLinks({
      {"LinkAreaPersonal", "Área personal de descargas", {"service PersonalDownload"}},
      {"LinkSoporteWeb", "Soporte técnico en la Web", {"service Support"}},
      {"LinkSoporteViaCorreo", "Soporte vía correo electrónico", {"page 38"}},
      {"LinkArchivosSospechosos",
       "Envío de archivos sospechosos a Orvan Labs",
       {"page 14"},
       SubmissionSession::kFileSubmission},
      {"LinkVirusInfo", "Área de Security Info en la Web", {"service MalwareInfo"}},
  });
}

// In a font wider than the page's design font, no text of either page is cut or overlaps.
TEST_F(ToolsPagesTest, TextsFitTheirPlaces) {
  for (int page : {3, 66}) {
    if (page == 3)
      build<TFServiciosVigilor>();
    else
      build<TFrameHerramientas>();
    SCOPED_TRACE(page);
    std::vector<QRect> placed;
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      auto* text = qobject_cast<QLabel*>(child);
      if (!text || text->text().isEmpty()) continue;
      EXPECT_GE(text->height(), text->heightForWidth(text->width())) << text->objectName().toStdString();
      EXPECT_LE(text->geometry().bottom(), frame->height()) << text->objectName().toStdString();
      for (const QRect& other : placed)
        EXPECT_FALSE(other.intersects(text->geometry())) << text->objectName().toStdString();
      placed.push_back(text->geometry());
    }
  }
}

}  // namespace
