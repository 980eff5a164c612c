// What the main window knows of the firewall: present (product information item 56 and the
// firewall's registry key), bound (its control library), error (binding failed or a diagnosis
// found the intrusion protection in error; it stays set until the console ends), the rules
// file, and the intrusion switch with the value the next switch is to take.
//
// The check runs at construction and in every diagnosis run, on the diagnosis thread: the
// flags are atomic and the binding is made under a lock of its own.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

class FirewallState {
 public:
  using ReadDword = std::function<std::uint32_t(std::uint32_t group, std::uint32_t value)>;

  // present := item 56 and the key; when present: bind unless bound (error when that fails)
  // and look for the rules file. `readIntrusionSwitch` (construction only) sets the switch
  // and the pending switch from the intrusion protection's on-switch.
  void Check(std::uint32_t item56, const ReadDword& readIntrusionSwitch = {});
  // After a published diagnosis, when the firewall is present: intrusion state 2 sets the
  // error, the rules file comes from the results.
  void DiagnosisPublished(std::uint32_t intrusionState, bool rulesFile);

  bool Present() const { return present_.load(); }
  bool Bound() const { return bound_.load(); }
  bool Error() const { return error_.load(); }
  bool RulesFile() const { return rulesFile_.load(); }
  bool IntrusionSwitch() const { return intrusionSwitch_.load(); }
  bool PendingIntrusionSwitch() const { return pendingIntrusionSwitch_.load(); }
  void SetIntrusionSwitch(bool on) { intrusionSwitch_.store(on); }
  void SetPendingIntrusionSwitch(bool on) { pendingIntrusionSwitch_.store(on); }

  // The binding's release at the main window's destruction.
  void Release();

 private:
  std::mutex bindLock_;
  std::atomic<bool> present_{false};
  std::atomic<bool> bound_{false};
  std::atomic<bool> error_{false};
  std::atomic<bool> rulesFile_{false};
  std::atomic<bool> intrusionSwitch_{false};
  std::atomic<bool> pendingIntrusionSwitch_{false};
};
