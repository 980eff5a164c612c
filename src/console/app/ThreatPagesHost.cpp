// The product's hosts of the known-threat page and the exclusion pages: each member forwards
// to the main window or to the product library it uses.
#include "app/Main.h"
#include "app/MonitorLink.h"
#include "report/ScanControl.h"
#include "services/WebLinks.h"
#include "settings/ExclusionPages.h"
#include "tools/FrameListaVirus.h"

KnownThreatPageHost KnownThreatPageHostFor(TFormMain&) {
  KnownThreatPageHost host;
  host.serviceAddress = [](const char* serviceKey, const std::string& extraParameters) {
    return QString::fromStdString(
        ServicePageAddress(serviceKey, nullptr, extraParameters.empty() ? nullptr : extraParameters.c_str()));
  };
  return host;
}

ExclusionPagesHost ExclusionPagesHostFor(TFormMain& owner) {
  ExclusionPagesHost host;
  TFormMain* window = &owner;
  host.postMonitorMessage = [window](std::uint32_t message, std::uint32_t wParam, std::uint32_t lParam) {
    window->Monitor().Post(message, wParam, lParam);
  };
  // The scan library is loaded at construction; a console that could not load it then tries
  // again from the install folder, and the library stays loaded.
  const std::string installDir = owner.Context().installDir;
  host.chooseElements = [installDir](std::vector<std::string>& paths) {
    if (!ScanControl::Loaded() && ScanControl::Load(installDir.c_str()) != 0) return false;
    return ScanControl::SeleccionarElementos(paths);
  };
  return host;
}
