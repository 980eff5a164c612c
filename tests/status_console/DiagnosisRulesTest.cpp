/*
 * Tests the self-diagnosis rules as pure functions over fixed-layout records. computeMasks turns
 * product facts and user options into installed, enabled and removal-check bitmasks, prepareRun
 * seeds the request and results, computeStates reads an answer into per-component states and a
 * problem code, and recommendationFor maps that code to a recommendation. DiagnosisRun chains
 * these in that order, so tests change the inputs or facts first and call prepare before building
 * an answer from the masks. Records hold little-endian integers at fixed offsets.
 */
#include "status/DiagnosisRules.h"

#include <gtest/gtest.h>

using namespace diag;

namespace {

DiagnosisFacts fullProduct() {
  DiagnosisFacts f;
  // Fourteen item numbers plus the shield make up the full product whose installed mask the tests
  // below spell out.
  for (unsigned item : {53u, 54u, 55u, 56u, 58u, 62u, 63u, 64u, 66u, 67u, 68u, 69u, 70u, 71u}) f.items[item] = 1;
  f.shieldInstalled = true;
  return f;
}

DiagnosisInputs allOn() {
  DiagnosisInputs in;
  // Every option listed is on, so a bit missing from the enabled mask comes from the facts, not
  // the options.
  in.residentActive = in.dialers = in.antiDialer = in.mailOption = in.jokes = in.hackingTools = true;
  in.technology1 = in.networkVirus = in.technology3 = in.technology4 = in.spyware = true;
  in.scriptExecution = in.intrusions = in.dangerousAttachments = in.unsafeInternet = true;
  in.instantMessaging = in.automaticUpdates = true;
  return in;
}

// An answer in which everything installed runs and is active.
DiagnosisRequest healthyAnswer(const DiagnosisMasks& m, uint32_t level) {
  // Running and active copy the installed mask, not the enabled one, so even a switched-off
  // component runs and is active. Five hours of signature age reads as state 0.
  DiagnosisRequest q;
  q.setU64(HCHK_REQ_INSTALLED, m.installed);
  q.setU64(HCHK_REQ_ENABLED, m.enabled);
  q.setU64(HCHK_REQ_RUNNING, m.installed);
  q.setU64(HCHK_REQ_ACTIVE, m.installed);
  q.setU32(HCHK_REQ_LEVEL, level);
  q.setU32(HCHK_REQ_SIG_PRESENT, 1);
  q.setU32(HCHK_REQ_SIG_HOURS, 5);
  q.setText(HCHK_REQ_SIG_DATE, HCHK_REQ_SIG_DATE_SIZE, "2026-12-14");
  return q;
}

// prepare must come before compute, which reads the masks and the results that prepare seeds.
struct DiagnosisRun {
  DiagnosisInputs in = allOn();
  DiagnosisFacts facts = fullProduct();
  DiagnosisMasks masks;
  DiagnosisRequest request;
  DiagnosisResults results;
  uint32_t problem = 0;

  void prepare() {
    masks = computeMasks(in, facts);
    prepareRun(in, facts, masks, request, results);
  }
  // Keeps the problem code for tests to inspect, then returns the recommendation for it.
  uint32_t compute(const DiagnosisRequest& answer) {
    problem = computeStates(in, facts, masks, answer, results);
    return recommendationFor(problem, results, masks, facts);
  }
};

}  // namespace

TEST(DiagnosisRecords, InitialValuesAndLittleEndianLayout) {
  DiagnosisResults r;
  EXPECT_EQ(r.data()[0], 160);
  EXPECT_EQ(r.u32(HCHK_RES_SIG_STATE), 5u);
  EXPECT_EQ(r.u32(HCHK_RES_RESIDENT_OVERALL), 7u);
  // Twenty component states, one 32-bit word every four bytes from 48 through 124, all start as 3.
  for (std::size_t o = 48; o <= 124; o += 4) EXPECT_EQ(r.state(o), 3u) << o;
  EXPECT_EQ(r.u32(HCHK_RES_LEVEL), 22u);
  EXPECT_EQ(r.u32(HCHK_RES_GAUGE_MAX), 100u);
  EXPECT_EQ(r.u32(HCHK_RES_RECOMMENDATION), 0x300000u);

  DiagnosisRequest q;
  EXPECT_EQ(q.u32(0), 639u);
  EXPECT_EQ(q.u32(64), 51u);
  // The 64-bit mask at byte 12 is stored least significant byte first, so 0x08 lands at 12 and
  // 0x01 at 19.
  q.setU64(HCHK_REQ_INSTALLED, 0x0102030405060708ull);
  EXPECT_EQ(q.data()[12], 0x08);
  EXPECT_EQ(q.data()[19], 0x01);
  // Text is cut to the field size minus one and terminated. 40 characters in the 24-byte field at
  // 104 keep 23, leaving byte 128, the start of the next field, untouched.
  q.setText(HCHK_REQ_SIG_DATE, 24, std::string(40, 'x'));
  EXPECT_EQ(q.signatureDate().size(), 23u);
  EXPECT_EQ(q.data()[104 + 23], 0);
  EXPECT_EQ(q.data()[128], 0) << "a long text must not spill into the next field";
}

TEST(DiagnosisMasks, FullProductInstallsAndEnablesEveryComponent) {
  const DiagnosisMasks m = computeMasks(allOn(), fullProduct());
  const uint64_t expected = 0x1 | 0x2 | 0x4 | 0x8 | 0x40 | 0x80 | 0xF00 | 0x4000 | 0x8000 | 0xF0000 | 0x100000 |
                            0x200000 | 0x800000 | 0x1000000;
  EXPECT_EQ(m.installed, expected);
  EXPECT_EQ(m.enabled, expected | 0x2000) << "the mail option is enabled but never installed";
  // 0x938000 is the union of the single-module results in the RemovalCheck table: 0x18000,
  // 0x28000, 0x108000 and 0x800000.
  EXPECT_EQ(m.removalCheck, 0x938000u) << "a missing CheckUnistalledModules reads as -1: every removal is checked";
}

TEST(DiagnosisMasks, ProductFiveAndSpecialCases) {
  struct Case {
    const char* name;
    uint32_t productId;
    bool instKre;
    uint64_t absentInstalled;
    uint64_t presentInstalled;
  };
  const Case cases[] = {
      {"product 5 drops component 2 and the options", 5, false, 0x2 | 0xF00, 0x20000},
      {"InstKRE.dat hides technology 4", 0, true, 0x80000, 0x10000},
  };
  for (const Case& c : cases) {
    DiagnosisFacts f = fullProduct();
    f.productId = c.productId;
    f.instKreExists = c.instKre;
    const DiagnosisMasks m = computeMasks(allOn(), f);
    EXPECT_EQ(m.installed & c.absentInstalled, 0u) << c.name;
    EXPECT_EQ(m.installed & c.presentInstalled, c.presentInstalled) << c.name;
  }
  DiagnosisFacts onlyFirewall;
  onlyFirewall.items[56] = 1;
  // Item 56 with every option off still sets the group's installed bit.
  EXPECT_TRUE(computeMasks(DiagnosisInputs{}, onlyFirewall).installed & HCHK_BIT_TECH_GROUP);
}

// The group is installed when any technology's item is present and enabled when any of
// those technologies is on, whatever hides technology 4's own bit.
TEST(DiagnosisMasks, TechnologyGroupFollowsTheItems) {
  struct Case {
    const char* name;
    std::uint32_t item;
    bool instKre;
    void (*on)(DiagnosisInputs&);
    bool installed, enabled;
  } cases[] = {
      {"technology 4 hidden by InstKRE.dat", 68, true, [](DiagnosisInputs& i) { i.technology4 = true; }, true, true},
      {"technology 4 off", 68, false, [](DiagnosisInputs&) {}, true, false},
      {"technology 1 on", 63, false, [](DiagnosisInputs& i) { i.technology1 = true; }, true, true},
      {"technology 3 on without its item", 0, false, [](DiagnosisInputs& i) { i.technology3 = true; }, false, false},
  };
  // Each case sets at most one item and one option on empty facts. Item 68 counts for the group
  // even with InstKRE.dat present. An option without its item leaves the group neither installed
  // nor enabled.
  for (const Case& c : cases) {
    DiagnosisFacts f;
    if (c.item) f.items[c.item] = 1;
    f.instKreExists = c.instKre;
    DiagnosisInputs in;
    c.on(in);
    const DiagnosisMasks m = computeMasks(in, f);
    EXPECT_EQ((m.installed & HCHK_BIT_TECH_GROUP) != 0, c.installed) << c.name;
    EXPECT_EQ((m.enabled & HCHK_BIT_TECH_GROUP) != 0, c.enabled) << c.name;
  }
}

TEST(DiagnosisMasks, RemovalCheck) {
  struct Case {
    uint32_t productId;
    std::optional<uint32_t> protections;
    uint32_t modules;
    uint64_t expected;
  };
  // With the protections value absent, each module bit adds its own bit to 0x8000: 0x4 adds
  // 0x10000, 0x10 adds 0x20000 and 0x1 adds 0x100000, while 0x2 yields 0x800000 alone. Protections
  // at 0 clear the mask, and products 2 and 5 get none even with every module bit set.
  const Case cases[] = {
      {0, std::nullopt, 0x4, 0x18000},  {0, std::nullopt, 0x10, 0x28000}, {0, std::nullopt, 0x1, 0x108000},
      {0, std::nullopt, 0x2, 0x800000}, {0, 1u, 0xFFFFFFFF, 0x938000},    {0, 0u, 0xFFFFFFFF, 0},
      {2, std::nullopt, 0xFFFFFFFF, 0}, {5, std::nullopt, 0xFFFFFFFF, 0},
  };
  for (const Case& c : cases) {
    DiagnosisFacts f = fullProduct();
    f.productId = c.productId;
    f.checkUninstalledProtections = c.protections;
    f.checkUninstalledModules = c.modules;
    EXPECT_EQ(computeMasks(allOn(), f).removalCheck, c.expected) << c.productId << " " << c.modules;
  }
}

TEST(DiagnosisStates, SignatureAge) {
  struct Case {
    bool present;
    uint32_t hours;
    uint32_t state;
    uint32_t days;
  };
  // Days are whole hours divided by 24, so 143 gives 5. States step on hours instead: below 32 is
  // 0, below 72 is 1, below 144 is 3, and 144 or more is 4. So 31 and 32 hours are both one day
  // yet differ in state.
  const Case cases[] = {{true, 0, 0, 0},  {true, 31, 0, 1},  {true, 32, 1, 1},  {true, 71, 1, 2},
                        {true, 72, 3, 3}, {true, 143, 3, 5}, {true, 144, 4, 6}, {false, 0, 4, 0}};
  for (const Case& c : cases) {
    DiagnosisRun run;
    run.prepare();
    DiagnosisRequest q = healthyAnswer(run.masks, 60);
    q.setU32(HCHK_REQ_SIG_PRESENT, c.present);
    q.setU32(HCHK_REQ_SIG_HOURS, c.hours);
    run.compute(q);
    EXPECT_EQ(run.results.u32(HCHK_RES_SIG_STATE), c.state) << c.hours;
    EXPECT_EQ(run.results.u32(HCHK_RES_SIG_DAYS), c.days) << c.hours;
    // A missing signature counts against the resident protection even though it runs, and no date
    // is copied.
    if (!c.present) {
      EXPECT_EQ(run.results.state(kResident), 2u);
      EXPECT_EQ(run.results.u32(HCHK_RES_RESIDENT_OVERALL), 3u);
      EXPECT_EQ(run.results.signatureDate(), "");
    } else {
      EXPECT_EQ(run.results.signatureDate(), "2026-12-14");
    }
  }
}

TEST(DiagnosisStates, FullLevelShowsEverythingActiveAndNoRecommendation) {
  DiagnosisRun run;
  run.in.unsafeInternet = false;
  run.in.spyware = false;  // deactivated, but a level of 100 hides it
  run.prepare();
  // Every state except unsafe internet, whose option is off, reads 0, and problem 58 at this level
  // maps to no recommendation.
  DiagnosisRequest q = healthyAnswer(run.masks, 100);
  q.setU32(HCHK_REQ_PROBLEM, 58);
  const uint32_t recommendation = run.compute(q);
  EXPECT_EQ(recommendation, 0u);
  for (std::size_t o = 48; o <= 124; o += 4) EXPECT_EQ(run.results.state(o), o == kUnsafeInternet ? 1u : 0u) << o;
  EXPECT_EQ(run.results.u32(HCHK_RES_SIG_STATE), 0u);
  EXPECT_EQ(run.results.u32(HCHK_RES_GAUGE_MAX), 100u);
  EXPECT_EQ(run.results.u32(HCHK_RES_ANSWERED), 1u);
  EXPECT_EQ(run.results.u32(HCHK_RES_NO_FULL_SCAN), 0u);
}

TEST(DiagnosisStates, ComponentStatesFromTheAnswer) {
  struct Case {
    const char* name;
    uint64_t notRunning;
    uint64_t notActive;
    void (*adjust)(DiagnosisInputs&);
    std::size_t field;
    uint32_t state;
  };
  const Case cases[] = {
      {"healthy firewall", 0, 0, [](DiagnosisInputs&) {}, kFirewall, 0},
      {"firewall not running", HCHK_BIT_FIREWALL, 0, [](DiagnosisInputs&) {}, kFirewall, 2},
      {"firewall not active", 0, HCHK_BIT_FIREWALL, [](DiagnosisInputs&) {}, kFirewall, 1},
      {"firewall switched off", HCHK_BIT_FIREWALL, 0, [](DiagnosisInputs& i) { i.intrusions = false; }, kFirewall, 1},
      {"resident not running", HCHK_BIT_RESIDENT, 0, [](DiagnosisInputs&) {}, kResident, 2},
      {"resident off", 0, 0, [](DiagnosisInputs& i) { i.residentActive = false; }, kResident, 1},
      {"spyware option off and not running", HCHK_BIT_SPYWARE, 0, [](DiagnosisInputs& i) { i.spyware = false; },
       kSpyware, 1},
      {"spyware option on, not running", HCHK_BIT_SPYWARE, 0, [](DiagnosisInputs&) {}, kSpyware, 2},
      {"anti-dialer off while running", 0, 0, [](DiagnosisInputs& i) { i.antiDialer = false; }, kAntiDialer, 1},
      {"script not running", HCHK_BIT_SCRIPT, 0, [](DiagnosisInputs&) {}, kScript, 2},
      {"technology 3 not running makes the group an error", HCHK_BIT_TECH3, 0, [](DiagnosisInputs&) {}, kTechGroup, 2},
      {"technology 1 off makes the group deactivated", 0, 0, [](DiagnosisInputs& i) { i.technology1 = false; },
       kTechGroup, 1},
      {"shield not running", HCHK_BIT_SHIELD, 0, [](DiagnosisInputs&) {}, kResident, 2},
      {"instant messaging not running", HCHK_BIT_INSTANT_MESSAGING, 0, [](DiagnosisInputs&) {}, kInstantMessaging, 2},
  };
  // Each case removes bits from running and from active. Not running gives 2, running but not
  // active gives 1, and an option switched off gives 1 even when the component is not running. The
  // group takes technology 3's error and technology 1's deactivation, and the shield's state shows
  // in the resident state.
  for (const Case& c : cases) {
    DiagnosisRun run;
    c.adjust(run.in);
    run.prepare();
    DiagnosisRequest q = healthyAnswer(run.masks, 70);
    q.setU64(HCHK_REQ_RUNNING, run.masks.installed & ~c.notRunning);
    // Active is trimmed by running as well, so nothing that is not running is reported active.
    q.setU64(HCHK_REQ_ACTIVE, run.masks.installed & ~c.notRunning & ~c.notActive);
    run.compute(q);
    EXPECT_EQ(run.results.state(c.field), c.state) << c.name;
    EXPECT_EQ(run.results.u32(HCHK_RES_LEVEL), 70u);
  }
}

TEST(DiagnosisStates, UninstalledComponentsAreMarked) {
  DiagnosisRun run;
  run.facts.items[56] = run.facts.items[69] = run.facts.items[63] = 0;
  // Clearing items 56, 69 and 63 marks their components not installed (4), while technology 3
  // keeps its item and reads 0.
  run.prepare();
  run.compute(healthyAnswer(run.masks, 80));
  EXPECT_EQ(run.results.state(kFirewall), 4u);
  EXPECT_EQ(run.results.state(kUnsafeInternet), 4u);
  EXPECT_EQ(run.results.state(kTech1), 4u);
  EXPECT_EQ(run.results.state(kTech3), 0u);
}

TEST(DiagnosisRecommendation, Table) {
  struct Case {
    uint32_t problem;
    void (*adjust)(DiagnosisResults&, DiagnosisFacts&);
    uint32_t expected;
  };
  const auto none = [](DiagnosisResults&, DiagnosisFacts&) {};
  const Case cases[] = {
      {0, [](DiagnosisResults& r, DiagnosisFacts&) { r.setU32(HCHK_RES_LEVEL, 100); }, 0},
      {0, none, 0x300000},
      {2, [](DiagnosisResults& r, DiagnosisFacts&) { r.setState(kInstantMessaging, 2); }, 0x300005},
      {2, none, 0x400004},
      {4, [](DiagnosisResults&, DiagnosisFacts& f) { f.memoryUpgrade = true; }, 0x100000},
      {4, none, 0x100002},
      {6, none, 0x400002},
      {6,
       [](DiagnosisResults& r, DiagnosisFacts& f) {
         r.setState(kUnsafeInternet, 2);
         f.netFilterFile = true;
       },
       0x200002},
      {7, [](DiagnosisResults& r, DiagnosisFacts&) { r.setState(kUnsafeInternet, 2); }, 0x300003},
      {14, none, 0x40000A},
      {70, none, 0x100003},
      {18, [](DiagnosisResults&, DiagnosisFacts& f) { f.firewallRulesFile = true; }, 0x200000},
      {72, [](DiagnosisResults& r, DiagnosisFacts&) { r.setState(kFirewall, 2); }, 0x300004},
      {19, none, 0x400003},
      {28, none, 0x100001},
      {29, none, 0x400001},
      {29,
       [](DiagnosisResults& r, DiagnosisFacts& f) {
         r.setState(kFirewall, 2);
         f.productId = 5;
       },
       0x300004},
      {39, [](DiagnosisResults& r, DiagnosisFacts&) { r.setState(kTechGroup, 2); }, 0x300002},
      {22,
       [](DiagnosisResults& r, DiagnosisFacts& f) {
         r.setState(kTechGroup, 2);
         f.netFilterFile = true;
       },
       0x200001},
      {41, [](DiagnosisResults& r, DiagnosisFacts&) { r.setState(kScript, 2); }, 0x300007},
      {42, none, 0x400006},
      {43, [](DiagnosisResults& r, DiagnosisFacts&) { r.setU32(HCHK_RES_AUTO_UPDATES, 1); }, 0x500001},
      {44, none, 0x40000B},
      {56, none, 0x400005},
      {59, none, 0x400007},
      {61, none, 0x400008},
      {65, none, 0x400009},
      {80, none, 0x300001},
      {69, [](DiagnosisResults& r, DiagnosisFacts&) { r.setState(kAntiDialer, 2); }, 0x300006},
      {69, none, 0x400005},
      {87, [](DiagnosisResults& r, DiagnosisFacts&) { r.setState(kResident2, 2); }, 0x300001},
      {88, none, 0x400000},
      {91, [](DiagnosisResults& r, DiagnosisFacts&) { r.setState(kResident1, 2); }, 0x300001},
      {92, none, 0x400000},
      {93, none, 0x40000B},
      {12345, none, 0x300000},
  };
  // Each case starts from fresh results, every state 3 at level 22, and the full product, with
  // only the resident protection enabled. Some problems branch on a state: 2 gives 0x300005 with
  // instant messaging in error and 0x400004 otherwise, and 69 gives 0x300006 with the anti-dialer
  // in error and 0x400005 otherwise. Facts switch others, as memoryUpgrade turns 4 from 0x100002
  // to 0x100000. Problem 0 gives 0 only at level 100, and an unknown code such as 12345 keeps the
  // starting 0x300000.
  for (const Case& c : cases) {
    DiagnosisResults r;
    DiagnosisFacts f = fullProduct();
    c.adjust(r, f);
    DiagnosisMasks m;
    m.enabled = HCHK_BIT_RESIDENT;
    EXPECT_EQ(recommendationFor(c.problem, r, m, f), c.expected) << "problem " << c.problem;
  }
  // Problem 86 with nothing enabled falls back on the group's state, giving 0x300002 as problem 39
  // does with the group in error.
  DiagnosisResults r;
  r.setState(kTechGroup, 2);
  EXPECT_EQ(recommendationFor(86, r, DiagnosisMasks{}, fullProduct()), 0x300002u)
      << "without the resident protection enabled, the group's state decides";
}
