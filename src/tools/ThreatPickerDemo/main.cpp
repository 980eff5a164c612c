// The threat picker of the threat exclusions over a signature file, with two threats checked
// and the list moved to the first name starting with "s".
//   threat-picker-demo [--language L] [--signatures FILE] [--type N] [--shot FILE]
// The core library is taken from the build's product folder; the signature file defaults to
// the product's sample.
#include "DemoSupport.h"
#include "grid/RSGridFont.h"
#include "services/Translation.h"
#include "settings/FormSeleccionExclusionesAnalisis.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  int language = 1;
  int type = 0;
  QString signatures = QStringLiteral(ORVAN_SOURCE_DATA "/product/Orv.sig");
  QString shot;
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == QLatin1String("--language"))
      language = args[++i].toInt();
    else if (args[i] == QLatin1String("--signatures"))
      signatures = args[++i];
    else if (args[i] == QLatin1String("--type"))
      type = args[++i].toInt();
    else if (args[i] == QLatin1String("--shot"))
      shot = args[++i];
  }

  // An install folder of the demonstration's own: the core library and the signature file.
  QTemporaryDir install;
  if (!install.isValid() ||
      !QFile::copy(QStringLiteral(ORVAN_PRODUCT_DIR "/qskas.so"), install.filePath(QStringLiteral("qskas.so"))) ||
      !QFile::copy(signatures, install.filePath(QStringLiteral("Orv.sig")))) {
    std::fprintf(stderr, "threat-picker-demo: cannot prepare the install folder\n");
    return 1;
  }
  app.setFont(FuenteGridPorDefecto());
  SetTranslationHook(DemoCatalogTranslation(language));
  TFormSeleccionExclusionesAnalisis form(nullptr, {QStringLiteral("Joke/Nestermak.B")},
                                         QDir::toNativeSeparators(install.path() + QLatin1Char('/')).toStdString());
  bool shown = false;
  form.OnFillEnded = [&] {
    if (shown) return;
    shown = true;
    QTreeWidget* tree = form.VSTExclusiones;
    for (int row : {1, 3})
      if (row < tree->topLevelItemCount()) tree->topLevelItem(row)->setCheckState(0, Qt::Checked);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
    QApplication::sendEvent(tree, &key);
    std::printf("listed %d threats\n", tree->topLevelItemCount());
    std::fflush(stdout);
    if (!shot.isEmpty())
      QTimer::singleShot(300, [&] {
        form.grab().save(shot);
        app.quit();
      });
  };
  form.WComboMalwareType->setCurrentIndex(type);
  form.show();
  return app.exec();
}
