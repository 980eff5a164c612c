// The self-diagnosis rules: levels, running and active masks, installable components and the
// problem code, case by case.
#include "DiagnosisRules.h"

#include "interfaces/HealthChk.h"

#include <gtest/gtest.h>

using namespace healthchk;

namespace {

// A typical installation: resident protection with its options, two technologies, the
// firewall and the unsafe Internet access protection, all switched on and running.
constexpr std::uint64_t kOptions =
    HCHK_BIT_DETECTION_OPTIONS | HCHK_BIT_SPYWARE | HCHK_BIT_JOKES | HCHK_BIT_HACKING_TOOLS | HCHK_BIT_DIALERS;
constexpr std::uint64_t kInstalled = HCHK_BIT_RESIDENT | kOptions | HCHK_BIT_TECH_GROUP | HCHK_BIT_TECH1 |
                                     HCHK_BIT_TECH3 | HCHK_BIT_FIREWALL | HCHK_BIT_UNSAFE_INTERNET;

// Every installed component is also enabled, and both published masks have every bit set, so all
// of them count as running and active. A signature 5 hours old is well under the 72 hours at which
// the cases below start reporting age.
DiagnosisFacts healthy() {
  DiagnosisFacts f;
  f.installed = kInstalled;
  f.enabled = kInstalled;
  f.autoUpdates = true;
  f.monitorRunning = true;
  f.publishedRunning = 0x1FFFFFF;
  f.publishedActive = 0x1FFFFFF;
  f.signaturePresent = true;
  f.signatureHours = 5;
  return f;
}

}  // namespace

TEST(DiagnosisRulesTest, HealthyInstallationIsFullyProtected) {
  const DiagnosisAnswer a = diagnose(healthy());
  EXPECT_EQ(a.level, 100u);
  EXPECT_EQ(a.problem, 0u);
  EXPECT_EQ(a.running, kInstalled);
  EXPECT_EQ(a.active, kInstalled);
  EXPECT_EQ(a.installable, 0u);
}

// Each case changes one fact of a healthy installation, or two when it checks which problem wins,
// and expects exactly this problem code and level.
TEST(DiagnosisRulesTest, ProblemCodesAndLevels) {
  struct Case {
    const char* what;
    void (*change)(DiagnosisFacts&);
    std::uint32_t problem;
    std::uint32_t level;
  } cases[] = {
      {"resident switched off", [](DiagnosisFacts& f) { f.enabled &= ~HCHK_BIT_RESIDENT; }, 90, 48},
      {"resident not running", [](DiagnosisFacts& f) { f.publishedRunning &= ~HCHK_BIT_RESIDENT; }, 91, 48},
      {"resident not active", [](DiagnosisFacts& f) { f.publishedActive &= ~HCHK_BIT_RESIDENT; }, 92, 48},
      {"monitor gone", [](DiagnosisFacts& f) { f.monitorRunning = false; }, 91, 0},
      {"no signature file", [](DiagnosisFacts& f) { f.signaturePresent = false; }, 67, 60},
      {"signature 71 hours", [](DiagnosisFacts& f) { f.signatureHours = 71; }, 0, 100},
      {"signature 72 hours", [](DiagnosisFacts& f) { f.signatureHours = 72; }, 43, 80},
      {"signature 143 hours", [](DiagnosisFacts& f) { f.signatureHours = 143; }, 43, 80},
      {"signature 144 hours", [](DiagnosisFacts& f) { f.signatureHours = 144; }, 44, 60},
      {"technology 1 off", [](DiagnosisFacts& f) { f.enabled &= ~HCHK_BIT_TECH1; }, 21, 90},
      {"technology 3 not running", [](DiagnosisFacts& f) { f.publishedRunning &= ~HCHK_BIT_TECH3; }, 30, 90},
      {"technology 3 not active", [](DiagnosisFacts& f) { f.publishedActive &= ~HCHK_BIT_TECH3; }, 31, 90},
      {"firewall off", [](DiagnosisFacts& f) { f.enabled &= ~HCHK_BIT_FIREWALL; }, 17, 87},
      {"firewall not running", [](DiagnosisFacts& f) { f.publishedRunning &= ~HCHK_BIT_FIREWALL; }, 18, 87},
      {"unsafe Internet off", [](DiagnosisFacts& f) { f.enabled &= ~HCHK_BIT_UNSAFE_INTERNET; }, 5, 89},
      {"spyware option off", [](DiagnosisFacts& f) { f.enabled &= ~HCHK_BIT_SPYWARE; }, 58, 98},
      {"dialers option off", [](DiagnosisFacts& f) { f.enabled &= ~HCHK_BIT_DIALERS; }, 55, 98},
      {"jokes option off", [](DiagnosisFacts& f) { f.enabled &= ~HCHK_BIT_JOKES; }, 61, 98},
      {"hacking tools off", [](DiagnosisFacts& f) { f.enabled &= ~HCHK_BIT_HACKING_TOOLS; }, 64, 98},
      {"automatic updates off", [](DiagnosisFacts& f) { f.autoUpdates = false; }, 93, 95},
      {"old signature before technologies",
       [](DiagnosisFacts& f) {
         // The signature problem wins over the switched-off technology. The level 50 equals 100
         // minus both single drops (40 and 10).
         f.signatureHours = 200;
         f.enabled &= ~HCHK_BIT_TECH1;
       },
       44, 50},
      {"resident before everything",
       [](DiagnosisFacts& f) {
         // The resident problem wins over the missing signature. The level 8 equals 100 minus both
         // single drops (52 and 40).
         f.signaturePresent = false;
         f.enabled &= ~HCHK_BIT_RESIDENT;
       },
       90, 8},
      {"instant messaging off", [](DiagnosisFacts& f) { f.installed |= HCHK_BIT_INSTANT_MESSAGING; }, 3, 97},
      {"instant messaging stopped",
       [](DiagnosisFacts& f) {
         // The component is added to installed and enabled, and only its active bit is cleared,
         // giving the stopped case (2) instead of the switched-off case (3).
         f.installed |= HCHK_BIT_INSTANT_MESSAGING;
         f.enabled |= HCHK_BIT_INSTANT_MESSAGING;
         f.publishedActive &= ~HCHK_BIT_INSTANT_MESSAGING;
       },
       2, 97},
      {"script execution stopped",
       [](DiagnosisFacts& f) {
         f.installed |= HCHK_BIT_SCRIPT;
         f.enabled |= HCHK_BIT_SCRIPT;
         f.publishedRunning &= ~HCHK_BIT_SCRIPT;
       },
       41, 96},
      {"anti-dialer off", [](DiagnosisFacts& f) { f.installed |= HCHK_BIT_ANTIDIALER; }, 69, 97},
      {"attachments off", [](DiagnosisFacts& f) { f.installed |= HCHK_BIT_ATTACHMENTS; }, 13, 97},
      {"resident component 2 not running",
       [](DiagnosisFacts& f) {
         f.installed |= HCHK_BIT_RESIDENT2;
         f.enabled |= HCHK_BIT_RESIDENT2;
         f.publishedRunning &= ~HCHK_BIT_RESIDENT2;
       },
       87, 93},
      {"shield not running",
       [](DiagnosisFacts& f) {
         f.installed |= HCHK_BIT_SHIELD;
         f.enabled |= HCHK_BIT_SHIELD;
         f.publishedRunning &= ~HCHK_BIT_SHIELD;
       },
       79, 93},
  };
  for (const Case& c : cases) {
    DiagnosisFacts facts = healthy();
    c.change(facts);
    const DiagnosisAnswer a = diagnose(facts);
    EXPECT_EQ(a.problem, c.problem) << c.what;
    EXPECT_EQ(a.level, c.level) << c.what;
  }
}

// Without the firewall setup program no component is offered. The problem stays 0 and the
// installable mask stays empty.
TEST(DiagnosisRulesTest, InstallOffersComeLastAndNeedTheSetupProgram) {
  DiagnosisFacts f = healthy();
  f.installed &= ~(HCHK_BIT_FIREWALL | HCHK_BIT_UNSAFE_INTERNET);
  f.enabled = f.installed;
  EXPECT_EQ(diagnose(f).installable, 0u);
  EXPECT_EQ(diagnose(f).problem, 0u);

  f.firewallSetupPresent = true;
  DiagnosisAnswer a = diagnose(f);
  // With the setup program present, every setup bit not yet installed is offered, and an offer
  // leaves the level at 100.
  EXPECT_EQ(a.installable, (HCHK_SETUP_TP_BITS | HCHK_SETUP_CP_BITS) & ~f.installed);
  EXPECT_EQ(a.problem, 24u) << "technology 2 is the first offer";
  EXPECT_EQ(a.level, 100u);

  f.autoUpdates = false;
  EXPECT_EQ(diagnose(f).problem, 93u) << "a real problem comes before an offer";

  // With the technologies and the firewall all missing, a technology offer (20) comes first. Once
  // every technology is installed, the firewall offer (16) follows.
  f = healthy();
  f.installed &= ~(HCHK_BIT_TECH_GROUP | HCHK_BIT_TECH1 | HCHK_BIT_TECH3 | HCHK_BIT_FIREWALL);
  f.enabled = f.installed;
  f.firewallSetupPresent = true;
  EXPECT_EQ(diagnose(f).problem, 20u);
  f.installed |= HCHK_BIT_TECH1 | HCHK_BIT_TECH2 | HCHK_BIT_TECH3 | HCHK_BIT_TECH4 | HCHK_BIT_TECH_GROUP;
  f.enabled = f.installed;
  EXPECT_EQ(diagnose(f).problem, 16u) << "then the firewall";
}

TEST(DiagnosisRulesTest, RemovalCheckReportsInstalledComponentsTheMonitorDoesNotRun) {
  DiagnosisFacts f = healthy();
  // Of the two components named for the removal check, only TECH1 is not running, so only it is
  // reported, with problem 22.
  f.removalCheck = HCHK_BIT_TECH1 | HCHK_BIT_UNSAFE_INTERNET;
  f.publishedRunning &= ~HCHK_BIT_TECH1;
  DiagnosisAnswer a = diagnose(f);
  EXPECT_EQ(a.installable, HCHK_BIT_TECH1);
  EXPECT_EQ(a.problem, 22u);

  f.monitorRunning = false;
  EXPECT_EQ(diagnose(f).installable, 0u) << "without the monitor nothing can be told removed";
}

// Running bits of components that are not installed are dropped. An active bit without a running
// bit is dropped too, as the firewall's is here.
TEST(DiagnosisRulesTest, RunningAndActiveOnlyForInstalledComponentsAndActiveImpliesRunning) {
  DiagnosisFacts f = healthy();
  f.publishedRunning = HCHK_BIT_RESIDENT | HCHK_BIT_INSTANT_MESSAGING;
  f.publishedActive = HCHK_BIT_RESIDENT | HCHK_BIT_FIREWALL;
  const DiagnosisAnswer a = diagnose(f);
  EXPECT_EQ(a.running, HCHK_BIT_RESIDENT);
  EXPECT_EQ(a.active, HCHK_BIT_RESIDENT);
}

// Default facts install nothing, so the level is 0 even with a signature present and automatic
// updates on.
TEST(DiagnosisRulesTest, NothingInstalledIsLevelZero) {
  DiagnosisFacts f;
  f.signaturePresent = true;
  f.autoUpdates = true;
  EXPECT_EQ(diagnose(f).level, 0u);
}
