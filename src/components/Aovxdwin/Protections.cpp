/*
 * Maps configuration switches to protection bits for the resident monitor, using two fixed tables.
 * computeState reads every switch in kProtections and builds the running and active masks and the
 * published status bits. blockRule gives each simulated block kind the bits it needs, its counter
 * cell and its report source. readSwitches and switchChanges turn two readings of the kSwitched
 * on-switches into report entries. Bit i of a reading always stands for kSwitched[i], so both
 * functions depend on that table's order, and readings taken under different orders cannot be
 * compared.
 */
#include "Protections.h"

#include "interfaces/HealthChk.h"
#include "interfaces/ORVCNTRS.h"
#include "interfaces/ResidentMonitor.h"

#include <iterator>

namespace aovxd {

namespace {

// One configuration DWORD, addressed by group and value; it counts as on when the reader returns
// anything but zero.
struct Switch {
  std::uint32_t group;
  std::uint32_t value;
};

// `switchCount` must stay within the three slots of `switches`, since computeState indexes them up
// to that count without a check.
struct Protection {
  std::uint64_t bit;
  bool resident;
  unsigned switchCount;  // 0: always active
  Switch switches[3];
};

// One entry per protection. Every bit listed here becomes running; an entry is active only if all
// of its switches are on, and a resident entry also needs `residentOn`.
const Protection kProtections[] = {
    {HCHK_BIT_RESIDENT, true, 1, {{0x2001, 0x50001}}},
    {HCHK_BIT_RESIDENT2, true, 1, {{0x2002, 0x60001}}},
    {HCHK_BIT_RESIDENT3, true, 1, {{0x2001, 0x50001}}},
    {HCHK_BIT_SHIELD, false, 0, {}},
    {HCHK_BIT_ANTIDIALER, false, 1, {{0x2008, 0xC0001}}},
    {HCHK_BIT_DETECTION_OPTIONS, false, 0, {}},
    {HCHK_BIT_SPYWARE, false, 1, {{0x2001, 18}}},
    {HCHK_BIT_JOKES, false, 1, {{0x2001, 16}}},
    {HCHK_BIT_HACKING_TOOLS, false, 1, {{0x2001, 14}}},
    {HCHK_BIT_DIALERS, false, 1, {{0x2001, 15}}},
    {HCHK_BIT_MAIL_OPTION, false, 1, {{0x2002, 17}}},
    {HCHK_BIT_SCRIPT, false, 1, {{0x2009, 0xD0001}}},
    {HCHK_BIT_TECH1, false, 1, {{0x2003, 0x70001}}},
    {HCHK_BIT_TECH2, false, 1, {{0x2004, 0x80001}}},
    {HCHK_BIT_TECH3, false, 1, {{0x2005, 0x90001}}},
    {HCHK_BIT_TECH4, false, 1, {{0x2007, 0xB0001}}},
    {HCHK_BIT_FIREWALL, false, 1, {{0x2006, 0xA0001}}},
    {HCHK_BIT_ATTACHMENTS, false, 3, {{0x2002, 0x60005}, {0x2002, 0x60008}, {0x2002, 0x6000A}}},
    {HCHK_BIT_UNSAFE_INTERNET, false, 1, {{0x200A, 0xE0001}}},
    {HCHK_BIT_INSTANT_MESSAGING, false, 1, {{0x200B, 0xF0001}}},
};

// The four technology bits. Any one of them being active turns on the technology group bit, and
// blockRule accepts any of them for an unknown threat.
constexpr std::uint64_t kTechnologies = HCHK_BIT_TECH1 | HCHK_BIT_TECH2 | HCHK_BIT_TECH3 | HCHK_BIT_TECH4;

// Report source codes. blockRule and kSwitched share them, so a block and a switch of the same
// protection report the same source.
constexpr std::uint32_t kSourceResident = 3, kSourceMail = 4, kSourceFirewall = 6, kSourceTechnologies = 7,
                        kSourceOther = 8;

// One reportable on-switch: the switch to watch, the protection bit it controls and the source its
// report entries carry.
struct SwitchedProtection {
  Switch onSwitch;
  std::uint64_t bit;
  std::uint32_t source;
};

// Only 11 entries, so every index fits in the 32-bit reading mask that readSwitches builds.
const SwitchedProtection kSwitched[] = {
    {{0x2001, 0x50001}, HCHK_BIT_RESIDENT, kSourceResident},
    {{0x2002, 0x60001}, HCHK_BIT_RESIDENT2, kSourceMail},
    {{0x2003, 0x70001}, HCHK_BIT_TECH1, kSourceTechnologies},
    {{0x2004, 0x80001}, HCHK_BIT_TECH2, kSourceTechnologies},
    {{0x2005, 0x90001}, HCHK_BIT_TECH3, kSourceTechnologies},
    {{0x2006, 0xA0001}, HCHK_BIT_FIREWALL, kSourceFirewall},
    {{0x2007, 0xB0001}, HCHK_BIT_TECH4, kSourceTechnologies},
    {{0x2008, 0xC0001}, HCHK_BIT_ANTIDIALER, kSourceOther},
    {{0x2009, 0xD0001}, HCHK_BIT_SCRIPT, kSourceOther},
    {{0x200A, 0xE0001}, HCHK_BIT_UNSAFE_INTERNET, kSourceOther},
    {{0x200B, 0xF0001}, HCHK_BIT_INSTANT_MESSAGING, kSourceOther},
};

}  // namespace

// Returns all three masks built from scratch; the reader is called afresh on each call and nothing
// is cached between calls.
ProtectionState computeState(const SwitchReader& read, bool residentOn) {
  ProtectionState s;
  for (const Protection& p : kProtections) {
    s.running |= p.bit;
    bool on = !p.resident || residentOn;
    // `&&` short-circuits, so the reader is not called for a resident entry while `residentOn` is
    // false. After the first zero switch it is not called for the rest either. For example,
    // attachments stop reading at 0x60008 if that switch returns 0.
    for (unsigned i = 0; i < p.switchCount; ++i) on = on && read(p.switches[i].group, p.switches[i].value) != 0;
    if (on) s.active |= p.bit;
  }
  // The technology group bit has no table entry, so it is added to running here unconditionally.
  s.running |= HCHK_BIT_TECH_GROUP;
  if (s.active & kTechnologies) s.active |= HCHK_BIT_TECH_GROUP;

  // Status bits come from active resident protections, except the shield. The shield has no
  // switches, so it is always both running and active, and it sets its status bit from `running`.
  if (s.active & HCHK_BIT_RESIDENT) s.statusBits |= kAovxdStatusResident | kAovxdStatusFileScanning;
  if (s.active & HCHK_BIT_RESIDENT2) s.statusBits |= kAovxdStatusResident2 | kAovxdStatusMailScanning;
  if (s.active & HCHK_BIT_RESIDENT3) s.statusBits |= kAovxdStatusResident3;
  if (s.running & HCHK_BIT_SHIELD) s.statusBits |= kAovxdStatusShield;
  return s;
}

// Fills `out` only for a known kind; on false `out` is left untouched. For example, kBlockSpyware
// needs RESIDENT and SPYWARE both active, and it counts in the resident-files row under the
// spyware column.
bool blockRule(std::uint32_t kind, BlockRule& out) {
  switch (kind) {
    case kBlockVirus: out = {HCHK_BIT_RESIDENT, 0, kRowResidentFiles, kColVirusBlocked, kSourceResident}; return true;
    case kBlockSpyware:
      out = {HCHK_BIT_RESIDENT, HCHK_BIT_SPYWARE, kRowResidentFiles, kColSpyware, kSourceResident};
      return true;
    case kBlockUnknownThreat:
      // requiredAny is the whole technology mask, so any single active technology is enough for an
      // unknown threat.
      out = {kTechnologies, 0, kRowTechnology1, kColUnknownThreat, kSourceTechnologies};
      return true;
    case kBlockAttack: out = {HCHK_BIT_FIREWALL, 0, kRowFirewall, kColIntrusionBlocked, kSourceFirewall}; return true;
    case kBlockPhishing: out = {HCHK_BIT_UNSAFE_INTERNET, 0, kRowWeb, kColPhishing, kSourceOther}; return true;
    case kBlockDialer:
      out = {HCHK_BIT_RESIDENT, HCHK_BIT_DIALERS, kRowResidentFiles, kColDialer, kSourceResident};
      return true;
    case kBlockJoke:
      out = {HCHK_BIT_RESIDENT, HCHK_BIT_JOKES, kRowResidentFiles, kColJoke, kSourceResident};
      return true;
    case kBlockVulnerability:
      out = {HCHK_BIT_RESIDENT, 0, kRowVulnerabilities, kColVulnerability, kSourceResident};
      return true;
    default: return false;
  }
}

// Builds a mask where bit i is set when kSwitched[i]'s switch reads non-zero. For example, with
// `residentOn` false and only the mail switch on, the result is 1u << 1 = 2.
std::uint32_t readSwitches(const SwitchReader& read, bool residentOn) {
  std::uint32_t reading = 0;
  for (std::size_t i = 0; i < std::size(kSwitched); ++i) {
    const SwitchedProtection& p = kSwitched[i];
    // Only the RESIDENT entry is gated. RESIDENT2 and the other resident bits read their switch
    // regardless of `residentOn`.
    const bool gated = p.bit == HCHK_BIT_RESIDENT && !residentOn;
    if (!gated && read(p.onSwitch.group, p.onSwitch.value) != 0) reading |= 1u << i;
  }
  return reading;
}

// Emits one change per bit that differs between `before` and `after`, in kSwitched order.
// Identical readings give an empty vector.
std::vector<SwitchChange> switchChanges(std::uint32_t before, std::uint32_t after, std::uint64_t active) {
  std::vector<SwitchChange> changes;
  for (std::size_t i = 0; i < std::size(kSwitched); ++i) {
    const std::uint32_t mask = 1u << i;
    if ((before & mask) == (after & mask)) continue;
    const bool on = (after & mask) != 0;
    // `succeeded` compares the protection's active bit with the new switch position. For example,
    // resident switched off (bit 0 from 1 to 0) while RESIDENT is no longer in `active` gives
    // on=false and succeeded=true.
    changes.push_back({kSwitched[i].source, on, ((active & kSwitched[i].bit) != 0) == on});
  }
  return changes;
}

}  // namespace aovxd
