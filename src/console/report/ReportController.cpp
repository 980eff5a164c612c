/*
 * Builds the report page's controller around a report source: one made by an installed factory, or
 * a wrapper over the scan-control library's report object, with the library loaded from the
 * install folder when needed. Reload runs load, which reads the records chosen by the filter into
 * the event list through the source's callback, then fills, sorts and decides the notice on the
 * page. The read pumps messages, so load guards against re-entry with loading_, reloadAgain_ and
 * clearedWhileLoading_. Print turns the grid's columns 1 to 4 into a print request whose pointers
 * feed the source's print call, and Clear asks, then empties the source, the list and the grid.
 */
#include "report/ReportController.h"

#include "grid/RSColumns.h"
#include "grid/RSGrid.h"
#include "grid/RSGridItem.h"
#include "interfaces/BSForms.h"
#include "pages/ConsoleContext.h"
#include "report/FrameInforme.h"
#include "report/ReportRows.h"
#include "report/ScanControl.h"
#include "services/AlertWindows.h"
#include "services/Translation.h"

#include "services/LibraryWrapper.h"

#include "PrintLibrary.h"

#include <QApplication>

namespace {

// A function-local static exists from its first use, whatever the order of static initialization;
// while it is empty the constructor takes the library path.
ReportController::SourceFactory& sourceFactory() {
  static ReportController::SourceFactory factory;
  return factory;
}

// The scan-control library's report object; the callback it was built with forwards to the
// reader of the moment.
class ScanControlReportSource : public ReportSource {
 public:
  // The report object is built with forward and this as its callback context; Read sets the
  // caller's callback only for the length of one read, so records forwarded at any other time are
  // dropped.
  ScanControlReportSource() : report_(ScanControl::CreateReportObject(&forward, this)) {}
  ~ScanControlReportSource() override { ScanControl::FreeReportObject(report_); }
  bool Read(Filter filter, void (*callback)(const std::uint8_t*, void*), void* context) override {
    callback_ = callback;
    context_ = context;
    ScanControl::ReadReport(report_, filter);
    callback_ = nullptr;
    // True whenever the report object was created.
    return report_ != nullptr;
  }
  bool HasReport() override { return ScanControl::ReportHoldsEvents(report_); }
  bool Print(const ZIRSCAN_PrintGrid& grid, int copies, int printerIndex) override {
    return ScanControl::PrintReport(report_, grid, copies, printerIndex);
  }
  bool Clear() override { return ScanControl::ClearReport(report_); }

 private:
  static void forward(const std::uint8_t* record, void* self) {
    auto* source = static_cast<ScanControlReportSource*>(self);
    if (source->callback_) source->callback_(record, source->context_);
  }
  void* report_;
  void (*callback_)(const std::uint8_t*, void*) = nullptr;
  void* context_ = nullptr;
};

}  // namespace

void ReportController::SetSourceFactory(SourceFactory factory) { sourceFactory() = std::move(factory); }

// An installed factory takes precedence: the library is then neither loaded nor used.
ReportController::ReportController(const ConsoleContext& context, QObject* owner) : QObject(owner), context_(context) {
  setObjectName(QStringLiteral("ReportController"));
  if (sourceFactory()) {
    source_ = sourceFactory()();
    return;
  }
  // The scan-control library lives in the install folder; without it the report stays empty.
  if (!ScanControl::Loaded()) {
    const std::string& folder = context.installDir;
    // An empty install folder is passed as null rather than as an empty path.
    ScanControl::Load(folder.empty() ? nullptr : folder.c_str());
  }
  // When loading failed, source_ stays null and reads, prints and clears do nothing.
  if (ScanControl::Loaded()) source_ = std::make_unique<ScanControlReportSource>();
}

void ReportController::Reload() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    load();
  } catch (const std::exception& error) {
    // The cursor is restored before the box appears, so the box is not shown under the hourglass.
    QApplication::restoreOverrideCursor();
    // The box carries the caption of the window that shows the page.
    const QWidget* window = page_ ? page_->window() : nullptr;
    // Branding entry 4 is the caption when there is no page or the page is itself its window.
    alerts::ShowExceptionBox(error, window && window != page_ ? window->windowTitle() : context_.branding[4]);
    return;
  }
  QApplication::restoreOverrideCursor();
}

void ReportController::load() {
  // The read lets messages run: a reload asked meanwhile (another filter) reads again once
  // this one ends, and a clear makes it show nothing of what it read.
  if (loading_) {
    // Stopping makes the callback drop the remaining records so the running read ends soon; its
    // loop then reads again with the new filter.
    reloadAgain_ = true;
    events_.SetStopping(true);
    return;
  }
  loading_ = true;
  // EndLoad resets loading_ on every exit, including the early return and exceptions.
  struct EndLoad {
    bool& loading;
    ~EndLoad() { loading = false; }
  } endLoad{loading_};
  do {
    reloadAgain_ = false;
    clearedWhileLoading_ = false;
    if (!page_) return;
    {
      // The grid's updates are locked while it is refilled, and unlocked on every way out.
      QPointer<TRSGrid> grid = page_->GridReporte();
      grid->BloquearActualizacion();
      const struct Unlock {
        QPointer<TRSGrid>& grid;
        ~Unlock() {
          if (grid) grid->DesbloquearActualizacion();
        }
      } unlock{grid};
      // The grid is emptied before the list, whose Clear releases the blocks its rows' events live
      // in.
      grid->Limpiar();
      // Stopping and suspension left by an earlier load or clear are reset before a fresh read.
      events_.SetStopping(false);
      events_.SetSuspended(false);
      events_.Clear();
      if (source_)
        source_->Read(static_cast<ReportSource::Filter>(filter_), &ReportEventList::RecordCallback, &events_);
      if (clearedWhileLoading_) events_.Clear();
      // Inside a do-while, continue jumps to the condition: a pending reload reads again, a
      // vanished page ends the loop; the unlock runs either way.
      if (!page_ || reloadAgain_) continue;
      // FillReport is called first so it always runs; the OR keeps threatSeen_ true once any load
      // has seen a threat.
      threatSeen_ = page_->FillReport(events_) || threatSeen_;
    }
    // Sorting and the notice come after the grid is unlocked.
    page_->GridReporte()->OrdenarItems(3, false);
    page_->ShowNotice(threatSeen_);
  } while (reloadAgain_ && page_);
}

ReportController::PrintRequest ReportController::PrintRequestFor(const TFrameInforme* frame,
                                                                 const PrintChoice& choice) {
  PrintRequest request;
  const QString shortName = frame->Services().Branding(5);
  request.title = FormatOne(Translate("Informe de incidencias de %s"), shortName).toUtf8();
  const TRSGrid* grid = frame->GridReporte();
  constexpr int kFirst = 1, kLast = 4;  // column 0 holds the icon only
  for (int c = kFirst; c <= kLast; ++c) {
    request.captions.push_back(grid->Columns()->GetItem(c)->Text().toUtf8());
    // Each width is at least 1.
    request.widths.push_back(std::max(1, grid->Columns()->GetItem(c)->Width()));
  }
  // Cells are row after row, four per row, so Grid can derive the row count: 3 rows give 12 cells
  // and 12 / 4 = 3.
  for (int i = 0; i < grid->ObtenerNumItems(); ++i)
    for (int c = kFirst; c <= kLast; ++c) request.cells.push_back(grid->ObtenerItem(i)->ObtenerTexto(c).toUtf8());
  request.outputFile = choice.outputFile;
  request.printerIndex = choice.printerIndex;
  // At least one copy, even if the dialog gave 0.
  request.copies = std::max(1, choice.copies);
  return request;
}

ZIRSCAN_PrintGrid ReportController::PrintRequest::Grid() {
  // Rebuilt on every call so the pointers match the current captions and cells.
  captionPointers.clear();
  cellPointers.clear();
  for (const QByteArray& caption : captions) captionPointers.push_back(caption.constData());
  for (const QByteArray& cell : cells) cellPointers.push_back(cell.constData());
  ZIRSCAN_PrintGrid grid{};
  grid.title = title.constData();
  grid.columnCount = int32_t(captions.size());
  grid.captions = captionPointers.data();
  grid.widths = widths.data();
  // No captions gives 0 rows instead of a division by zero.
  grid.rowCount = captions.empty() ? 0 : int32_t(cells.size() / captions.size());
  grid.cells = cellPointers.data();
  grid.outputFile = outputFile.constData();
  return grid;
}

void ReportController::Print() {
  TFrameInforme* frame = page_;
  if (!frame) return;
  const QString caption = Translate("Imprimir");
  try {
    // Qt's print support lives in the print library, loaded by the first print.
    const orvprint::PrintLibrary* printing =
        orvprint::LoadPrintLibrary(FolderOrProgramFolder(context_.installDir.c_str()));
    if (!printing) throw std::runtime_error("the print library could not be loaded");
    PrintChoice choice;
    // A set confirmPrint replaces the dialog entirely; its false cancels silently.
    if (confirmPrint) {
      if (!confirmPrint(choice)) return;
    } else {
      ORVPRINT_Choice chosen{};
      const int32_t answer = printing->choosePrinter(frame, &chosen);
      if (answer == ORVPRINT_NO_PRINTER) {
        alerts::ShowMessageBox(Translate("No hay ninguna impresora instalada."), caption, MB_ICONINFORMATION);
        return;
      }
      // Any other answer, such as a cancelled dialog, ends without a message.
      if (answer != ORVPRINT_CHOSEN) return;
      // QByteArray copies the name, so it outlives freeChoice.
      if (chosen.outputFile) choice.outputFile = chosen.outputFile;
      choice.copies = chosen.copies;
      choice.printerIndex = chosen.printerIndex;
      printing->freeChoice(&chosen);
    }
    PrintRequest request = PrintRequestFor(frame, choice);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Without a source the report counts as not printed.
    const bool printed = source_ && source_->Print(request.Grid(), request.copies, request.printerIndex);
    QApplication::restoreOverrideCursor();
    if (!printed) throw std::runtime_error("the report could not be printed");
  } catch (...) {
    alerts::ShowMessageBox(
        Translate("Windows no puede imprimir debido a un problema con la configuración actual de tu impresora."),
        caption, MB_ICONINFORMATION);
  }
}

void ReportController::Clear() {
  // Without a source or events nothing is asked or cleared.
  if (!source_ || !source_->HasReport()) return;
  if (loading_) {
    // Whatever the running load has copied is about to be deleted.
    clearedWhileLoading_ = true;
    events_.SetStopping(true);
  }
  if (alerts::ShowMessageBox(Translate("¿Seguro que deseas borrar el informe?"), Translate("Borrar Informe"),
                             MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  source_->Clear();
  // The list's Clear replaces its liveness token, so rows filled from it stop composing detail
  // text before the grid is emptied.
  events_.Clear();
  if (TFrameInforme* frame = page_) {
    frame->GridReporte()->BloquearActualizacion();
    frame->GridReporte()->Limpiar();
    frame->GridReporte()->DesbloquearActualizacion();
  }
}
