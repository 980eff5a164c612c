// The report page with sample events of every type, newest first.
//   report-demo [--events N] [--hint] [--shot FILE] [--pdf FILE]
// --pdf prints the rows into FILE through the scan-control library of the install folder
// named by $ORVAN_INSTALL (a sandbox's), as the console's "Imprimir" does.
#include "ReportRecords.h"
#include "grid/RSGrid.h"
#include "grid/RSGridItem.h"
#include "pages/MemoryPageServices.h"
#include "report/FrameInforme.h"
#include "report/ReportController.h"
#include "report/ReportEventList.h"
#include "report/ScanControl.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLabel>

#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  int count = 300;
  QString shot, pdf;
  bool hint = false;
  // An option that takes a value is used only when a value follows it; unknown arguments are
  // ignored, and a non-numeric --events gives 0 events.
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--events") && i + 1 < args.size())
      count = args[++i].toInt();
    else if (args[i] == QLatin1String("--shot") && i + 1 < args.size())
      shot = args[++i];
    else if (args[i] == QLatin1String("--pdf") && i + 1 < args.size())
      pdf = args[++i];
    else if (args[i] == QLatin1String("--hint"))
      hint = true;
  }
  ReportEventList events;
  // Every record gets this fixed time base instead of the clock.
  const std::time_t newest = QDateTime(QDate(2006, 12, 31), QTime(23, 59, 0)).toSecsSinceEpoch();
  for (int i = 0; i < count; ++i) events.Append(zirscan::SampleRecord(i, newest, 0).data());
  MemoryPageServices services;
  // owner is declared before controller and page, so it is destroyed after both of them.
  QObject owner;
  ReportController controller(services.context, &owner);
  TFrameInforme page(services, controller, nullptr);
  page.ShowNotice(page.FillReport(events));
  page.GridReporte()->OrdenarItems(3, false);
  if (!pdf.isEmpty()) {
    // A trailing '/' is appended; if the variable is unset, the path is just "/".
    const QByteArray install = qgetenv("ORVAN_INSTALL") + '/';
    // Any nonzero result from Load ends the demo with status 1 before a window is shown.
    if (ScanControl::Load(install.constData()) != 0) {
      std::fprintf(stderr, "report-demo: no scan-control library in $ORVAN_INSTALL\n");
      return 1;
    }
    void* report = ScanControl::CreateReportObject(nullptr, nullptr);
    ReportController::PrintRequest request = ReportController::PrintRequestFor(&page, {QFile::encodeName(pdf)});
    request.title = "Informe de incidencias de Orvan";  // the demo has no branding
    const bool printed = ScanControl::PrintReport(report, request.Grid(), request.copies, request.printerIndex);
    // The report object is freed whether or not printing succeeded; the exit status reports the
    // result.
    ScanControl::FreeReportObject(report);
    if (!printed) std::fprintf(stderr, "report-demo: printing failed\n");
    return printed ? 0 : 1;
  }
  page.show();
  QLabel* hintLabel = nullptr;
  // A plain label imitates the hint for the third row (index 2) at a fixed spot, and only when
  // more than two rows exist.
  if (hint && page.GridReporte()->ObtenerNumItems() > 2) {
    hintLabel = new QLabel(page.DetailText(page.GridReporte()->ObtenerItem(2)), &page);
    hintLabel->setStyleSheet(QStringLiteral("background:#ffffe1;border:1px solid black;padding:2px"));
    hintLabel->adjustSize();
    hintLabel->move(260, 130);
    hintLabel->show();
  }
  if (shot.isEmpty()) return app.exec();
  // This is the same delayed grab as RunDemo; page and shot are captured by reference and live
  // until exec returns.
  QTimer::singleShot(300, [&] {
    page.grab().save(shot);
    app.quit();
  });
  return app.exec();
}
