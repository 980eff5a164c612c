// The protections the resident monitor runs, the configuration switches that make them
// active, and the state it publishes (see interfaces/ResidentMonitor.h).
#pragma once

#include <cstdint>
#include <functional>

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

// The protection bit that must be active for a simulated block of that kind, with the
// counter cell it adds to. False for a kind that does not exist.
struct BlockRule {
  std::uint64_t requiredAny;   // one of these bits must be active
  std::uint64_t requiredAlso;  // and all of these (0: none)
  std::uint32_t row;
  std::uint32_t column;
};
bool blockRule(std::uint32_t kind, BlockRule& out);

}  // namespace aovxd
