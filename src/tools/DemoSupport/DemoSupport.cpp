/*
 * Shared setup for the page demos: an optional translation function read from a .po catalog, the
 * sample branding strings, a panel styled as the main window's content panel, and a run loop that
 * can save a screenshot and quit. The demos that use a panel call PrepareDemoPanel before creating
 * their page on it, and call RunDemo last, since RunDemo shows the panel and enters the event
 * loop.
 */
#include "DemoSupport.h"

#include "PoCatalog.h"
#include "controls/ImageList.h"
#include "controls/PageGeometry.h"
#include "grid/RSGridFont.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <cstdio>
#include <map>
#include <memory>

std::function<QString(const QString&)> DemoCatalogTranslation(int language) {
  if (language != 1) return {};
  po::Catalog catalog;
  std::string error;
  // A load failure prints the loader's message and returns the same empty function as other
  // languages, so the demo still runs with its texts as written.
  if (!po::load(ORVAN_CATALOG_DIR "/en.po", catalog, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return {};
  }
  // The map sits behind a shared_ptr so every copy of the returned function shares one table that
  // outlives this call; entries with an empty translation are skipped, so those texts fall through
  // to the unchanged case below.
  auto entries = std::make_shared<std::map<QString, QString>>();
  for (const po::Entry& entry : catalog.entries)
    if (!entry.translation.empty())
      (*entries)[QString::fromStdString(entry.source)] = QString::fromStdString(entry.translation);
  // The lookup matches the whole source text exactly; a text missing from the catalog comes back
  // unchanged.
  return [entries](const QString& text) {
    const auto found = entries->find(text);
    return found == entries->end() ? text : found->second;
  };
}

std::array<QString, 8> DemoBranding() {
  const char* texts[8] = {"",
                          "Orvan Software S.L.",
                          "Orvan",
                          "Laboratorio Orvan",
                          "Orvan Antivirus Base",
                          "Orvan Antivirus",
                          "Orvan Antivirus Base 2006",
                          "© 2006 Orvan Software S.L."};
  std::array<QString, 8> branding;
  // The loop starts at 1, so branding[0] stays an empty QString.
  for (std::size_t i = 1; i < branding.size(); ++i) branding[i] = QString::fromUtf8(texts[i]);
  return branding;
}

void PrepareDemoPanel(QWidget& panel) {
  panel.setFont(FuenteGridPorDefecto());
  panel.setFixedSize(page_geometry::kWidth, page_geometry::kHeight);
  panel.setAutoFillBackground(true);
  // Only the Window role is changed, and autoFillBackground makes the panel paint it.
  QPalette white = panel.palette();
  white.setColor(QPalette::Window, Qt::white);
  panel.setPalette(white);
  // The gradient label is created before any page frame, so a frame added to the panel later is
  // stacked above it.
  auto* gradient = new QLabel(&panel);
  gradient->setGeometry(0, 0, page_geometry::kLeftColumn, page_geometry::kHeight);
  gradient->setPixmap(RenderSvgPicture(QStringLiteral(":/shell/pictures/gradient.svg"), gradient->size()));
}

int RunDemo(QApplication& app, QWidget& panel, const QString& shot) {
  panel.show();
  if (shot.isEmpty()) return app.exec();
  // The grab waits 300 ms so the first paint has happened; the by-reference captures stay valid
  // because app.exec() does not return until quit runs.
  QTimer::singleShot(300, [&] {
    panel.grab().save(shot);
    app.quit();
  });
  return app.exec();
}
