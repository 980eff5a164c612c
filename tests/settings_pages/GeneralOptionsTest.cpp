// The general options page: what its boxes show, and what "Aceptar" writes, in its order.
#include "SettingsPagesFixture.h"

#include "pages/PageTable.h"
#include "services/ProductEnvironment.h"
#include "settings/SettingsOperations.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

class GeneralOptions : public SettingsPagesTest {
 protected:
  // Builds the page again on each call, so the box reflects the state at that moment.
  bool alertsBoxChecked() {
    show(Page::ResidentSettings);
    return control("CBActivarAlertas")->isChecked();
  }
};

TEST_F(GeneralOptions, BoxesShowTheStoreTheRegistryAndNoSuppressedAlert) {
  // The self-diagnosis box follows the store value, and the info-sending box follows the registry
  // agreement value. With no alert suppressed, the alerts box shows checked.
  services.config[{1, 0x4000A}] = 1;
  writeDword(kProductRegKey, "StatisticsAgreement", 1);
  show(Page::ResidentSettings);
  EXPECT_TRUE(control("CBActivarAutodiagnostico")->isChecked());
  EXPECT_TRUE(control("CBEnvioInfoOrvan")->isChecked());
  EXPECT_TRUE(control("CBActivarAlertas")->isChecked());

  services.config[{1, 0x4000A}] = 0;
  writeDword(kProductRegKey, "StatisticsAgreement", 0);
  show(Page::ResidentSettings);
  EXPECT_FALSE(control("CBActivarAutodiagnostico")->isChecked());
  EXPECT_FALSE(control("CBEnvioInfoOrvan")->isChecked());
}

TEST_F(GeneralOptions, AnySuppressedAlertUnchecksTheAlertsBox) {
  struct Case {
    const char* what;
    std::function<void()> suppress;
  };
  // Any one of these four settings unchecks the alerts box: two INI values in the install folder,
  // one firewall registry value and one per-user key.
  const Case cases[] = {
      {"browser changes off", [this] { writeIni(installIni(), "GlobalData", "ShowIEConfigChanges", "0"); }},
      {"tracking cookies off", [this] { writeIni(installIni(), "GlobalData", "ShowTrackingCookieAlert", "0"); }},
      {"intrusion notices off", [] { writeDword(kFirewallRegKey, "NOTIFY INTRUSIONS", 0); }},
      {"a per-user key set", [this] { writeIni(userIni(), "AutodiagnosisAlertsOptimization", "CheckFirewall", "1"); }},
  };
  for (const Case& c : cases) {
    TempMachine fresh;  // each case on a machine of its own
    // The INI paths are the fixture's, so files left by the previous case are removed, and the
    // product key is recreated before the case is checked.
    std::filesystem::remove(installIni());
    std::filesystem::remove(userIni());
    createKey(kProductRegKey);
    EXPECT_TRUE(alertsBoxChecked()) << c.what;
    c.suppress();
    EXPECT_FALSE(alertsBoxChecked()) << c.what;
  }
}

// A "1" suppresses nothing. ActivateAutomaticProtection and CheckAutodiagnosis are not counted as
// suppressions even when set.
TEST_F(GeneralOptions, ValuesThatSuppressNothingLeaveTheAlertsBoxChecked) {
  writeIni(installIni(), "GlobalData", "ShowIEConfigChanges", "1");
  writeDword(kFirewallRegKey, "NOTIFY INTRUSIONS", 1);
  writeIni(userIni(), "AutodiagnosisAlertsOptimization", "ActivateAutomaticProtection", "1");
  writeIni(userIni(), "AutodiagnosisAlertsOptimization", "CheckAutodiagnosis", "1");
  EXPECT_TRUE(alertsBoxChecked());
}

TEST_F(GeneralOptions, AcceptSavesTheStoreThenWritesTheAgreementResetsAlertsAndTellsTheMonitor) {
  createKey(kFirewallRegKey);
  writeIni(installIni(), "GlobalData", "ShowIEConfigChanges", "0");
  // Sets every general alert key, so that Accept can be seen to reset each one.
  for (const std::string& key : GeneralOptionsAlertKeys())
    writeIni(userIni(), "AutodiagnosisAlertsOptimization", key.c_str(), "1");
  writeIni(userIni(), "AutodiagnosisAlertsOptimization", "CheckAutodiagnosis", "1");
  show(Page::ResidentSettings);
  ASSERT_FALSE(control("CBActivarAlertas")->isChecked());
  calls();

  click("CBActivarAutodiagnostico");
  click("CBEnvioInfoOrvan");
  click("CBActivarAlertas");
  click("WButtonAceptar");
  // Only the store write, its save and the monitor message show up as calls. The agreement, the
  // INI values and the firewall value are written directly, without a recorded call.
  EXPECT_EQ(calls(), (Calls{"write 0x1 0x4000A 1", "save", "PostMonitorMessage 45332 0 0", "page 5"}));
  EXPECT_EQ(readDword(kProductRegKey, "StatisticsAgreement"), 1u);
  EXPECT_EQ(readIni(installIni(), "GlobalData", "ShowIEConfigChanges"), "1");
  EXPECT_EQ(readIni(installIni(), "GlobalData", "ShowTrackingCookieAlert"), "1");
  // The firewall value is written here only because the key was created at the start of the test.
  EXPECT_EQ(readDword(kFirewallRegKey, "NOTIFY INTRUSIONS"), 1u);
  ASSERT_EQ(GeneralOptionsAlertKeys().size(), 20u);
  for (const std::string& key : GeneralOptionsAlertKeys())
    EXPECT_EQ(readIni(userIni(), "AutodiagnosisAlertsOptimization", key.c_str()), "0") << key;
  EXPECT_EQ(readIni(userIni(), "AutodiagnosisAlertsOptimization", "CheckAutodiagnosis"), "1")
      << "the self-diagnosis's own key is not the general options' to reset";
}

// Unchecking and checking again still counts as a change, yet Accept must not create a firewall
// key that was absent.
TEST_F(GeneralOptions, ResettingAlertsNeverCreatesTheFirewallKey) {
  show(Page::ResidentSettings);
  click("CBActivarAlertas");  // unchecked
  click("CBActivarAlertas");  // checked again: a change
  click("WButtonAceptar");
  EXPECT_FALSE(readDword(kFirewallRegKey, "NOTIFY INTRUSIONS").has_value());
  EXPECT_FALSE(keyExists(kFirewallRegKey)) << "the key's existence means a firewall is present";
}

TEST_F(GeneralOptions, AcceptWithoutChangesAndCancelWriteNothing) {
  show(Page::ResidentSettings);
  calls();
  click("WButtonAceptar");
  // Accept with nothing changed only returns to page 5.
  EXPECT_EQ(calls(), Calls{"page 5"});
  show(Page::ResidentSettings);
  click("CBEnvioInfoOrvan");
  // A click marks the session as changed, but Cancel still writes nothing.
  EXPECT_EQ(services.session.Changed(), 1);
  click("WButtonCancelar");
  EXPECT_EQ(calls(), Calls{"page 5"});
  EXPECT_FALSE(readDword(kProductRegKey, "StatisticsAgreement").has_value());
}

// The link navigates to page 73 with no "admin" call before it.
TEST_F(GeneralOptions, TheSelfDiagnosisLinkOpensItsPageWithoutTheAdministratorCheck) {
  show(Page::ResidentSettings);
  calls();
  click("LinkConfigAutodiagnostico");
  EXPECT_EQ(calls(), Calls{"page 73"});
}

}  // namespace
