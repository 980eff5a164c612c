/*
 * Tests the code around a diagnosis run: reading user options through a key lookup, running the
 * diagnosis with and without the library present, migrating alert keys as part of a run,
 * publishing through the results store, and detecting named global mutexes. productContext builds
 * a small product rooted at a given folder, with the user INI and binary alerts file in the
 * scratch folder.
 */
#include "status/SelfDiagnosis.h"

#include "status/AlertSuppression.h"

#include "temp_machine.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using namespace diag;

namespace {

DiagnosisContext productContext(const std::filesystem::path& folder, const TempMachine& machine) {
  DiagnosisContext c;
  c.installFolder = folder.string() + "/";
  for (unsigned item : {53u, 56u, 63u, 69u}) c.facts.items[item] = 1;
  c.inputs.residentActive = true;
  c.inputs.intrusions = c.inputs.technology1 = c.inputs.unsafeInternet = true;
  c.userIni = machine.scratch() / "Zirconal.ini";
  c.adAlertsFile = machine.scratch() / "ADAlerts.dat";
  return c;
}

}  // namespace

TEST(SelfDiagnosis, InputsComeFromTheStoreAndTheMonitorState) {
  // Keys are (group, value) pairs, and anything absent reads 0. With the two flags false, the
  // anti-dialer and script options read false while dialers still follows the store.
  std::map<std::pair<uint32_t, uint32_t>, uint32_t> store{{{0x2001, 15}, 1},      {{0x2008, 0xC0001}, 1},
                                                          {{0x2009, 0xD0001}, 1}, {{0x2002, 0x60005}, 1},
                                                          {{0x2002, 0x60008}, 1}, {{1, 0x40004}, 1}};
  const ReadDword read = [&](uint32_t g, uint32_t v) {
    auto it = store.find({g, v});
    return it == store.end() ? 0u : it->second;
  };
  DiagnosisInputs in = readDiagnosisInputs(read, true, true);
  EXPECT_TRUE(in.dialers);
  EXPECT_TRUE(in.antiDialer);
  EXPECT_TRUE(in.scriptExecution);
  EXPECT_FALSE(in.dangerousAttachments) << "needs all three attachment options";
  EXPECT_TRUE(in.automaticUpdates);
  EXPECT_TRUE(in.intrusions);
  in = readDiagnosisInputs(read, false, false);
  EXPECT_TRUE(in.dialers);
  EXPECT_FALSE(in.antiDialer) << "only with the resident protection active";
  EXPECT_FALSE(in.scriptExecution);
}

TEST(SelfDiagnosis, MissingLibraryPublishesThePreparedResults) {
  TempMachine machine;
  // The scratch folder holds no library, so the results are those prepareRun seeded: unanswered,
  // level 22 and recommendation 0x300000, the record's starting values.
  const std::optional<DiagnosisResults> r = runTheDiagnosis(productContext(machine.scratch(), machine));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->u32(HCHK_RES_ANSWERED), 0u);
  EXPECT_EQ(r->u32(HCHK_RES_RECOMMENDATION), 0x300000u);
  EXPECT_EQ(r->u32(HCHK_RES_LEVEL), 22u);
  EXPECT_FALSE(HealthChk::Loaded());
}

TEST(SelfDiagnosis, RealLibraryAnswersAndAlertKeysAreMigrated) {
  TempMachine machine;
  DiagnosisContext c = productContext(productDir(), machine);
  {
    std::ofstream dat(c.adAlertsFile, std::ios::binary);
    // Two words of 1 set the first two keys, as in the 8-byte migration case.
    const char words[8] = {1, 0, 0, 0, 1, 0, 0, 0};
    dat.write(words, sizeof words);
  }
  const std::optional<DiagnosisResults> r = runTheDiagnosis(c);
  ASSERT_TRUE(r);
  EXPECT_TRUE(HealthChk::Loaded());
  EXPECT_EQ(r->u32(HCHK_RES_ANSWERED), 1u);
  // No monitor runs on this machine: the resident protection is not running.
  EXPECT_EQ(r->state(kResident), 2u);
  EXPECT_LT(r->u32(HCHK_RES_LEVEL), 100u);
  EXPECT_NE(r->u32(HCHK_RES_RECOMMENDATION), 0u);
  EXPECT_EQ(r->state(kInstantMessaging), 3u) << "not installed, left unknown";
  EXPECT_FALSE(std::filesystem::exists(c.adAlertsFile));
  EXPECT_EQ(readAlertKey(c.userIni, "ActivateAutomaticProtection"), 1u);
  // The answered run clears CheckAutodiagnosis.
  EXPECT_EQ(readAlertKey(c.userIni, "CheckAutodiagnosis"), 0u);
  // The library stays loaded after the run until Unload.
  HealthChk::Unload();
  EXPECT_FALSE(HealthChk::Loaded());
}

TEST(SelfDiagnosis, RunDiagnosisPublishesUnderTheResultsMutex) {
  TempMachine machine;
  DiagnosisResultsStore store;
  bool sawPublished = false;
  DiagnosisHost host;
  host.store = &store;
  // RunDiagnosis fills the context through gather, runs it, stores the results and passes them to
  // published. A gather that fails makes it return false.
  host.gather = [&](DiagnosisContext& c) {
    c = productContext(productDir(), machine);
    return true;
  };
  host.published = [&](const DiagnosisResults& r) { sawPublished = r.u32(HCHK_RES_ANSWERED) == 1; };
  ASSERT_TRUE(RunDiagnosis(host));
  EXPECT_TRUE(sawPublished);
  DiagnosisResults seen;
  ASSERT_TRUE(store.read(seen));
  EXPECT_EQ(seen.u32(HCHK_RES_ANSWERED), 1u);

  host.gather = [](DiagnosisContext&) { return false; };
  EXPECT_FALSE(RunDiagnosis(host));
}

TEST(SelfDiagnosis, ProductInitialisationMutex) {
  TempMachine machine;
  EXPECT_FALSE(productInitializationRunning());
  EXPECT_FALSE(fullScanRunning());
  // Neither mutex exists at first. Once these are created under the global prefix, both checks
  // report a run in progress.
  platform::Mutex init = platform::createMutex(globalObjectPrefix() + "ZirconalInitializationControl", false);
  platform::Mutex scan = platform::createMutex(globalObjectPrefix() + "ZirconalAnalysingAllPC", false);
  EXPECT_TRUE(productInitializationRunning());
  EXPECT_TRUE(fullScanRunning());
  EXPECT_EQ(globalObjectPrefix(), "Global\\") << "the default machine is Windows XP";
}
