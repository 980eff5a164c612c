// The protections the resident monitor runs, the configuration switches that make them
// active, and the state it publishes (see interfaces/ResidentMonitor.h).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace aovxd {

// Reads one DWORD of the configuration store.
using SwitchReader = std::function<std::uint32_t(std::uint32_t group, std::uint32_t value)>;

struct ProtectionState {
  std::uint64_t running = 0;
  std::uint64_t active = 0;
  std::uint32_t statusBits = 0;
};

// Every protection runs while the monitor does; each is active when its switches are all
// non-zero; the resident bits also need `residentOn`.
ProtectionState computeState(const SwitchReader& read, bool residentOn);

// The protection bit that must be active for a simulated block of that kind, the counter
// cell it adds to and the protection that reports it. False for a kind that does not exist.
struct BlockRule {
  std::uint64_t requiredAny;   // one of these bits must be active
  std::uint64_t requiredAlso;  // and all of these (0: none)
  std::uint32_t row;
  std::uint32_t column;
  std::uint32_t source;  // report source (see SwitchChange)
};
bool blockRule(std::uint32_t kind, BlockRule& out);

// The protections whose activations and deactivations go into the report, one per on-switch
// (groups 0x2001 to 0x200B). A reading holds bit i when the switch of entry i is on; the
// resident protection against known threats counts as on only while `residentOn` too.
std::uint32_t readSwitches(const SwitchReader& read, bool residentOn);

// One protection switched between two readings. `source` is the report's source code, which
// gives the name the report shows: 3 resident protection, 4 mail, 7 the unknown-threat
// technologies and 8 the other automatic protections ("Protección automática antivirus"),
// 6 the firewall ("Protección automática firewall").
struct SwitchChange {
  std::uint32_t source;
  bool on;
  bool succeeded;  // the protection is now active exactly when it was switched on
};
std::vector<SwitchChange> switchChanges(std::uint32_t before, std::uint32_t after, std::uint64_t active);

}  // namespace aovxd
