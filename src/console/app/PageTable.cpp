/*
 * Maps each page number to its frame class name and an optional factory. Only pages 2 and 19 have
 * factories. Page 2 attaches the report controller before the frame is made. Page 19 hands its
 * frame the status host. Lookups scan the static array linearly. PageHasPreparation is a separate
 * fixed list and does not depend on whether a factory exists.
 */
#include "app/PageTable.h"

#include "app/Main.h"
#include "report/FrameInforme.h"
#include "report/ReportController.h"
#include "status/FrameEntrada.h"
#include "status/StatusPageHost.h"

#include <algorithm>
#include <iterator>

namespace {

// Factories are added here as the pages are built.
const PageTableEntry kPages[] = {
    {1, "TFrameUpdate", {}},
    {2, "TFrameInforme",
     [](TFormMain& owner, QWidget* parent) -> QWidget* {
       // Runs before the frame is constructed, so the controller is already attached to the window
       // when TFrameInforme is created.
       ReportController::Attach(&owner);
       return new TFrameInforme(&owner, parent);
     }},
    {3, "TFServiciosVigilor", {}},
    {5, "TFrameConfiguracionVigilor", {}},
    {9, "TFrameAlreadyUpdated", {}},
    {10, "TFrameUpdateOk", {}},
    {11, "TFrameUpdateError", {}},
    {13, "TFrameSOSConsultas", {}},
    {14, "TFrameEnvioSOS", {}},
    {15, "TFrameEnvioSOSError", {}},
    {16, "TFrameSelArchivosSOS", {}},
    {18, "TFrameEnvioSOSOk", {}},
    {19, "TFrameEntrada",
     [](TFormMain& owner, QWidget* parent) -> QWidget* {
       return new TFrameEntrada(&owner, parent, StatusPageHostFor(owner));
     }},
    {21, "TFrameProgreSOS", {}},
    {22, "TFrameConfigProxy", {}},
    {28, "TFrameConfigActualizaciones", {}},
    {34, "TFrameListaVirus", {}},
    {35, "TFrameConfigVigilor", {}},
    {38, "TFrameInicioConsultas", {}},
    {50, "TFrameConfigBrennor", {}},
    {57, "TFAutoCheck", {}},
    {66, "TFrameHerramientas", {}},
    {68, "TFrameExclAnalisis", {}},
    {69, "TFrameExclusionesArchivos", {}},
    {70, "TFrameExclusionesMalware", {}},
    {71, "TFrameFRecConfigIE", {}},
    {72, "TFConfigVulnerabilidades", {}},
    {73, "TFrameConfigADiagnostic", {}},
    {76, "TFEstadisticas", {}},
    {78, "TFConfigIntrusiones", {}},
    {79, "TFConfigProteccIExplorer", {}},
};

}  // namespace

// Returns a pointer into the static array, valid for the whole program. Numbers absent from the
// table give nullptr: 23 is named in Page but has no entry here.
const PageTableEntry* FindPageEntry(int page) {
  const auto found = std::find_if(std::begin(kPages), std::end(kPages),
                                  [page](const PageTableEntry& entry) { return entry.page == page; });
  return found == std::end(kPages) ? nullptr : found;
}

// A half-open range over the entries, in the increasing page order they are written in.
const PageTableEntry* PageTableBegin() { return std::begin(kPages); }
const PageTableEntry* PageTableEnd() { return std::end(kPages); }

bool PageHasPreparation(int page) {
  // Example: 22 gives true although it has no factory, and 2 gives false although it has one.
  static constexpr int kPrepared[] = {1, 11, 13, 14, 19, 22, 28, 38, 50, 71, 76};
  return std::find(std::begin(kPrepared), std::end(kPrepared), page) != std::end(kPrepared);
}
