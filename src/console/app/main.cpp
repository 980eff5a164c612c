// Entry point of the console (AVBase).
//
// ORVAN_QUIT_AFTER_FIRST_SHOW (any value): the process ends as soon as the main window's first
// show has shown its start page. The start-up benchmark measures the console that far.
#include "app/Main.h"
#include "app/ProductStartup.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

class QuitAfterFirstShow : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched != nullptr && watched == FormMain()) {
      QCoreApplication::instance()->removeEventFilter(this);
      // Runs once the window's own show handling, which shows the start page, is done.
      QTimer::singleShot(0, [] {
        std::fflush(nullptr);
        std::_Exit(0);
      });
    }
    return false;
  }
};

void installQuitAfterFirstShow() {
  if (!qEnvironmentVariableIsSet("ORVAN_QUIT_AFTER_FIRST_SHOW")) return;
  QCoreApplication* application = QCoreApplication::instance();
  application->installEventFilter(new QuitAfterFirstShow);  // lives as long as the process
}

}  // namespace

// Runs as soon as the application object exists.
Q_COREAPP_STARTUP_FUNCTION(installQuitAfterFirstShow)

int main(int argc, char** argv) { return RunConsole(argc, argv); }
