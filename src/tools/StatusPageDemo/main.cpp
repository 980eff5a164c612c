// The status page in sample states, inside a panel that draws the main window's left gradient.
//   status-page-demo [--state N] [--language L] [--shot FILE]
// States: 0 fully protected; 1 the unknown-threat protection and the automatic updates off;
// 2 the self-diagnosis library missing (initial results); 3 outdated signature file, one
// protection failing and one not installed.
#include "DemoSupport.h"
#include "pages/MemoryPageServices.h"
#include "product/ConfigKeys.h"
#include "services/Translation.h"
#include "status/DiagnosisResultsStore.h"
#include "status/FrameEntrada.h"

#include <QApplication>

#include <cstdio>

namespace {

// Each field defaults to 1, and only the sample states that turn a setting off write 0.
struct Sample {
  DiagnosisResults results;
  std::uint32_t automaticUpdates = 1;
  std::uint32_t vulnerabilities = 1;
};

// Any state other than 0, 1 and 2 reaches the final else, so 3, larger numbers and negative
// numbers all give the outdated-signature sample.
Sample sampleState(int state) {
  Sample s;
  DiagnosisResults& r = s.results;
  // State 2 returns default-constructed results with both config values left at 1.
  if (state == 2) return s;  // a diagnosis that never ran
  // The state slots are 4 apart; the loop marks HCHK_RES_STATE_COUNT of them active from
  // HCHK_RES_FIRST_STATE, so a count of 3 would touch FIRST, FIRST+4 and FIRST+8.
  for (std::size_t offset = HCHK_RES_FIRST_STATE; offset < HCHK_RES_FIRST_STATE + 4 * HCHK_RES_STATE_COUNT; offset += 4)
    r.setState(offset, HCHK_STATE_ACTIVE);
  r.setU32(HCHK_RES_SIG_STATE, 0);
  r.setSignatureDate("2026-12-13");
  // The gauge range and the answered flag are shared by states 0, 1 and 3 before each branch sets
  // its own level.
  r.setU32(HCHK_RES_GAUGE_MIN, 0);
  r.setU32(HCHK_RES_GAUGE_MAX, 100);
  r.setU32(HCHK_RES_ANSWERED, 1);
  if (state == 0) {
    // The level lies on the 0 to 100 gauge set above; the other branches use 63 and 86.
    r.setU32(HCHK_RES_LEVEL, 100);
    r.setU32(HCHK_RES_RECOMMENDATION, 0);
  } else if (state == 1) {
    r.setU32(HCHK_RES_LEVEL, 63);
    r.setU32(HCHK_RES_RECOMMENDATION, 0x400001);
    // These overrides come after the loop set every group active, so they must stay after it or be
    // overwritten.
    r.setState(diag::kTechGroup, HCHK_STATE_DEACTIVATED);
    s.automaticUpdates = 0;
  } else {
    r.setU32(HCHK_RES_LEVEL, 86);
    r.setU32(HCHK_RES_RECOMMENDATION, 0x500001);
    r.setU32(HCHK_RES_SIG_STATE, 4);
    r.setSignatureDate("2026-11-02");
    r.setState(diag::kFirewall, HCHK_STATE_ERROR);
    r.setState(diag::kUnsafeInternet, HCHK_STATE_NOT_INSTALLED);
    s.vulnerabilities = 0;
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  int state = 0;
  int language = 1;
  QString shot;
  // The loop stops one argument short of the end, so a trailing option with no value is ignored.
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == QLatin1String("--state"))
      state = args[++i].toInt();
    else if (args[i] == QLatin1String("--language"))
      language = args[++i].toInt();
    else if (args[i] == QLatin1String("--shot"))
      shot = args[++i];
  }

  MemoryPageServices services;
  ConsoleContext& context = services.context;
  context.language = static_cast<std::uint32_t>(language);
  // This demo picks its brand strings per language instead of using DemoBranding: language 0 takes
  // the Spanish set, and every other value takes the English one.
  const char* brandingSpanish[8] = {"",
                                    "Orvan Software S.L.",
                                    "Orvan",
                                    "Laboratorio Orvan",
                                    "Orvan Antivirus Base",
                                    "Orvan Antivirus",
                                    "Orvan Antivirus Base 2006",
                                    "© 2006 Orvan Software S.L."};
  const char* brandingEnglish[8] = {"",
                                    "Orvan Software Ltd.",
                                    "Orvan",
                                    "Orvan Laboratory",
                                    "Orvan Antivirus Base",
                                    "Orvan Antivirus",
                                    "Orvan Antivirus Base 2006",
                                    "© 2006 Orvan Software Ltd."};
  // Starting at 1 leaves context.branding[0] untouched.
  for (int i = 1; i < 8; ++i)
    context.branding[static_cast<std::size_t>(i)] =
        QString::fromUtf8(language == 0 ? brandingSpanish[i] : brandingEnglish[i]);
  SetTranslationHook(DemoCatalogTranslation(language));
  // Links print their address instead of opening it.
  context.openWebLink = [](const QString& address) { std::printf("open %s\n", address.toUtf8().constData()); };

  Sample sample = sampleState(state);
  DiagnosisResultsStore store;
  // The page reads the results through this store; panel is declared after store, so the page is
  // destroyed before the store it points to.
  store.publish(sample.results);

  services.product.diagnosisResults = &store;
  // The two config words take the sample's values, which are 0 where the state turns the setting
  // off.
  services.dword(config_keys::kAutomaticUpdates) = sample.automaticUpdates;
  services.dword(config_keys::kVulnerabilities) = sample.vulnerabilities;
  services.product.signatureData = [] {
    UpdateEngine::SignatureFigures figures;
    figures.date = "12-10-2026";
    return figures;
  };
  // The callback returns true with fixed counts for every field it sets.
  services.product.lastMonthTotals = [](BlockedThreatTotals& totals) {
    totals.virus = 14;
    totals.spyware = 6;
    totals.unknownThreats = 3;
    totals.attacks = 27;
    return true;
  };
  services.product.runUpdateUnlessRunning = [] { std::printf("update\n"); };
  // Only present is set; the other FirewallFacts fields keep their default values.
  services.product.firewall = [] {
    FirewallFacts facts;
    facts.present = true;
    return facts;
  };

  // The content panel of the main window: white, with the gradient on its left.
  QWidget panel;
  PrepareDemoPanel(panel);

  auto* page = new TFrameEntrada(services, &panel);
  page->move(0, 0);
  // Refresh runs once before the panel is shown, so the first paint already shows the sample.
  page->Refresh();
  return RunDemo(app, panel, shot);
}
