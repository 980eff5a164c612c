// The resident monitor's protection table: switches to active protections and status bits.
#include "Protections.h"

#include "interfaces/HealthChk.h"
#include "interfaces/ResidentMonitor.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

using namespace aovxd;

namespace {

using Switches = std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t>;

// The reader gives computeState the stored value for a (group, value) switch, and 0 for any switch
// not in the map.
ProtectionState stateFor(const Switches& on, bool residentOn) {
  return computeState(
      [&on](std::uint32_t g, std::uint32_t v) {
        auto it = on.find({g, v});
        return it == on.end() ? 0u : it->second;
      },
      residentOn);
}

}  // namespace

TEST(MonitorProtectionsTest, EveryProtectionRunsAndOnlySwitchedOnOnesAreActive) {
  // With no switch on and the resident flag set, only the shield and detection options are active,
  // yet the firewall still runs. The resident flag alone does not make the status bits read
  // resident active.
  const ProtectionState off = stateFor({}, true);
  EXPECT_EQ(off.active, HCHK_BIT_SHIELD | HCHK_BIT_DETECTION_OPTIONS);
  EXPECT_NE(off.running & HCHK_BIT_FIREWALL, 0u);
  EXPECT_FALSE(aovxdResidentActive(off.statusBits));

  struct Case {
    std::uint32_t group, value;
    std::uint64_t bits;
  } cases[] = {
      {0x2001, 0x50001, HCHK_BIT_RESIDENT | HCHK_BIT_RESIDENT3},
      {0x2002, 0x60001, HCHK_BIT_RESIDENT2},
      {0x2003, 0x70001, HCHK_BIT_TECH1 | HCHK_BIT_TECH_GROUP},
      {0x2004, 0x80001, HCHK_BIT_TECH2 | HCHK_BIT_TECH_GROUP},
      {0x2006, 0xA0001, HCHK_BIT_FIREWALL},
      {0x200A, 0xE0001, HCHK_BIT_UNSAFE_INTERNET},
      {0x200B, 0xF0001, HCHK_BIT_INSTANT_MESSAGING},
      {0x2001, 18, HCHK_BIT_SPYWARE},
      {0x2002, 0x60005, 0},  // one of the three attachment switches is not enough
  };
  // Each case compares only the bits added beyond the all-off baseline. One switch can add two
  // bits: for example, 0x2003/0x70001 adds both TECH1 and TECH_GROUP.
  for (const Case& c : cases) {
    const ProtectionState s = stateFor({{{c.group, c.value}, 1}}, true);
    EXPECT_EQ(s.active & ~off.active, c.bits) << std::hex << c.group << "," << c.value;
  }
}

TEST(MonitorProtectionsTest, StatusBitsFollowTheResidentSwitch) {
  const Switches resident{{{0x2001, 0x50001}, 1}, {{0x2002, 0x60001}, 1}};
  const ProtectionState on = stateFor(resident, true);
  EXPECT_TRUE(aovxdResidentActive(on.statusBits));
  // With both resident switches on, both bits of 0x3000 are set. ConsoleReadingOfStatusBits shows
  // 0x3000 alone does not read as active.
  EXPECT_EQ(on.statusBits & 0x3000, 0x3000u);

  // The same switches with the resident flag cleared lose both resident active bits, while the
  // shield status bit stays set.
  const ProtectionState switchedOff = stateFor(resident, false);
  EXPECT_FALSE(aovxdResidentActive(switchedOff.statusBits));
  EXPECT_EQ(switchedOff.active & (HCHK_BIT_RESIDENT | HCHK_BIT_RESIDENT2), 0u);
  EXPECT_NE(switchedOff.statusBits & kAovxdStatusShield, 0u)
      << "the low byte alone does not make the resident protection active";
}

TEST(MonitorProtectionsTest, ConsoleReadingOfStatusBits) {
  // The console reads 0x3000 and 0x00FF as inactive, and 0x1001 and 0x2080 as active.
  EXPECT_FALSE(aovxdResidentActive(0x3000));
  EXPECT_FALSE(aovxdResidentActive(0x0FFF & ~0x0F00));
  EXPECT_TRUE(aovxdResidentActive(0x1001));
  EXPECT_TRUE(aovxdResidentActive(0x2080));
}

TEST(MonitorProtectionsTest, BlockRules) {
  BlockRule rule;
  // An attack needs the firewall and is counted at row 20, column 18. A spyware block also needs
  // the spyware bit. Kinds 0 and 9 have no rule.
  ASSERT_TRUE(blockRule(kBlockAttack, rule));
  EXPECT_EQ(rule.requiredAny, HCHK_BIT_FIREWALL);
  EXPECT_EQ(rule.row, 20u);
  EXPECT_EQ(rule.column, 18u);
  ASSERT_TRUE(blockRule(kBlockSpyware, rule));
  EXPECT_EQ(rule.requiredAlso, HCHK_BIT_SPYWARE);
  EXPECT_FALSE(blockRule(0, rule));
  EXPECT_FALSE(blockRule(9, rule));
}

namespace {

// Switch readings before and after are compared by switchChanges against the protections active
// afterwards.
std::vector<SwitchChange> changesFor(const Switches& before, const Switches& after, bool residentBefore,
                                     bool residentAfter) {
  // The returned reader refers to the caller's map, so it is used only within this call while the
  // map lives.
  auto reader = [](const Switches& on) {
    return [&on](std::uint32_t g, std::uint32_t v) {
      auto it = on.find({g, v});
      return it == on.end() ? 0u : it->second;
    };
  };
  return switchChanges(readSwitches(reader(before), residentBefore), readSwitches(reader(after), residentAfter),
                       stateFor(after, residentAfter).active);
}

}  // namespace

// Switching one protection on alone gives exactly one change with its source number, switching it
// off gives one, and no change gives none. Several groups share source 7 or 8.
TEST(MonitorProtectionsTest, SwitchChangesNameTheProtectionThatChanged) {
  const Switches none;
  struct Case {
    std::uint32_t group, value, source;
  } cases[] = {
      {0x2001, 0x50001, 3}, {0x2002, 0x60001, 4}, {0x2003, 0x70001, 7}, {0x2004, 0x80001, 7},
      {0x2005, 0x90001, 7}, {0x2006, 0xA0001, 6}, {0x2007, 0xB0001, 7}, {0x2008, 0xC0001, 8},
      {0x2009, 0xD0001, 8}, {0x200A, 0xE0001, 8}, {0x200B, 0xF0001, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    const Switches on{{{c.group, c.value}, 1}};
    auto changes = changesFor(none, on, true, true);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].source, c.source);
    EXPECT_TRUE(changes[0].on);
    EXPECT_TRUE(changes[0].succeeded);
    changes = changesFor(on, none, true, true);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FALSE(changes[0].on);
    EXPECT_TRUE(changes[0].succeeded);
    EXPECT_TRUE(changesFor(on, on, true, true).empty());
  }
  // Options that are no protection of their own (spyware detection) are not reported.
  EXPECT_TRUE(changesFor(none, {{{0x2001, 18}, 1}}, true, true).empty());
}

// The resident flag and the store switch together make one change, not two, when both go off at
// once.
TEST(MonitorProtectionsTest, ResidentSwitchCountsOnceWhetherMessageOrStoreChanges) {
  const Switches on{{{0x2001, 0x50001}, 1}}, off;
  // The console writes the store and sends the message together: one change.
  auto changes = changesFor(on, off, true, false);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].source, 3u);
  EXPECT_FALSE(changes[0].on);
  // The message alone switches it, the store alone too; with the message off the store
  // switching on changes nothing.
  EXPECT_EQ(changesFor(on, on, true, false).size(), 1u);
  EXPECT_EQ(changesFor(off, on, true, true).size(), 1u);
  EXPECT_TRUE(changesFor(off, on, false, false).empty());
}

TEST(MonitorProtectionsTest, BlocksAreReportedByTheProtectionThatBlocks) {
  const std::pair<AovxdBlockKind, std::uint32_t> cases[] = {
      {kBlockVirus, 3},    {kBlockSpyware, 3}, {kBlockUnknownThreat, 7}, {kBlockAttack, 6},
      {kBlockPhishing, 8}, {kBlockDialer, 3},  {kBlockJoke, 3},          {kBlockVulnerability, 3},
  };
  // Virus, spyware, dialer, joke and vulnerability blocks all report source 3, while attacks
  // report 6, unknown threats 7 and phishing 8.
  for (const auto& [kind, source] : cases) {
    BlockRule rule;
    ASSERT_TRUE(blockRule(kind, rule));
    EXPECT_EQ(rule.source, source) << kind;
  }
}
