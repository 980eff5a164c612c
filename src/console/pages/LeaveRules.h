// The leave-page rules: when the user leaves a settings page for another page, whether the
// console asks "¿Deseas guardar los cambios efectuados en la configuración?", what a Yes saves,
// and what is cleared afterwards. One rule per page that has one, in the page table's rows.
#pragma once

#include <array>
#include <cstdint>

// Which flags make the rule ask.
enum class LeaveAsk : std::uint8_t {
  SettingsChanged,            // the settings-changed flag
  SettingsOrPendingSwitches,  // that flag or the pending switches
  PendingSwitches,            // the pending switches only
  BrowserRecovery,            // page 71's own rule (see DecideLeave)
};

struct LeaveRule {
  // Going to one of these pages (0 ends the list) does nothing.
  std::array<int, 4> quietTo{};
  // Going to the area page does nothing.
  bool quietToAreaPage = false;
  // Going to this page (0: none) keeps the settings-changed flag although the rule would
  // clear it.
  int keepsFlagTo = 0;
  LeaveAsk ask = LeaveAsk::SettingsChanged;
  // The settings-changed flag stays after any change of page.
  bool flagStays = false;
  // The pending switches are cleared whenever the rule is not quiet; a Yes applies them.
  bool pendingSwitches = false;
  // A Yes saves these pages (0 ends the list), each only while its frame exists.
  std::array<int, 2> saves{};
  // Asking clears the pending browser-protection choice.
  bool clearsBrowserChoice = false;
};

// What the main window keeps that the rules read.
struct LeaveState {
  std::uint8_t settingsChanged = 0;
  bool pendingSwitches = false;
  bool browserChoicePending = false;
  int areaPage = -1;
  int previousPage = -1;
};

struct LeaveDecision {
  bool ask = false;
  bool clearPendingSwitches = false;
  bool clearBrowserChoice = false;
  bool flagStays = false;
};

// The decision for leaving a page with `rule` (none: nothing happens, the flag is cleared) for
// `going`.
LeaveDecision DecideLeave(const LeaveRule* rule, int going, const LeaveState& state);

namespace leave_rules {
extern const LeaveRule kProxySettings;          // 22
extern const LeaveRule kUpdateSettings;         // 28
extern const LeaveRule kExclusions;             // 50
extern const LeaveRule kExclusionsScan;         // 68
extern const LeaveRule kExclusionLists;         // 69, 70
extern const LeaveRule kUnsafeInternet;         // 57
extern const LeaveRule kBrowserRecovery;        // 71
extern const LeaveRule kVulnerabilities;        // 72
extern const LeaveRule kSelfDiagnosisSettings;  // 73
extern const LeaveRule kBrowserProtection;      // 79
}  // namespace leave_rules
