/*
 * Keeps the main window's firewall flags current. Check recomputes presence, binds the control
 * library once under bindLock_ and refreshes the rules-file flag. DiagnosisPublished folds in
 * later diagnosis results, and Release undoes the binding.
 */
#include "product/FirewallState.h"
#include "product/ConfigKeys.h"

#include "platform/registry.h"
#include "services/MachineProbes.h"
#include "services/ProductEnvironment.h"
#include "settings/FirewallBinding.h"

void FirewallState::Check(std::uint32_t item56, const ReadDword& readIntrusionSwitch) {
  const bool present = item56 != 0 && platform::regKeyExists(platform::RegRoot::LocalMachine, kFirewallRegKey);
  present_.store(present);
  if (present) {
    {
      std::lock_guard<std::mutex> guard(bindLock_);
      // Binding happens at most once while bound_ holds, and the lock stops two concurrent checks
      // from both binding.
      if (!bound_.load()) bound_.store(FirewallBinding::Bind() != 0);
    }
    // Nothing in this class clears error_, so one failed bind keeps the error set from then on.
    if (!bound_.load()) error_.store(true);
    rulesFile_.store(!IsFirewallRulesFileMissing());
  }
  if (readIntrusionSwitch) {
    const bool on = readIntrusionSwitch(config_keys::kIntrusionOn.group, config_keys::kIntrusionOn.value) != 0;
    intrusionSwitch_.store(on);
    pendingIntrusionSwitch_.store(on);
  }
}

void FirewallState::DiagnosisPublished(std::uint32_t intrusionState, bool rulesFile) {
  if (!present_.load()) return;
  if (intrusionState == 2) error_.store(true);
  rulesFile_.store(rulesFile);
}

void FirewallState::Release() {
  std::lock_guard<std::mutex> guard(bindLock_);
  if (bound_.load()) FirewallBinding::Release();
  bound_.store(false);
}
