// The product's host of the settings pages: every member forwards to the main window's own
// operation or state, or to the product service the window uses.
#include "settings/SettingsPageHost.h"

#include "app/AlertWindows.h"
#include "app/FirewallState.h"
#include "app/Main.h"
#include "app/MonitorLink.h"
#include "services/Administrator.h"
#include "services/ProductEnvironment.h"

// Every member captures the raw window pointer, so the host must not outlive the window.
SettingsPageHost SettingsPageHostFor(TFormMain& owner) {
  SettingsPageHost host;
  TFormMain* window = &owner;
  host.blockedPrograms = [window] { return window->SuspiciousCount(); };
  // The install folder is copied when the host is built, so later changes to the context are not
  // seen.
  const std::string installDir = owner.Context().installDir;
  host.showBlockedPrograms = [installDir] { alerts::ShowBlockedProgramsWindow(installDir); };

  // The monitor counts as running exactly when the monitor link does not report it absent.
  host.monitorRunning = [window] { return !window->Monitor().MonitorAbsent(); };
  // The window looks for the monitor only after a start that succeeded.
  host.startMonitor = [window] {
    if (window->Monitor().StartMonitor()) window->Monitor().LookForMonitor();
  };
  host.postCommand = [window](std::uint32_t code, std::uint32_t argument) {
    window->Monitor().PostCommand(code, argument);
  };
  host.postMessage = [window](std::uint32_t message) { window->Monitor().Post(message); };

  host.switchTechnologies = [window](bool on) { window->SwitchTechnologies(on); };
  host.switchUnsafeInternetOn = [window] { window->SwitchUnsafeInternetOn(); };
  host.switchIntrusionProtection = [window] { window->SwitchIntrusionProtection(); };
  host.switchNetworkVirusProtection = [window](bool on) { window->SwitchNetworkVirusProtection(on); };
  host.applySelfDiagnosisSettings = [window](bool showAlways, int level) {
    window->ApplySelfDiagnosisSettings(showAlways, level);
  };

  // Each call copies six current values of the firewall state into a new FirewallFacts.
  host.firewall = [window] {
    const FirewallState& state = window->Firewall();
    return FirewallFacts{state.Present(), state.Bound(), state.Error(), state.RulesFile(), state.IntrusionSwitch(),
                         state.PendingIntrusionSwitch()};
  };
  host.setPendingIntrusionSwitch = [window](bool on) { window->Firewall().SetPendingIntrusionSwitch(on); };

  host.productItem = [window](std::uint32_t id) { return window->ProductItem(id); };
  // These two checks pass a fixed argument of true on every call.
  host.memoryForProtections = [] { return HasMemoryForProtections(true); };
  host.administratorToInstall = [] { return RequireAdministratorToInstall(true); };
  host.runProductProgram = [](const char* program, const std::vector<std::string>& arguments) {
    return RunProductProgram(program, arguments);
  };
  return host;
}
