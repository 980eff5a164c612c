#include "pages/PageTable.h"

#include "pages/LeaveRules.h"
#include "pages/PageServices.h"
#include "product/ProductModel.h"
#include "pages/SettingsSession.h"
#include "report/FrameInforme.h"
#include "report/ReportController.h"
#include "settings/FAutoCheck.h"
#include "settings/FConfigIntrusiones.h"
#include "settings/FConfigProteccIExplorer.h"
#include "settings/FConfigVulnerabilidades.h"
#include "settings/FrameConfigBrennor.h"
#include "settings/FrameConfigVigilor.h"
#include "settings/FrameConfiguracionVigilor.h"
#include "settings/SettingsOperations.h"
#include "status/FrameConfigADiagnostic.h"
#include "settings/ExclusionPages.h"
#include "settings/FrameExclAnalisis.h"
#include "settings/FrameExclusionesArchivos.h"
#include "settings/FrameExclusionesMalware.h"
#include "status/FrameEntrada.h"
#include "submission/FrameInicioConsultas.h"
#include "submission/FrameSOSConsultas.h"
#include "status/StatusPageHost.h"
#include "submission/FrameEnvioSOS.h"
#include "submission/FrameEnvioSOSError.h"
#include "submission/FrameEnvioSOSOk.h"
#include "submission/FrameProgreSOS.h"
#include "submission/FrameSelArchivosSOS.h"
#include "services/ProductEnvironment.h"
#include "tools/FrameFRecConfigIE.h"
#include "tools/FrameListaVirus.h"
#include "tools/FEstadisticas.h"
#include "tools/FServiciosVigilor.h"
#include "tools/FrameHerramientas.h"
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
  return new Frame(services, parent);
}

TPageFrame* statusPage(PageServices& services, QWidget* parent) {
  return new TFrameEntrada(services, StatusPageHostFor(services), parent);
}

TPageFrame* reportPage(PageServices& services, QWidget* parent) {
  return new TFrameInforme(services, services.Product().Report(), parent);
}

template <typename SettingsPage>
TPageFrame* settingsPage(PageServices& services, QWidget* parent) {
  return new SettingsPage(services, SettingsPageHostFor(services), parent);
}

template <typename SubmissionPage>
TPageFrame* submissionPage(PageServices& services, QWidget* parent) {
  return new SubmissionPage(services, SubmissionPagesHostFor(services), parent);
}

TPageFrame* proxySettingsPage(PageServices& services, QWidget* parent) {
  return new TFrameConfigProxy(services, SettingsPageHostFor(services), parent);
}

// Page 50 also tells the session how its pending switches are applied, which the leave-page
// check does when they are left behind on the exclusion pages.
TPageFrame* unknownThreatsPage(PageServices& services, QWidget* parent) {
  SettingsPageHost host = SettingsPageHostFor(services);
  services.Session().SetPendingSwitchesApply([&services, host](const std::array<bool, 3>& switches) {
    SettingsOperations(services, host).ApplyUnknownThreatSettings(switches);
  });
  return new TFrameConfigBrennor(services, std::move(host), parent);
}

TPageFrame* supportQueryPage(PageServices& services, QWidget* parent) {
  return new TFrameSOSConsultas(services, SupportPageHostFor(services), parent);
}

TPageFrame* supportStartPage(PageServices& services, QWidget* parent) {
  return new TFrameInicioConsultas(services, parent);
}

template <typename ExclusionListPage>
TPageFrame* exclusionListPage(PageServices& services, QWidget* parent) {
  return new ExclusionListPage(services, SettingsPageHostFor(services), ExclusionPagesHostFor(services), parent);
}

// Page, frame class, factory, area, help topic, prepared, blocked-programs link, leave rule.
// Factories are filled in as the pages are built.
const PageRow kPages[] = {
    {1, "TFrameUpdate", plainPage<TFrameUpdate>, A::None, 1, true},
    {2, "TFrameInforme", reportPage, A::Report, 2},
    {3, "TFServiciosVigilor", plainPage<TFServiciosVigilor>, A::Services, 152},
    {4, nullptr, {}, A::HelpPages},
    {5, "TFrameConfiguracionVigilor", settingsPage<TFrameConfiguracionVigilor>, A::Settings, 0, false, true},
    {9, "TFrameAlreadyUpdated", plainPage<TFrameAlreadyUpdated>, A::None, 1},
    {10, "TFrameUpdateOk", plainPage<TFrameUpdateOk>, A::None, 1},
    {11, "TFrameUpdateError", plainPage<TFrameUpdateError>, A::None, 0, true},
    {13, "TFrameSOSConsultas", supportQueryPage, A::None, 163, true},
    {14, "TFrameEnvioSOS", submissionPage<TFrameEnvioSOS>, A::None, 154, true},
    {15, "TFrameEnvioSOSError", submissionPage<TFrameEnvioSOSError>},
    {16, "TFrameSelArchivosSOS", submissionPage<TFrameSelArchivosSOS>, A::None, 154},
    {18, "TFrameEnvioSOSOk", submissionPage<TFrameEnvioSOSOk>, A::None, 154},
    {19, "TFrameEntrada", statusPage, A::Status, 150, true},
    {21, "TFrameProgreSOS", submissionPage<TFrameProgreSOS>},
    {22, "TFrameConfigProxy", proxySettingsPage, A::None, 151, true, true, &L::kProxySettings},
    {23, nullptr, {}, A::Status},
    {24, nullptr, {}, A::HelpPages},
    {25, nullptr, {}, A::HelpPages},
    {28, "TFrameConfigActualizaciones", settingsPage<TFrameConfigActualizaciones>, A::None, 151, true, true, &L::kUpdateSettings},
    {34, "TFrameListaVirus", plainPage<TFrameListaVirus>, A::None, 153},
    {35, "TFrameConfigVigilor", settingsPage<TFrameConfigVigilor>, A::None, 0, false, true},
    {36, nullptr, {}, A::HelpPages},
    {38, "TFrameInicioConsultas", supportStartPage, A::None, 13, true},
    {50, "TFrameConfigBrennor", unknownThreatsPage, A::None, 155, true, true, &L::kExclusions},
    {57, "TFAutoCheck", settingsPage<TFAutoCheck>, A::None, 156, false, true, &L::kUnsafeInternet},
    {66, "TFrameHerramientas", plainPage<TFrameHerramientas>, A::Tools, 153},
    {68, "TFrameExclAnalisis", settingsPage<TFrameExclAnalisis>, A::None, 160, false, true, &L::kExclusionsScan},
    {69, "TFrameExclusionesArchivos", exclusionListPage<TFrameExclusionesArchivos>, A::None, 160, false, true, &L::kExclusionLists},
    {70, "TFrameExclusionesMalware", exclusionListPage<TFrameExclusionesMalware>, A::None, 160, false, true, &L::kExclusionLists},
    {71, "TFrameFRecConfigIE", plainPage<TFrameFRecConfigIE>, A::None, 162, true, false, &L::kBrowserRecovery},
    {72, "TFConfigVulnerabilidades", settingsPage<TFConfigVulnerabilidades>, A::None, 161, false, true, &L::kVulnerabilities},
    {73, "TFrameConfigADiagnostic", settingsPage<TFrameConfigADiagnostic>, A::None, 159, false, true, &L::kSelfDiagnosisSettings},
    {76, "TFEstadisticas", plainPage<TFEstadisticas>, A::None, 157, true},
    {78, "TFConfigIntrusiones", settingsPage<TFConfigIntrusiones>, A::None, 158, false, true},
    {79, "TFConfigProteccIExplorer", settingsPage<TFConfigProteccIExplorer>, A::None, 0, false, false, &L::kBrowserProtection},
};

}  // namespace

const PageRow* FindPageRow(int page) {
  const auto found =
      std::find_if(std::begin(kPages), std::end(kPages), [page](const PageRow& row) { return row.page == page; });
  return found == std::end(kPages) ? nullptr : found;
}

const PageRow* PageTableBegin() { return std::begin(kPages); }
const PageRow* PageTableEnd() { return std::end(kPages); }
