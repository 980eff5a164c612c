#include "Protections.h"

#include "interfaces/HealthChk.h"
#include "interfaces/ORVCNTRS.h"
#include "interfaces/ResidentMonitor.h"


namespace aovxd {

namespace {

struct Switch {
  std::uint32_t group;
  std::uint32_t value;
};

struct Protection {
  std::uint64_t bit;
  bool resident;
  unsigned switchCount;  // 0: always active
  Switch switches[3];
};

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

constexpr std::uint64_t kTechnologies =
    HCHK_BIT_TECH1 | HCHK_BIT_TECH2 | HCHK_BIT_TECH3 | HCHK_BIT_TECH4;

}  // namespace

ProtectionState computeState(const SwitchReader& read, bool residentOn) {
  ProtectionState s;
  for (const Protection& p : kProtections) {
    s.running |= p.bit;
    bool on = !p.resident || residentOn;
    for (unsigned i = 0; i < p.switchCount; ++i) on = on && read(p.switches[i].group, p.switches[i].value) != 0;
    if (on) s.active |= p.bit;
  }
  s.running |= HCHK_BIT_TECH_GROUP;
  if (s.active & kTechnologies) s.active |= HCHK_BIT_TECH_GROUP;

  if (s.active & HCHK_BIT_RESIDENT) s.statusBits |= kAovxdStatusResident | kAovxdStatusFileScanning;
  if (s.active & HCHK_BIT_RESIDENT2) s.statusBits |= kAovxdStatusResident2 | kAovxdStatusMailScanning;
  if (s.active & HCHK_BIT_RESIDENT3) s.statusBits |= kAovxdStatusResident3;
  if (s.running & HCHK_BIT_SHIELD) s.statusBits |= kAovxdStatusShield;
  return s;
}

bool blockRule(std::uint32_t kind, BlockRule& out) {
  switch (kind) {
    case kBlockVirus: out = {HCHK_BIT_RESIDENT, 0, kRowResidentFiles, kColVirusBlocked}; return true;
    case kBlockSpyware: out = {HCHK_BIT_RESIDENT, HCHK_BIT_SPYWARE, kRowResidentFiles, kColSpyware}; return true;
    case kBlockUnknownThreat: out = {kTechnologies, 0, kRowTechnology1, kColUnknownThreat}; return true;
    case kBlockAttack: out = {HCHK_BIT_FIREWALL, 0, kRowFirewall, kColIntrusionBlocked}; return true;
    case kBlockPhishing: out = {HCHK_BIT_UNSAFE_INTERNET, 0, kRowWeb, kColPhishing}; return true;
    case kBlockDialer: out = {HCHK_BIT_RESIDENT, HCHK_BIT_DIALERS, kRowResidentFiles, kColDialer}; return true;
    case kBlockJoke: out = {HCHK_BIT_RESIDENT, HCHK_BIT_JOKES, kRowResidentFiles, kColJoke}; return true;
    case kBlockVulnerability: out = {HCHK_BIT_RESIDENT, 0, kRowVulnerabilities, kColVulnerability}; return true;
    default: return false;
  }
}

}  // namespace aovxd
