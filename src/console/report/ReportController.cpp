#include "report/ReportController.h"

#include "app/AlertWindows.h"
#include "app/Main.h"
#include "grid/RSColumns.h"
#include "grid/RSGrid.h"
#include "grid/RSGridItem.h"
#include "interfaces/BSForms.h"
#include "report/FrameInforme.h"
#include "report/ScanControl.h"
#include "report/SharedServices.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

ReportController::SourceFactory& sourceFactory() {
  static ReportController::SourceFactory factory;
  return factory;
}

// The scan-control library's report object; the callback it was built with forwards to the
// reader of the moment.
class ScanControlReportSource : public ReportSource {
 public:
  ScanControlReportSource() : report_(ScanControl::CreateReportObject(&forward, this)) {}
  ~ScanControlReportSource() override { ScanControl::FreeReportObject(report_); }
  bool Read(Filter filter, void (*callback)(const std::uint8_t*, void*), void* context) override {
    callback_ = callback;
    context_ = context;
    ScanControl::ReadReport(report_, filter);
    callback_ = nullptr;
    return report_ != nullptr;
  }
  bool HasReport() override { return ScanControl::ReportHoldsEvents(report_); }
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

ReportController::ReportController(TFormMain* window) : QObject(static_cast<QObject*>(window)), window_(window) {
  setObjectName(QStringLiteral("ReportController"));
  if (sourceFactory()) source_ = sourceFactory()();
  else if (ScanControl::Loaded()) source_ = std::make_unique<ScanControlReportSource>();
}

ReportController* ReportController::Of(TFormMain* window) {
  if (!window) return nullptr;
  return static_cast<QObject*>(window)->findChild<ReportController*>(QStringLiteral("ReportController"),
                                                                          Qt::FindDirectChildrenOnly);
}

ReportController* ReportController::Attach(TFormMain* window) {
  if (ReportController* existing = Of(window)) return existing;
  auto* controller = new ReportController(window);
  window->SetReportHandlers({[controller] { controller->Reload(); }, [controller] { controller->Print(); },
                             [controller] { controller->Clear(); }});
  return controller;
}

TFrameInforme* ReportController::page() const {
  return qobject_cast<TFrameInforme*>(window_->PageFrame(Page::Report));
}

void ReportController::Reload() {
  TFrameInforme* frame = page();
  if (!frame) return;
  TRSGrid* grid = frame->GridReporte();
  grid->BloquearActualizacion();
  grid->Limpiar();
  events_.SetStopping(false);
  events_.SetSuspended(false);
  events_.Clear();
  if (source_) source_->Read(static_cast<ReportSource::Filter>(filter_), &ReportEventList::RecordCallback, &events_);
  threatSeen_ = frame->FillReport(events_) || threatSeen_;
  grid->DesbloquearActualizacion();
  grid->OrdenarItems(3, false);
  frame->ShowNotice(threatSeen_);
}

void ReportController::PrintRows(TFrameInforme* frame, QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) throw std::runtime_error("printer");
  TRSGrid* grid = frame->GridReporte();
  const QRect page = painter.viewport();
  const int line = painter.fontMetrics().height() + 2;
  const int widths[] = {0, 30, 35, 20, 15};  // percent of the page per column
  int y = line;
  auto printRow = [&](const QStringList& texts, bool bold) {
    QFont font = painter.font();
    font.setBold(bold);
    painter.setFont(font);
    int x = 0;
    for (int c = 1; c <= 4; ++c) {
      const int width = page.width() * widths[c] / 100;
      painter.drawText(QRect(x, y - line + 2, width - 4, line), Qt::AlignLeft | Qt::AlignVCenter,
                       painter.fontMetrics().elidedText(texts.value(c), Qt::ElideRight, width - 4));
      x += width;
    }
    y += line;
    if (y > page.height() - line) {
      printer.newPage();
      y = line;
    }
  };
  QStringList captions;
  for (int c = 0; c < 5; ++c) captions << grid->Columns()->GetItem(c)->Text();
  printRow(captions, true);
  for (int i = 0; i < grid->ObtenerNumItems(); ++i) printRow(grid->ObtenerItem(i)->Textos(), false);
  painter.end();
}

void ReportController::Print() {
  TFrameInforme* frame = page();
  if (!frame) return;
  const QString caption = Translate("Imprimir");
  try {
    QPrinter printer;
    bool confirmed = false;
    if (confirmPrint) {
      confirmed = confirmPrint(printer);
    } else {
      if (QPrinterInfo::availablePrinters().isEmpty()) {
        alerts::ShowMessageBox(Translate("No hay ninguna impresora instalada."), caption, MB_ICONINFORMATION);
        return;
      }
      QPrintDialog dialog(&printer, frame);
      confirmed = dialog.exec() == QDialog::Accepted;
    }
    if (!confirmed) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
      PrintRows(frame, printer);
    } catch (...) {
      QApplication::restoreOverrideCursor();
      throw;
    }
    QApplication::restoreOverrideCursor();
  } catch (...) {
    alerts::ShowMessageBox(
        Translate("Windows no puede imprimir debido a un problema con la configuración actual de tu impresora."), caption,
        MB_ICONINFORMATION);
  }
}

void ReportController::Clear() {
  if (!source_ || !source_->HasReport()) return;
  if (alerts::ShowMessageBox(Translate("¿Seguro que deseas borrar el informe?"), Translate("Borrar Informe"),
                             MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  source_->Clear();
  events_.Clear();
  if (TFrameInforme* frame = page()) {
    frame->GridReporte()->BloquearActualizacion();
    frame->GridReporte()->Limpiar();
    frame->GridReporte()->DesbloquearActualizacion();
  }
}
