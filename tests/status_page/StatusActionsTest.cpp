// What the status page's links do: the recommendation codes, the protection rows, the boxes
// and the left column.
#include "StatusPageFixture.h"

#include "services/AlertWindows.h"

#include <gtest/gtest.h>

namespace {

// Turns UTF-8 literals into QString so accented expectations compare correctly.
QString u(const char* text) { return QString::fromUtf8(text); }

// One recommendation code, the link text it must show, and the calls recorded when it is clicked
// with and without administrative rights.
struct CodeCase {
  std::uint32_t code;
  const char* text;
  std::vector<std::string> click;  // with administrative rights
  // For codes that need rights, this list stops at the single "admin" line, with nothing after it.
  std::vector<std::string> withoutRights;
};

TEST_F(StatusPageTest, RecommendationCodesTextAndClick) {
  const std::vector<std::string> none;
  // Codes with an empty text hide the recommendation panel. The restart codes and the update code
  // record the same calls whether or not the user has rights.
  const CodeCase cases[] = {
      {0x100000, "Activar el resto de protecciones Orvan", none, none},
      {0x100001, "Instalar protección contra amenazas desconocidas", none, none},
      {0x200000, "Reiniciar el equipo", Calls({"RunProductProgram AvJobs.exe /Reiniciar"}),
       Calls({"RunProductProgram AvJobs.exe /Reiniciar"})},
      {0x200001, "Reiniciar el equipo", Calls({"RunProductProgram AvJobs.exe /Reiniciar"}),
       Calls({"RunProductProgram AvJobs.exe /Reiniciar"})},
      {0x200002, "Reiniciar el equipo", Calls({"RunProductProgram AvJobs.exe /Reiniciar"}),
       Calls({"RunProductProgram AvJobs.exe /Reiniciar"})},
      {0x300000, "Revisar el componente de autodiagnóstico", Calls({"box Error en el componente de autodiagnóstico"}),
       Calls({"box Error en el componente de autodiagnóstico"})},
      {0x300001, "Revisar la protección contra virus y otras amenazas conocidas", Calls({"admin"}), Calls({"admin"})},
      {0x300002, "Revisar la protección contra amenazas desconocidas", Calls({"admin", "page 50"}), Calls({"admin"})},
      {0x300003, "Revisar la protección contra accesos inseguros a Internet",
       Calls({"admin", "box Error interno en el antivirus"}), Calls({"admin"})},
      {0x300004, "Revisar la protección contra intrusiones", Calls({"admin", "page 78"}), Calls({"admin"})},
      {0x400000, "Activar la protección contra virus y otras amenazas conocidas",
       Calls({"admin", "SwitchResidentProtection 1", "RequestDiagnosis 0"}), Calls({"admin"})},
      {0x400001, "Activar la protección contra amenazas desconocidas",
       Calls({"admin", "SwitchTechnologies 1", "SwitchTechnologies 1", "SwitchNetworkVirusProtection 1",
              "RequestDiagnosis 0"}),
       Calls({"admin"})},
      {0x400002, "Activar la protección contra accesos inseguros a Internet",
       Calls({"admin", "SwitchUnsafeInternetOn", "RequestDiagnosis 0"}), Calls({"admin"})},
      {0x400003, "Activar la protección contra intrusiones",
       Calls({"admin", "SwitchIntrusionAndNetworkOn", "RequestDiagnosis 0"}), Calls({"admin"})},
      {0x40000B, "Activar actualizaciones automáticas",
       Calls({"admin", "write 0x1 0x40004 1", "save", "PostMonitorCommand 1006 7", "RequestDiagnosis 0"}),
       Calls({"admin"})},
      {0x40000C, "", Calls({"admin", "PostMonitorCommand 1002 21", "RequestDiagnosis 0"}), Calls({"admin"})},
      {0x500001, "Actualizar Orvan", Calls({"RunUpdateUnlessRunning"}), Calls({"RunUpdateUnlessRunning"})},
      {0x100002, "", none, none},
      {0x300005, "", none, none},
  };
  fake.config[{1, 0x40004}] = 0;  // no update request at refresh for 0x500001
  for (const CodeCase& c : cases) {
    // This is reset on each pass because the previous pass ended with rights turned off.
    fake.administrator = true;
    // open drains the calls made by its own refresh, so the take() after the click holds only the
    // click's calls.
    open(results(60, c.code));
    EXPECT_EQ(linkText("LinkAccionATomar"), u(c.text)) << std::hex << c.code;
    // The panel is visible exactly when the code has a non-empty text.
    EXPECT_EQ(shown("PanelRecomendacion"), *c.text != '\0') << std::hex << c.code;
    // A code without text is exercised by calling the handler directly instead of through the
    // link's signal.
    if (*c.text)
      clickLink("LinkAccionATomar");
    else
      page->LinkAccionATomarClick();
    EXPECT_EQ(fake.take(), c.click) << std::hex << c.code;
    fake.administrator = false;
    // The second click stays on the same page and only takes the rights away.
    page->LinkAccionATomarClick();
    EXPECT_EQ(fake.take(), c.withoutRights) << std::hex << c.code;
  }
}

// No results are published here, so the page shows the store's initial content. That content
// carries code 0x300000, the self-diagnosis error box.
TEST_F(StatusPageTest, DiagnosisErrorBoxText) {
  open();
  page->LinkAccionATomarClick();
  const auto boxes = alerts::TakeAutoAnsweredBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, u("Error en el componente de autodiagnóstico"));
  EXPECT_EQ(boxes[0].text,
            u("Se ha producido un error interno en el componente de autodiagnóstico<BR><BR><B>Recomendación</B><BR>"
              "Te recomendamos que reinicies tu ordenador. Si el problema persiste reinstala Orvan.<BR><BR>"
              "Si necesitas la última versión pulsa <A HREF=\"\">aquí</A>."));
  // Only the icon bits of the style are compared.
  EXPECT_EQ(boxes[0].style & 0xF0u, 0x10u) << "error icon";
}

// A firewall row in the error state opens the internal error box. The same row with the rules-file
// value set to 1 opens the pending-restart box instead.
TEST_F(StatusPageTest, InternalErrorAndRestartBoxTexts) {
  fake.firewall = true;
  DiagnosisResults r = results();
  r.setState(diag::kFirewall, HCHK_STATE_ERROR);
  open(r);
  clickLink("LinkMasInfoIntrusiones");
  auto boxes = alerts::TakeAutoAnsweredBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, u("Error interno en el antivirus"));
  EXPECT_EQ(boxes[0].text,
            u("Se ha producido un error interno en Orvan.<BR><BR><B>Recomendación</B><BR>"
              "Te recomendamos que reinicies tu ordenador. Si el problema persiste reinstala el producto.<BR><BR>"
              "Si necesitas la última versión pulsa <A HREF=\"\">aquí</A>."));
  // r keeps its error state, so only the rules-file value differs between the two opens.
  r.setU32(HCHK_RES_RULES_FILE, 1);
  open(r);
  clickLink("LinkMasInfoIntrusiones");
  boxes = alerts::TakeAutoAnsweredBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, u("Pendiente de reinicio"));
  EXPECT_EQ(boxes[0].text, u("Es necesario reiniciar tu ordenador para activar la nueva protección instalada."));
}

// Boxes answered with the link result open the download page. product text 1011 is empty at first,
// so the service page is opened; once it has a value, that address is opened. The box line comes
// last because take() lists recorded calls before boxes, whatever order they happened in.
TEST_F(StatusPageTest, BoxLinkOpensTheDownloadPage) {
  alerts::AnswerBoxes({BSFORMS_IDLINK});
  open();
  page->LinkAccionATomarClick();
  EXPECT_EQ(fake.take(), Calls({"OpenServicePage UpdtDownload", "box Error en el componente de autodiagnóstico"}));
  fake.downloadPage = "https://example.test/download";
  page->LinkAccionATomarClick();
  EXPECT_EQ(fake.take(), Calls({"web https://example.test/download", "box Error en el componente de autodiagnóstico"}));
  // Answered with OK, the box opens nothing.
  alerts::AnswerBoxes({IDOK});
  page->LinkAccionATomarClick();
  EXPECT_EQ(fake.take(), Calls({"box Error en el componente de autodiagnóstico"}));
}

// The row's link, the offset of its state in the results, the state written there, the NetFilter
// and rules-file values, whether a firewall is present, and the expected calls.
struct RowLinkCase {
  const char* link;
  std::size_t offset;
  std::uint32_t state;
  std::uint32_t netFilter, rules;
  bool firewall;
  std::vector<std::string> calls;
};

// State 1 switches the row on. State 2 shows the restart box when the NetFilter value is 1 and the
// internal error box otherwise. For the firewall row, a rules-file value of 1 shows the restart
// box even in state 1. A firewall row in state 2 with no firewall, or in state 4, records nothing.
// The other rows in state 4 check memory and install rights, then run setup with /tp or /cp.
TEST_F(StatusPageTest, RowLinksByState) {
  const RowLinkCase cases[] = {
      {"LinkMasInfoDes", diag::kTechGroup, 1, 0, 0, true,
       Calls({"admin", "SwitchTechnologies 1", "SwitchTechnologies 1", "SwitchNetworkVirusProtection 1",
              "RequestDiagnosis 0"})},
      {"LinkMasInfoDes", diag::kTechGroup, 2, 1, 0, true, Calls({"box Pendiente de reinicio"})},
      {"LinkMasInfoDes", diag::kTechGroup, 2, 0, 0, true, Calls({"box Error interno en el antivirus"})},
      {"LinkMasInfoDes", diag::kTechGroup, 4, 0, 0, true,
       Calls({"MemoryForProtections", "AdministratorToInstall", "RunProductProgram FwSetup.exe /tp"})},
      {"LinkMasInfoConexInternet", diag::kUnsafeInternet, 1, 0, 0, true,
       Calls({"admin", "SwitchUnsafeInternetOn", "RequestDiagnosis 0"})},
      {"LinkMasInfoConexInternet", diag::kUnsafeInternet, 2, 1, 0, true, Calls({"box Pendiente de reinicio"})},
      {"LinkMasInfoConexInternet", diag::kUnsafeInternet, 2, 0, 0, true, Calls({"box Error interno en el antivirus"})},
      {"LinkMasInfoConexInternet", diag::kUnsafeInternet, 4, 0, 0, true,
       Calls({"MemoryForProtections", "AdministratorToInstall", "RunProductProgram FwSetup.exe /cp"})},
      {"LinkMasInfoIntrusiones", diag::kFirewall, 1, 0, 0, true,
       Calls({"admin", "SwitchIntrusionAndNetworkOn", "RequestDiagnosis 0"})},
      {"LinkMasInfoIntrusiones", diag::kFirewall, 1, 0, 1, true, Calls({"box Pendiente de reinicio"})},
      {"LinkMasInfoIntrusiones", diag::kFirewall, 2, 0, 0, true, Calls({"box Error interno en el antivirus"})},
      {"LinkMasInfoIntrusiones", diag::kFirewall, 2, 0, 0, false, {}},
      {"LinkMasInfoIntrusiones", diag::kFirewall, 4, 0, 0, true, {}},
  };
  for (const RowLinkCase& c : cases) {
    fake.firewall = c.firewall;
    DiagnosisResults r = results();
    r.setState(c.offset, c.state);
    r.setU32(HCHK_RES_NETFILTER_FILE, c.netFilter);
    r.setU32(HCHK_RES_RULES_FILE, c.rules);
    open(r);
    EXPECT_TRUE(shown(c.link)) << c.link << " " << c.state;
    clickLink(c.link);
    EXPECT_EQ(fake.take(), c.calls) << c.link << " state " << c.state;
  }
}

// Installation stops at the first failed check. With no memory only MemoryForProtections is
// recorded; with memory but no rights both checks are recorded and setup never runs.
TEST_F(StatusPageTest, InstallNeedsMemoryAndRightsAndSwitchesNeedAdministrator) {
  DiagnosisResults r = results();
  r.setState(diag::kTechGroup, HCHK_STATE_NOT_INSTALLED);
  open(r);
  fake.memory = false;
  page->LinkMasInfoDesClick();
  EXPECT_EQ(fake.take(), Calls({"MemoryForProtections"}));
  fake.memory = true;
  fake.installRights = false;
  page->LinkMasInfoDesClick();
  EXPECT_EQ(fake.take(), Calls({"MemoryForProtections", "AdministratorToInstall"}));

  // Every row is deactivated here; without rights, each of the three clicks records only "admin".
  r.setState(diag::kTechGroup, HCHK_STATE_DEACTIVATED);
  r.setState(diag::kUnsafeInternet, HCHK_STATE_DEACTIVATED);
  r.setState(diag::kFirewall, HCHK_STATE_DEACTIVATED);
  open(r);
  fake.administrator = false;
  page->LinkMasInfoDesClick();
  page->LinkMasInfoConexInternetClick();
  page->LinkMasInfoIntrusionesClick();
  EXPECT_EQ(fake.take(), Calls({"admin", "admin", "admin"}));
}

TEST_F(StatusPageTest, LeftColumnAndStatisticsLinks) {
  // Each link leaves the status page, so each is clicked on the page shown anew.
  struct Case {
    const char* link;
    bool administrator;
    std::vector<std::string> calls;
  };
  // With rights, LinkConfigActualizaciones records "admin" twice before it navigates. The
  // statistics links need no rights at all. Code 0x300005 has no text, so the statistics panel
  // holding LinkEstadisticas is the one shown.
  const Case cases[] = {
      {"LinkConfigProtecciones", true, Calls({"admin", "page 5"})},
      {"LinkConfigActualizaciones", true, Calls({"admin", "admin", "page 28"})},
      {"LinkEstadisticaIzq", true, Calls({"page 76"})},
      {"LinkEstadisticas", true, Calls({"page 76"})},
      {"LinkConfigProtecciones", false, Calls({"admin"})},
      {"LinkConfigActualizaciones", false, Calls({"admin"})},
  };
  for (const Case& c : cases) {
    fake.administrator = c.administrator;
    open(results(60, 0x300005));
    clickLink(c.link);
    EXPECT_EQ(fake.take(), c.calls) << c.link << " administrator " << c.administrator;
  }
}

}  // namespace
