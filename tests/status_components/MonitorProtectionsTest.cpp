// The resident monitor's protection table: switches to active protections and status bits.
#include "Protections.h"

#include "interfaces/HealthChk.h"
#include "interfaces/ResidentMonitor.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

using namespace aovxd;

namespace {

using Switches = std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t>;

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
  for (const Case& c : cases) {
    const ProtectionState s = stateFor({{{c.group, c.value}, 1}}, true);
    EXPECT_EQ(s.active & ~off.active, c.bits) << std::hex << c.group << "," << c.value;
  }
}

TEST(MonitorProtectionsTest, StatusBitsFollowTheResidentSwitch) {
  const Switches resident{{{0x2001, 0x50001}, 1}, {{0x2002, 0x60001}, 1}};
  const ProtectionState on = stateFor(resident, true);
  EXPECT_TRUE(aovxdResidentActive(on.statusBits));
  EXPECT_EQ(on.statusBits & 0x3000, 0x3000u);

  const ProtectionState switchedOff = stateFor(resident, false);
  EXPECT_FALSE(aovxdResidentActive(switchedOff.statusBits));
  EXPECT_EQ(switchedOff.active & (HCHK_BIT_RESIDENT | HCHK_BIT_RESIDENT2), 0u);
  EXPECT_NE(switchedOff.statusBits & kAovxdStatusShield, 0u)
      << "the low byte alone does not make the resident protection active";
}

TEST(MonitorProtectionsTest, ConsoleReadingOfStatusBits) {
  EXPECT_FALSE(aovxdResidentActive(0x3000));
  EXPECT_FALSE(aovxdResidentActive(0x0FFF & ~0x0F00));
  EXPECT_TRUE(aovxdResidentActive(0x1001));
  EXPECT_TRUE(aovxdResidentActive(0x2080));
}

TEST(MonitorProtectionsTest, BlockRules) {
  BlockRule rule;
  ASSERT_TRUE(blockRule(kBlockAttack, rule));
  EXPECT_EQ(rule.requiredAny, HCHK_BIT_FIREWALL);
  EXPECT_EQ(rule.row, 20u);
  EXPECT_EQ(rule.column, 18u);
  ASSERT_TRUE(blockRule(kBlockSpyware, rule));
  EXPECT_EQ(rule.requiredAlso, HCHK_BIT_SPYWARE);
  EXPECT_FALSE(blockRule(0, rule));
  EXPECT_FALSE(blockRule(9, rule));
}
