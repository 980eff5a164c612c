// The known-threat page (34) after a search, or an exclusion page (68, 69, 70) with sample
// lists, over the sample signature file.
//   threat-pages-demo [--page 34|68|69|70] [--language L] [--search TEXT] [--shot FILE]
// The core library is taken from the build's product folder; no resident protection is
// installed, so page 69 shows the files "Añadir..." would add.
#include "DemoSupport.h"
#include "controls/FlatEdit.h"
#include "pages/MemoryPageServices.h"
#include "product/ConfigKeys.h"
#include "services/Translation.h"
#include "settings/FrameExclAnalisis.h"
#include "settings/FrameExclusionesArchivos.h"
#include "settings/FrameExclusionesMalware.h"
#include "tools/FrameListaVirus.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  int language = 1;
  int page = 34;
  QString search = QStringLiteral("Trifenhadri");
  QString shot;
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == QLatin1String("--language"))
      language = args[++i].toInt();
    else if (args[i] == QLatin1String("--page"))
      page = args[++i].toInt();
    else if (args[i] == QLatin1String("--search"))
      search = args[++i];
    else if (args[i] == QLatin1String("--shot"))
      shot = args[++i];
  }

  // The temporary folder serves as the install folder; QTemporaryDir removes it when install
  // leaves scope at the end of main.
  QTemporaryDir install;
  // QFile::copy fails if the source is missing or the target already exists; any failure ends the
  // demo with status 1 before a window is made.
  if (!install.isValid() ||
      !QFile::copy(QStringLiteral(ORVAN_PRODUCT_DIR "/qskas.so"), install.filePath(QStringLiteral("qskas.so"))) ||
      !QFile::copy(QStringLiteral(ORVAN_SOURCE_DATA "/product/Orv.sig"), install.filePath(QStringLiteral("Orv.sig")))) {
    std::fprintf(stderr, "threat-pages-demo: cannot prepare the install folder\n");
    return 1;
  }
  SetTranslationHook(DemoCatalogTranslation(language));
  MemoryPageServices services;
  // The path gets a trailing separator in native form.
  services.context.installDir = QDir::toNativeSeparators(install.path() + QLatin1Char('/')).toStdString();
  // Only branding[5] is set, and the other entries stay empty.
  services.context.branding[5] = QStringLiteral("Orvan Antivirus Base");
  services.list(config_keys::kExcludedThreats) = {"Spyware/Trifenhadri.F", "HackTool/Fostretre.V", "Dialer/Kestromar.B",
                                                  "Joke/Nestermak.B"};

  QWidget panel;
  PrepareDemoPanel(panel);
  // This stands in for the file chooser: it returns true with three fixed paths every time.
  services.product.chooseElements = [](std::vector<std::string>& paths) {
    paths = {"/home/ana/Descargas/instalador.exe", "/opt/herramientas/monitor de red/netwatch",
             "/home/ana/juegos/solitario.exe"};
    return true;
  };
  // Each frame is held by a unique_ptr and also has panel as parent; frame is declared after
  // panel, so it is destroyed first.
  std::unique_ptr<TPageFrame> frame;
  if (page == 68) {
    frame = std::make_unique<TFrameExclAnalisis>(services, &panel);
  } else if (page == 69) {
    auto files = std::make_unique<TFrameExclusionesArchivos>(services, &panel);
    // The click runs before the panel is shown, so the list already holds the chooser's paths at
    // the first paint.
    files->ButtonAnadir->click();
    frame = std::move(files);
  } else if (page == 70) {
    frame = std::make_unique<TFrameExclusionesMalware>(services, &panel);
  } else {
    // Service page addresses are just the key text, and only the known-threat page gets this
    // callback.
    services.product.servicePageAddress = [](const char* key, const std::string&) { return QString::fromLatin1(key); };
    auto list = std::make_unique<TFrameListaVirus>(services, &panel);
    // The search text goes into the field and the search button is clicked, so the page opens on
    // results for --search, which defaults to "Trifenhadri".
    list->FETextoBuscar->setText(search);
    list->TindraButtonBuscar->click();
    frame = std::move(list);
  }
  return RunDemo(app, panel, shot);
}
