/*
 * Holds the product's page table as a fixed array of rows, one per known page number, each with
 * the factory that builds the page's frame. Most factories pass only the page services. The report
 * page also passes the product's report controller. Page 50's factory first hands the settings
 * session a callback for applying pending switches. Other files reach the rows only through
 * FindPageRow and the begin/end pair.
 */
#include "pages/PageTable.h"

#include "pages/LeaveRules.h"
#include "pages/PageServices.h"
#include "pages/SettingsSession.h"
#include "product/ProductModel.h"
#include "report/FrameInforme.h"
#include "report/ReportController.h"
#include "services/ProductEnvironment.h"
#include "settings/FAutoCheck.h"
#include "settings/FConfigIntrusiones.h"
#include "settings/FConfigProteccIExplorer.h"
#include "settings/FConfigVulnerabilidades.h"
#include "settings/FrameConfigBrennor.h"
#include "settings/FrameConfigVigilor.h"
#include "settings/FrameConfiguracionVigilor.h"
#include "settings/FrameExclAnalisis.h"
#include "settings/FrameExclusionesArchivos.h"
#include "settings/FrameExclusionesMalware.h"
#include "settings/SettingsOperations.h"
#include "status/FrameConfigADiagnostic.h"
#include "status/FrameEntrada.h"
#include "submission/FrameEnvioSOS.h"
#include "submission/FrameEnvioSOSError.h"
#include "submission/FrameEnvioSOSOk.h"
#include "submission/FrameInicioConsultas.h"
#include "submission/FrameProgreSOS.h"
#include "submission/FrameSOSConsultas.h"
#include "submission/FrameSelArchivosSOS.h"
#include "tools/FEstadisticas.h"
#include "tools/FServiciosVigilor.h"
#include "tools/FrameFRecConfigIE.h"
#include "tools/FrameHerramientas.h"
#include "tools/FrameListaVirus.h"
#include "updates/FrameAlreadyUpdated.h"
#include "updates/FrameConfigActualizaciones.h"
#include "updates/FrameConfigProxy.h"
#include "updates/FrameUpdate.h"
#include "updates/FrameUpdateError.h"
#include "updates/FrameUpdateOk.h"

#include <algorithm>
#include <iterator>

namespace {

using A = AreaCode;
namespace L = leave_rules;

// A page that asks for nothing but its page services.
template <typename Frame>
TPageFrame* plainPage(PageServices& services, QWidget* parent) {
  // Frame must have a constructor taking the page services and the parent widget; the new frame
  // gets the parent the caller passes.
  return new Frame(services, parent);
}

// The report page shows the product's report controller, which keeps the collected events and
// the filter while the page comes and goes.
TPageFrame* reportPage(PageServices& services, QWidget* parent) {
  // The controller is fetched from the product each time the page is built, so a rebuilt page sees
  // the events and filter the controller already holds. A RecordingProduct without a controller
  // throws std::logic_error here.
  return new TFrameInforme(services, services.Product().Report(), parent);
}

// Page 50 also tells the session how its pending switches are applied, which the leave-page
// check does when they are left behind on the exclusion pages.
TPageFrame* unknownThreatsPage(PageServices& services, QWidget* parent) {
  // The callback is installed on every creation of page 50, before the frame is built. It holds
  // the services by reference, so they must live as long as the session keeps the callback.
  services.Session().SetPendingSwitchesApply([&services](const std::array<bool, 3>& switches) {
    // A new SettingsOperations is made for each application of the three switch values.
    SettingsOperations(services).ApplyUnknownThreatSettings(switches);
  });
  return new TFrameConfigBrennor(services, parent);
}

// Page, frame class, factory, area, help topic, prepared, blocked-programs link, leave rule.
const PageRow kPages[] = {
    {1, "TFrameUpdate", plainPage<TFrameUpdate>, A::None, 1, true},
    {2, "TFrameInforme", reportPage, A::Report, 2},
    {3, "TFServiciosVigilor", plainPage<TFServiciosVigilor>, A::Services, 152},
    {4, nullptr, {}, A::HelpPages},
    {5, "TFrameConfiguracionVigilor", plainPage<TFrameConfiguracionVigilor>, A::Settings, 0, false, true},
    {9, "TFrameAlreadyUpdated", plainPage<TFrameAlreadyUpdated>, A::None, 1},
    {10, "TFrameUpdateOk", plainPage<TFrameUpdateOk>, A::None, 1},
    {11, "TFrameUpdateError", plainPage<TFrameUpdateError>, A::None, 0, true},
    {13, "TFrameSOSConsultas", plainPage<TFrameSOSConsultas>, A::None, 163, true},
    {14, "TFrameEnvioSOS", plainPage<TFrameEnvioSOS>, A::None, 154, true},
    {15, "TFrameEnvioSOSError", plainPage<TFrameEnvioSOSError>},
    {16, "TFrameSelArchivosSOS", plainPage<TFrameSelArchivosSOS>, A::None, 154},
    {18, "TFrameEnvioSOSOk", plainPage<TFrameEnvioSOSOk>, A::None, 154},
    {19, "TFrameEntrada", plainPage<TFrameEntrada>, A::Status, 150, true},
    {21, "TFrameProgreSOS", plainPage<TFrameProgreSOS>},
    {22, "TFrameConfigProxy", plainPage<TFrameConfigProxy>, A::None, 151, true, true, &L::kProxySettings},
    {23, nullptr, {}, A::Status},
    {24, nullptr, {}, A::HelpPages},
    {25, nullptr, {}, A::HelpPages},
    {28, "TFrameConfigActualizaciones", plainPage<TFrameConfigActualizaciones>, A::None, 151, true, true,
     &L::kUpdateSettings},
    {34, "TFrameListaVirus", plainPage<TFrameListaVirus>, A::None, 153},
    {35, "TFrameConfigVigilor", plainPage<TFrameConfigVigilor>, A::None, 0, false, true},
    {36, nullptr, {}, A::HelpPages},
    {38, "TFrameInicioConsultas", plainPage<TFrameInicioConsultas>, A::None, 13, true},
    {50, "TFrameConfigBrennor", unknownThreatsPage, A::None, 155, true, true, &L::kExclusions},
    {57, "TFAutoCheck", plainPage<TFAutoCheck>, A::None, 156, false, true, &L::kUnsafeInternet},
    {66, "TFrameHerramientas", plainPage<TFrameHerramientas>, A::Tools, 153},
    {68, "TFrameExclAnalisis", plainPage<TFrameExclAnalisis>, A::None, 160, false, true, &L::kExclusionsScan},
    {69, "TFrameExclusionesArchivos", plainPage<TFrameExclusionesArchivos>, A::None, 160, false, true,
     &L::kExclusionLists},
    {70, "TFrameExclusionesMalware", plainPage<TFrameExclusionesMalware>, A::None, 160, false, true,
     &L::kExclusionLists},
    {71, "TFrameFRecConfigIE", plainPage<TFrameFRecConfigIE>, A::None, 162, true, false, &L::kBrowserRecovery},
    {72, "TFConfigVulnerabilidades", plainPage<TFConfigVulnerabilidades>, A::None, 161, false, true,
     &L::kVulnerabilities},
    {73, "TFrameConfigADiagnostic", plainPage<TFrameConfigADiagnostic>, A::None, 159, false, true,
     &L::kSelfDiagnosisSettings},
    {76, "TFEstadisticas", plainPage<TFEstadisticas>, A::None, 157, true},
    {78, "TFConfigIntrusiones", plainPage<TFConfigIntrusiones>, A::None, 158, false, true},
    {79, "TFConfigProteccIExplorer", plainPage<TFConfigProteccIExplorer>, A::None, 0, false, false,
     &L::kBrowserProtection},
};

}  // namespace

// Linear search over the 36 rows. Page numbers are unique, so the first match is the row.
// FindPageRow(22) gives the proxy settings row with its leave rule, FindPageRow(6) gives nullptr,
// and FindPageRow(4) gives a row with no frame class and an empty factory.
const PageRow* FindPageRow(int page) {
  const auto found =
      std::find_if(std::begin(kPages), std::end(kPages), [page](const PageRow& row) { return row.page == page; });
  // std::end(kPages) means no match and becomes nullptr.
  return found == std::end(kPages) ? nullptr : found;
}

// The range covers all rows in ascending page order, and every page number is below kPageSlots.
// Fields a row leaves out keep PageRow's defaults, so page 15 has no area, help topic 0, no
// preparation, no blocked-programs link and no leave rule.
const PageRow* PageTableBegin() { return std::begin(kPages); }
const PageRow* PageTableEnd() { return std::end(kPages); }
