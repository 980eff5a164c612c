// Entry point of the console (AVBase).
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Orvan Antivirus Base"));
  window.resize(652, 446);
  window.show();
  return app.exec();
}
