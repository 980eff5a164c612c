// The settings home page, the unknown-threat, unsafe Internet access, vulnerability,
// intrusion, browser-protection and self-diagnosis settings pages, and their side panel.
#include "SettingsPagesFixture.h"

#include "controls/Link.h"
#include "pages/PageFrame.h"
#include "pages/PageTable.h"
#include "services/AlertWindows.h"
#include "services/ProductEnvironment.h"

#include <gtest/gtest.h>
#include <QLabel>

namespace {

using Calls = std::vector<std::string>;

// ---- Home page ----

TEST_F(SettingsPagesTest, EveryHomeLinkReachesItsPageThroughTheAdministratorCheck) {
  // Each home link together with the page it should open.
  const std::pair<const char*, int> links[] = {
      {"LinkConfigurarAmenazasdesconocidas", Page::Exclusions},
      {"LinkConfigurarVulnerabilidades", Page::Vulnerabilities},
      {"LinkConfigIntrusiones", Page::Intrusions},
      {"LinkConfigAccesosInseg", Page::UnsafeInternet},
      {"LinkConfigIExplorer", Page::BrowserProtection},
      {"LinkConfigActualizaciones", Page::UpdateSettings},
      {"LinkConfigOpcGenerales", Page::ResidentSettings},
  };
  // Without administrator rights, a click only records the check and stays on the home page. With
  // rights, the page is opened after the check.
  for (const bool administrator : {true, false}) {
    services.administrator = administrator;
    for (const auto& [link, page] : links) {
      show(Page::Settings);
      calls();
      click(link);
      const Calls expected = administrator ? Calls{"admin", "page " + std::to_string(page)} : Calls{"admin"};
      EXPECT_EQ(calls(), expected) << link;
      EXPECT_EQ(services.Navigation().CurrentPage(), administrator ? page : Page::Settings) << link;
    }
  }
}

TEST_F(SettingsPagesTest, HomePageFormTextsAndSidePanel) {
  // A count of 4 shows as "(4)" in the side-panel link.
  blocked = 4;
  show(Page::Settings);
  EXPECT_EQ(control<QLabel>("LabelTitulo")->text(), QStringLiteral("Configuración"));
  EXPECT_EQ(control<TLink>("LinkConfigOpcGenerales")->text(), QStringLiteral("Configurar las opciones generales"));
  EXPECT_EQ(control<TLink>("LinkProgramasSospechoso")->text(), QStringLiteral("Virus desconocidos bloqueados (4)"));
  // The reminder text includes branding entry 5.
  EXPECT_TRUE(control<QLabel>("LabelRecuerdo")->text().contains(QStringLiteral("Brand5")));
  // Every link lies below the one before it, whatever the font made of them.
  int bottom = 0;
  for (const char* name :
       {"LinkConfigurarAmenazasdesconocidas", "LinkConfigurarVulnerabilidades", "LinkConfigIntrusiones",
        "LinkConfigAccesosInseg", "LinkConfigIExplorer", "LinkConfigActualizaciones", "LinkConfigOpcGenerales"}) {
    const QRect area = control<TLink>(name)->geometry();
    EXPECT_GE(area.top(), bottom) << name;
    bottom = area.bottom();
  }
}

// ---- Side panel ----

TEST_F(SettingsPagesTest, BlockedProgramsLinkShowsTheCountFollowsItAndOpensTheWindow) {
  show(Page::Vulnerabilities);
  auto* link = control<TLink>("LinkProgramasSospechoso");
  // A zero count is shown as "ninguno" rather than as a number.
  EXPECT_EQ(link->text(), QStringLiteral("Virus desconocidos bloqueados (ninguno)"));
  const int separatorY = control<QLabel>("ImagenSeparador")->y();
  blocked = 12345678;
  // Refresh picks up the new count, which the product reads from the fixture's field.
  dynamic_cast<TPageFrame*>(link->window())->Refresh();
  EXPECT_EQ(link->text(), QStringLiteral("Virus desconocidos bloqueados (12345678)"));
  // The longer text must push the separator below the link, and never above where it stood before.
  EXPECT_GE(control<QLabel>("ImagenSeparador")->y(), link->y() + link->height());
  EXPECT_GE(control<QLabel>("ImagenSeparador")->y(), separatorY);
  calls();
  click("LinkProgramasSospechoso");
  EXPECT_EQ(calls(), Calls{"ShowBlockedPrograms"});
}

// The unknown-threat page uses LabelRecuerdoConfig, so code that looks for LabelRecuerdo finds
// nothing there.
TEST_F(SettingsPagesTest, UnknownThreatPageNamesItsReminderLabelItsOwnWay) {
  show(Page::Exclusions);
  EXPECT_NE(control<QLabel>("LabelRecuerdoConfig"), nullptr);
  EXPECT_EQ(control<QLabel>("LabelRecuerdo"), nullptr);
}

// ---- Unknown-threat protection ----

TEST_F(SettingsPagesTest, UnknownThreatBoxesReadTheStoreUnlessSwitchesArePending) {
  // With no pending switches, the boxes read the store. The permanent-protection box stays
  // unchecked because its own store value is unset.
  services.config[{0x2003, 0x70001}] = services.config[{0x2007, 0xB0001}] = 1;
  services.config[{0x2003, 0x30001}] = 1;
  show(Page::Exclusions);
  EXPECT_FALSE(control("CBActivarProteccionPermanente")->isChecked()) << "(0x2005, 0x90001) is off";
  EXPECT_FALSE(control("CBAlertaVirusRed")->isChecked());
  EXPECT_TRUE(control("CBMostrarAlertaPM")->isChecked());

  // Pending switches, taken in order, override the store for all three boxes.
  services.session.SetPendingSwitches({true, true, false});
  show(Page::Exclusions);
  EXPECT_TRUE(control("CBActivarProteccionPermanente")->isChecked());
  EXPECT_TRUE(control("CBAlertaVirusRed")->isChecked());
  EXPECT_FALSE(control("CBMostrarAlertaPM")->isChecked());
}

TEST_F(SettingsPagesTest, UnknownThreatAcceptAppliesEverySwitchInOrder) {
  createKey(kFirewallRegKey);
  show(Page::Exclusions);
  calls();
  // Two clicks set the pending switches to {true, true, false}.
  click("CBActivarProteccionPermanente");
  click("CBAlertaVirusRed");
  EXPECT_TRUE(services.session.PendingSwitchesSet());
  EXPECT_EQ(services.session.PendingSwitches(), (std::array<bool, 3>{true, true, false}));
  // Because the monitor is reported as not running, Accept also starts it after posting the
  // message.
  monitorRunning = false;
  click("WButtonAceptar");
  // The technology switch is applied first, then the network-alert value is written and saved,
  // then the two remaining values are written and saved, and then the monitor is told.
  EXPECT_EQ(calls(),
            (Calls{"SwitchTechnologies 1", "write 0x2004 0x30001 1", "save", "write 0x2003 0x30001 0",
                   "write 0x2007 0x30001 0", "save", "PostMonitorMessage 45332 0 0", "StartMonitor", "page 5"}));
  // The firewall value is written because the key exists, and the pending switches are cleared.
  EXPECT_EQ(readDword(kFirewallRegKey, "NOTIFY INTRUSIONS"), 1u);
  EXPECT_FALSE(services.session.PendingSwitchesSet());
}

// When the firewall key is absent, the network alert goes only to the store, and the key is not
// created.
TEST_F(SettingsPagesTest, NetworkAlertNeverCreatesTheFirewallKey) {
  show(Page::Exclusions);
  click("CBAlertaVirusRed");
  click("WButtonAceptar");
  EXPECT_EQ(services.config[(MemoryPageServices::Key{0x2004, 0x30001})], 1u);
  EXPECT_FALSE(keyExists(kFirewallRegKey));
}

// Switches left pending by an earlier visit are applied first on Accept, even with no click on
// this visit.
TEST_F(SettingsPagesTest, PendingSwitchesFromAnEarlierVisitAreAppliedAndCancelDropsThem) {
  services.session.SetPendingSwitches({false, false, true});
  show(Page::Exclusions);
  calls();
  click("WButtonAceptar");
  const Calls applied = calls();
  ASSERT_FALSE(applied.empty());
  EXPECT_EQ(applied.front(), "SwitchTechnologies 0");

  // Cancel drops pending switches without applying them and only returns to page 5.
  services.session.SetPendingSwitches({true, true, true});
  show(Page::Exclusions);
  calls();
  click("WButtonCancelar");
  EXPECT_EQ(calls(), Calls{"page 5"});
  EXPECT_FALSE(services.session.PendingSwitchesSet());
}

// ---- Unsafe Internet access ----

TEST_F(SettingsPagesTest, UnsafeInternetInstalledAppliesTheBox) {
  // With item 69 installed, the box shows the store value.
  services.config[{0x200A, 0xE0001}] = 1;
  show(Page::UnsafeInternet);
  EXPECT_TRUE(control("CBAutocheck")->isChecked());
  calls();
  click("CBAutocheck");
  click("BAceptar");
  // Unchecking writes 0, saves, sends monitor command 1012 7, then returns.
  EXPECT_EQ(calls(), (Calls{"write 0x200A 0xE0001 0", "save", "PostMonitorCommand 1012 7", "page 5"}));
  EXPECT_EQ(services.session.Changed(), 0) << "the flag kept at creation is restored";

  // The store now holds 0, so the box shows unchecked. Checking it and saving directly turns the
  // feature on with a single call.
  show(Page::UnsafeInternet);
  click("CBAutocheck");
  calls();
  EXPECT_TRUE(dynamic_cast<TPageFrame*>(control("BAceptar")->window())->Save());
  EXPECT_EQ(calls(), Calls{"SwitchUnsafeInternetOn"});
}

TEST_F(SettingsPagesTest, UnsafeInternetNotInstalledInstallsOnlyAfterBothChecks) {
  // Item 69 answers 0, so the feature counts as not installed and the box shows unchecked whatever
  // the store holds.
  item69 = 0;
  services.config[{0x200A, 0xE0001}] = 1;
  struct Case {
    bool check, memory, administrator;
    Calls expected;
  };
  // The setup program runs only when the box is checked and both checks pass. A failed memory
  // check stops before the administrator check.
  const Case cases[] = {
      {false, true, true, {"page 5"}},
      {true, false, true, {"MemoryForProtections", "page 5"}},
      {true, true, false, {"MemoryForProtections", "AdministratorToInstall", "page 5"}},
      {true,
       true,
       true,
       {"MemoryForProtections", "AdministratorToInstall", "RunProductProgram FwSetup.exe /cp", "page 5"}},
  };
  for (const Case& c : cases) {
    memoryOk = c.memory;
    administratorOk = c.administrator;
    show(Page::UnsafeInternet);
    EXPECT_FALSE(control("CBAutocheck")->isChecked()) << "not installed shows unchecked";
    if (c.check) click("CBAutocheck");
    EXPECT_EQ(services.session.Changed(), 0) << "clicks do not count while not installed";
    calls();
    click("BAceptar");
    EXPECT_EQ(calls(), c.expected);
  }
}

// ---- Vulnerabilities ----

TEST_F(SettingsPagesTest, VulnerabilityBoxClickedTwiceStillWritesAndSaves) {
  // The change count is reset so the count the clicks produce can be checked.
  services.config[{1, 0x4000F}] = 1;
  services.session.SetChanged(0);
  show(Page::Vulnerabilities);
  EXPECT_TRUE(control("CBActivarProteccionPermanente")->isChecked());
  calls();
  click("CBActivarProteccionPermanente");
  click("CBActivarProteccionPermanente");
  // Two clicks bring the box back to where it was, but the page is still marked changed, so Accept
  // writes the value and saves it anyway.
  EXPECT_EQ(services.session.Changed(), 1);
  click("WButtonAplicarConfDetectSospechosos");
  EXPECT_EQ(calls(), (Calls{"write 0x1 0x4000F 1", "save", "page 5"}));
  EXPECT_EQ(services.session.Changed(), 0);

  show(Page::Vulnerabilities);
  calls();
  // Cancel after a change writes nothing and only returns.
  click("CBActivarProteccionPermanente");
  click("WButtonCancelarDetectSospechoso");
  EXPECT_EQ(calls(), Calls{"page 5"});
}

// ---- Self-diagnosis settings ----

TEST_F(SettingsPagesTest, SelfDiagnosisLevelOutsideTheRangeIsKept) {
  // Level 5 is out of range. It checks the BRBNivelAviso radio, but the session keeps 5, and 5 is
  // what gets applied.
  services.config[{1, 0x4000E}] = 5;
  show(Page::SelfDiagnosisSettings);
  EXPECT_TRUE(control("BRBNivelAviso")->isChecked());
  EXPECT_EQ(services.session.SelfDiagnosisLevel(), 5);
  calls();
  click("CBMostrarAutodiagInicioSiempre");
  click("ButtonAceptarOpcGen");
  // The box was unset and is now checked, so the first argument is 1. The administrator check and
  // page 35 come after the apply call.
  EXPECT_EQ(calls(), (Calls{"ApplySelfDiagnosisSettings 1 5", "admin", "page 35"}));

  show(Page::SelfDiagnosisSettings);
  calls();
  // Clicking the radio sets level 0, and the box, unset again, gives 0.
  click("BRBNivelAviso");
  click("ButtonAceptarOpcGen");
  EXPECT_EQ(calls(), (Calls{"ApplySelfDiagnosisSettings 0 0", "admin", "page 35"}));
}

TEST_F(SettingsPagesTest, SelfDiagnosisLevelsAndButtons) {
  // The two store values pick the startup box and the BRBNivelPeligro radio, which stands for
  // level 2.
  services.config[{1, 0x4000C}] = 1;
  services.config[{1, 0x4000E}] = 2;
  show(Page::SelfDiagnosisSettings);
  EXPECT_TRUE(control("CBMostrarAutodiagInicioSiempre")->isChecked());
  EXPECT_TRUE(control("BRBNivelPeligro")->isChecked());
  calls();
  click("ButtonAceptarOpcGen");
  EXPECT_EQ(calls(), (Calls{"admin", "page 35"})) << "nothing changed, nothing written";

  show(Page::SelfDiagnosisSettings);
  // BRBNivelAlerta sets level 1.
  click("BRBNivelAlerta");
  EXPECT_EQ(services.session.SelfDiagnosisLevel(), 1);
  calls();
  // The back button discards the change: only page 5, with the change count reset.
  click("ButtonOpcionesAvanzadasAtras");
  EXPECT_EQ(calls(), Calls{"page 5"});
  EXPECT_EQ(services.session.Changed(), 0);
}

// ---- Intrusions ----

TEST_F(SettingsPagesTest, IntrusionBoxIsDisabledWhileTheFirewallCannotBeSwitched) {
  struct Case {
    const char* what;
    FirewallFacts facts;
  };
  // In each of these states the box is disabled, while its check mark still follows the current
  // intrusion switch.
  const Case cases[] = {
      {"error", {true, true, true, false, true, false}},
      {"rules file", {true, true, false, true, true, false}},
      {"not bound", {true, false, false, false, false, true}},
  };
  for (const Case& c : cases) {
    firewall = c.facts;
    services.config[{0x2004, 0x80001}] = 1;
    show(Page::Intrusions);
    EXPECT_FALSE(control("BCProteccionIntrusiones")->isEnabled()) << c.what;
    EXPECT_EQ(control("BCProteccionIntrusiones")->isChecked(), c.facts.intrusionSwitch) << c.what;
  }
}

TEST_F(SettingsPagesTest, IntrusionClicksFollowThePendingSwitchAndAcceptSwitchesBoth) {
  firewall = {true, true, false, false, true, true};
  services.config[{0x2004, 0x80001}] = 1;
  show(Page::Intrusions);
  EXPECT_TRUE(control("BCProteccionIntrusiones")->isChecked());
  // Each click moves the pending switch. Returning to the starting value counts as no change.
  click("BCProteccionIntrusiones");
  EXPECT_FALSE(firewall.pendingIntrusionSwitch);
  EXPECT_EQ(services.session.Changed(), 1);
  click("BCProteccionIntrusiones");
  EXPECT_EQ(services.session.Changed(), 0) << "back to the switch it had";
  click("BCProteccionIntrusiones");
  calls();
  click("WButtonAceptar");
  // Accept switches intrusion protection and then the network-virus protection, using the pending
  // value, which is now off.
  EXPECT_EQ(calls(), (Calls{"SwitchIntrusionProtection", "SwitchNetworkVirusProtection 0", "page 5"}));
  EXPECT_FALSE(firewall.intrusionSwitch) << "the intrusion switch took the pending one";

  // With a firewall error, Accept writes nothing.
  firewall.error = true;
  show(Page::Intrusions);
  calls();
  click("WButtonAceptar");
  EXPECT_EQ(calls(), Calls{"page 5"}) << "with a firewall error nothing is written";
}

TEST_F(SettingsPagesTest, IntrusionClickWithARulesFileShowsTheRestartNotice) {
  firewall = {true, true, false, false, false, false};
  show(Page::Intrusions);
  // The rules file appears only after the page was built, so the page finds it when the click
  // happens.
  firewall.rulesFile = true;  // appeared after the page was made
  click("BCProteccionIntrusiones");
  // Exactly one box is shown, the restart notice, answered automatically. Neither the box nor the
  // pending switch is turned on.
  const auto boxes = alerts::TakeAutoAnsweredBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            QStringLiteral("Para poder disponer de protección firewall es necesario reiniciar el equipo."));
  EXPECT_EQ(boxes[0].caption, QStringLiteral("Aplicación"));
  EXPECT_FALSE(control("BCProteccionIntrusiones")->isChecked());
  EXPECT_FALSE(firewall.pendingIntrusionSwitch);
}

// ---- Browser protection ----

TEST_F(SettingsPagesTest, BrowserChoiceReadsTheIniOrThePendingChoice) {
  // With the key missing, the "ask" choice is shown.
  show(Page::BrowserProtection);
  EXPECT_TRUE(control("RadioPreguntarAccionARealizar")->isChecked()) << "a missing key asks";
  writeIni(installIni(), "GlobalData", "AskForIExplorerConfigChange", "0");
  show(Page::BrowserProtection);
  EXPECT_TRUE(control("RadioNoPermitirConfig")->isChecked());
  // A pending choice in the session takes precedence over the INI value of "0".
  services.session.SetBrowserChoice(true);
  show(Page::BrowserProtection);
  EXPECT_TRUE(control("RadioPreguntarAccionARealizar")->isChecked());
}

TEST_F(SettingsPagesTest, BrowserAcceptWritesOnlyAChoiceMade) {
  show(Page::BrowserProtection);
  // Accept without a choice writes no key.
  click("WButtonAplicarConfDetectSospechosos");
  EXPECT_FALSE(readIni(installIni(), "GlobalData", "AskForIExplorerConfigChange").has_value());

  show(Page::BrowserProtection);
  // Choosing marks the choice pending. Cancel writes nothing and clears it.
  click("RadioNoPermitirConfig");
  EXPECT_TRUE(services.session.BrowserChoicePending());
  click("WButtonCancelarDetectSospechoso");
  EXPECT_FALSE(readIni(installIni(), "GlobalData", "AskForIExplorerConfigChange").has_value());
  EXPECT_FALSE(services.session.BrowserChoicePending());

  // A choice kept during a visit to the recovery page is written by the page built again.
  show(Page::BrowserProtection);
  click("RadioNoPermitirConfig");
  calls();
  // The recovery link leads to page 71 while the choice stays pending in the session.
  click("LinkRecupIE");
  EXPECT_EQ(calls(), Calls{"page 71"});
  show(Page::BrowserProtection, Page::BrowserRecovery);  // the recovery page's way back
  EXPECT_TRUE(control("RadioNoPermitirConfig")->isChecked());
  // The page built again shows the kept choice and writes it as "0" on Accept, then clears it.
  click("WButtonAplicarConfDetectSospechosos");
  EXPECT_EQ(readIni(installIni(), "GlobalData", "AskForIExplorerConfigChange"), "0");
  EXPECT_FALSE(services.session.BrowserChoicePending());
}

}  // namespace
