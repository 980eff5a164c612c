// The tools page, the services page, the statistics page with sample values or the browser
// settings recovery page, inside the main window's content panel; links print what they
// would open. Page 71 reads the registry of $ORVAN_ROOT, the watch list given with --watch and
// the core library of the folder given with --core; --edit opens its edit dialog on row 0.
//   tools-pages-demo [--page 3|66|71|76] [--language 0|1] [--period 0..4] [--shot FILE]
//                    [--watch UrlConfig.ini --core FOLDER/ [--edit]]
#include "DemoSupport.h"
#include "pages/MemoryPageServices.h"
#include "pages/PageTable.h"
#include "services/Translation.h"
#include "tools/FEstadisticas.h"
#include "tools/FServiciosVigilor.h"
#include "tools/FrameFRecConfigIE.h"
#include "tools/FrameHerramientas.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  int page = Page::Tools;
  int language = 1;
  int period = -1;
  QString shot, watchList, coreFolder;
  bool edit = false;
  for (const QString& arg : args) edit = edit || arg == QLatin1String("--edit");
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == QLatin1String("--page"))
      page = args[++i].toInt();
    else if (args[i] == QLatin1String("--language"))
      language = args[++i].toInt();
    else if (args[i] == QLatin1String("--period"))
      period = args[++i].toInt();
    else if (args[i] == QLatin1String("--shot"))
      shot = args[++i];
    else if (args[i] == QLatin1String("--watch"))
      watchList = args[++i];
    else if (args[i] == QLatin1String("--core"))
      coreFolder = args[++i];
  }

  MemoryPageServices services;
  services.context.language = static_cast<std::uint32_t>(language);
  services.context.branding = DemoBranding();
  services.context.openServicePage = [](const QString& key) { std::printf("service %s\n", qPrintable(key)); };
  SetTranslationHook(DemoCatalogTranslation(language));

  services.product.showBulletins = [] { std::printf("bulletins\n"); };
  services.product.coreLibraryFolder = [coreFolder] { return coreFolder.toStdString(); };
  services.product.browserWatchList = [watchList] { return watchList.toStdString(); };
  services.product.readTotals = [](BlockedThreatTotals& totals, CounterPeriod reading, const QDate&, const QDate&) {
    totals = reading == CounterPeriod::Today ? BlockedThreatTotals{20, 0, 0, 0, 0, 0, 0, 0}
                                             : BlockedThreatTotals{120, 45, 30, 12, 8, 5, 3, 17};
    return true;
  };
  services.product.recordedDays = [] {
    return std::optional<CounterFileDays>(CounterFileDays{QDate(2025, 6, 1), QDate::currentDate()});
  };

  QWidget panel;
  PrepareDemoPanel(panel);
  TPageFrame* frame = nullptr;
  if (page == Page::Services)
    frame = new TFServiciosVigilor(services, &panel);
  else if (page == Page::Statistics)
    frame = new TFEstadisticas(services, &panel);
  else if (page == Page::BrowserRecovery)
    frame = new TFrameFRecConfigIE(services, &panel);
  else
    frame = new TFrameHerramientas(services, &panel);
  frame->move(0, 0);
  frame->PreparePage();
  if (period >= 0)
    if (auto* periods = frame->findChild<QComboBox*>(QStringLiteral("TindraComboBoxType")))
      periods->setCurrentIndex(period);
  if (edit) {
    QTimer::singleShot(200, frame, [frame] {
      auto* tree = frame->findChild<QTreeWidget*>(QStringLiteral("VSTConfigIE"));
      if (!tree || tree->topLevelItemCount() == 0) return;
      tree->topLevelItem(0)->setSelected(true);
      frame->findChild<QPushButton*>(QStringLiteral("ButtonModificar"))->click();
    });
  }
  return RunDemo(app, panel, shot);
}
