// The report page with sample events of every type, newest first.
//   report-demo [--events N] [--hint] [--shot FILE]
#include "ReportRecords.h"
#include "grid/RSGrid.h"
#include "grid/RSGridItem.h"
#include "report/FrameInforme.h"
#include "report/ReportEventList.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  int count = 300;
  QString shot;
  bool hint = false;
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--events") && i + 1 < args.size()) count = args[++i].toInt();
    else if (args[i] == QLatin1String("--shot") && i + 1 < args.size()) shot = args[++i];
    else if (args[i] == QLatin1String("--hint")) hint = true;
  }
  ReportEventList events;
  const std::time_t newest = QDateTime(QDate(2006, 12, 31), QTime(23, 59, 0)).toSecsSinceEpoch();
  for (int i = 0; i < count; ++i) events.Append(zirscan::SampleRecord(i, newest, 0).data());
  TFrameInforme page(nullptr, nullptr);
  page.ShowNotice(page.FillReport(events));
  page.GridReporte()->OrdenarItems(3, false);
  page.show();
  QLabel* hintLabel = nullptr;
  if (hint && page.GridReporte()->ObtenerNumItems() > 2) {
    hintLabel = new QLabel(page.GridReporte()->ObtenerItem(2)->ObtenerTexto(5), &page);
    hintLabel->setStyleSheet(QStringLiteral("background:#ffffe1;border:1px solid black;padding:2px"));
    hintLabel->adjustSize();
    hintLabel->move(260, 130);
    hintLabel->show();
  }
  if (shot.isEmpty()) return app.exec();
  QTimer::singleShot(300, [&] {
    page.grab().save(shot);
    app.quit();
  });
  return app.exec();
}
