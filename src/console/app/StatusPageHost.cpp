// The product's host of the status page: every member forwards to the main window's own
// operation or to the product service the window uses.
#include "status/StatusPageHost.h"

#include "app/BrandingImages.h"

#include "app/FirewallState.h"
#include "app/Main.h"
#include "app/MonitorLink.h"
#include "services/Administrator.h"
#include "services/ProductEnvironment.h"
#include "services/ProductInfo.h"
#include "services/WebLinks.h"
#include "updates/UpdateEngine.h"


#include <memory>

StatusPageHost StatusPageHostFor(TFormMain& owner) {
  StatusPageHost host;
  TFormMain* window = &owner;
  host.results = &owner.ResultsStore();
  host.requestDiagnosis = [window](bool delayed) { window->RequestDiagnosis(delayed); };

  host.postMonitorCommand = [window](std::uint32_t code, std::uint32_t argument) {
    window->Monitor().PostCommand(code, argument);
  };
  host.switchResidentProtection = [window](bool on) { window->SwitchResidentProtection(on); };
  host.switchTechnologies = [window](bool on) { window->SwitchTechnologies(on); };
  host.switchIntrusionAndNetworkOn = [window] { window->SwitchIntrusionAndNetworkOn(); };
  host.switchUnsafeInternetOn = [window] { window->SwitchUnsafeInternetOn(); };
  host.firewallPresent = [window] { return window->Firewall().Present(); };

  host.runUpdate = [window] { window->Updates().RunUnlessRunning(); };
  // The date of the signature data of the update engine.
  host.signatureDate = [window] {
    UpdateEngine::SignatureFigures figures;
    UpdateEngine::SignatureData(window->UpdateEngineObject(), figures);
    return QString::fromStdString(figures.date);
  };

  host.runProductProgram = [](const char* program, const std::vector<std::string>& arguments) {
    return RunProductProgram(program, arguments);
  };
  host.memoryForProtections = [] { return HasMemoryForProtections(true); };
  host.administratorToInstall = [] { return RequireAdministratorToInstall(true); };
  host.productText = [](std::uint32_t id) { return GetProductText(id); };
  host.openServicePage = [](const char* serviceKey) { OpenServicePage(serviceKey); };

  // "Last month" of the status page is the current calendar month of the counters.
  const std::string installDir = owner.Context().installDir;
  host.lastMonthTotals = [installDir](BlockedThreatTotals& totals) {
    if (!counters::Bound() && !counters::Open(installDir)) {
      totals = {};
      return false;
    }
    return ReadTotals(totals, CounterPeriod::CurrentMonth);
  };
  host.brandingBitmap = [installDir](int id) { return BrandingBitmap(installDir, id); };
  return host;
}
