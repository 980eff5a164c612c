// What the page demos share.
#pragma once

#include <QString>

#include <array>
#include <functional>

class QApplication;
class QWidget;

// The translation of the console's Spanish texts: language 1 reads the English catalog of the
// source tree; any other language shows the texts as written (no function).
std::function<QString(const QString&)> DemoCatalogTranslation(int language);

// The sample product's branding texts 1 to 7 (index 0 unused).
std::array<QString, 8> DemoBranding();

// Makes panel look like the main window's content panel: page-sized, white, the gradient
// under the left column, the pages' font.
void PrepareDemoPanel(QWidget& panel);

// Shows panel and runs the application; with a shot file, saves a picture of the panel once
// it is drawn and ends.
int RunDemo(QApplication& app, QWidget& panel, const QString& shot);
