// Entry point of the console (AVBase).
//
// ORVAN_QUIT_AFTER_FIRST_SHOW (any value): the process ends as soon as the main window's first
// show has shown its start page. The start-up benchmark measures the console that far.
// ORVAN_SCREENSHOT_FOLDER (a folder): after the first show, the console shows every page it
// has built, saves a picture of the window for each as page-NN.png in that folder (and of the
// pages and dialogs with other faces under names of their own), and ends (scripts/screenshots).
#include "shell/Main.h"
#include "pages/PageTable.h"
#include "services/ProductInfo.h"
#include "shell/ProductStartup.h"
#include "submission/FormAvisoLegal.h"
#include "submission/SubmissionSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPixmap>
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

// Shows each built page in turn and saves the window's picture, then ends the process.
class ScreenshotEveryPage : public QObject {
 public:
  explicit ScreenshotEveryPage(QString folder) : folder_(std::move(folder)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched != nullptr && watched == FormMain()) {
      QCoreApplication::instance()->removeEventFilter(this);
      QTimer::singleShot(300, [folder = folder_] { shootAll(folder); });
    }
    return false;
  }

 private:
  static void shootAll(const QString& folder) {
    QDir().mkpath(folder);
    int failed = 0;
    for (const PageRow* row = PageTableBegin(); row != PageTableEnd(); ++row) {
      TFormMain* window = FormMain();
      if (!row->create || !window) continue;
      window->ShowPage(row->page);
      QCoreApplication::processEvents();
      const QString file = QDir(folder).filePath(QStringLiteral("page-%1.png").arg(row->page, 2, 10, QLatin1Char('0')));
      if (!window->grab().save(file)) ++failed;
      std::printf("%s %s\n", qPrintable(file), row->frameClass);
    }
    if (TFormMain* window = FormMain()) failed += shootOtherFaces(folder, *window);
    std::fflush(nullptr);
    std::_Exit(failed == 0 ? 0 : 1);
  }
  // The compose page in its other modes, and the legal notice it opens.
  static int shootOtherFaces(const QString& folder, TFormMain& window) {
    int failed = 0;
    for (int mode : {SubmissionSession::kSupportQuestion, SubmissionSession::kSuggestion}) {
      window.ShowPage(Page::Services);
      window.Services().Submission().Start(mode);
      window.ShowPage(Page::SupportQuery);
      QCoreApplication::processEvents();
      const QString file = QDir(folder).filePath(QStringLiteral("page-13-mode%1.png").arg(mode));
      if (!window.grab().save(file)) ++failed;
      std::printf("%s TFrameSOSConsultas\n", qPrintable(file));
    }
    TFormAvisoLegal notice(window.Services(), GetProductText(kLegalAddressText), {}, &window);
    notice.show();
    QCoreApplication::processEvents();
    const QString file = QDir(folder).filePath(QStringLiteral("dialog-TFormAvisoLegal.png"));
    if (!notice.grab().save(file)) ++failed;
    std::printf("%s TFormAvisoLegal\n", qPrintable(file));
    return failed;
  }

  QString folder_;
};

void installScreenshots() {
  const QString folder = qEnvironmentVariable("ORVAN_SCREENSHOT_FOLDER");
  if (folder.isEmpty()) return;
  QCoreApplication::instance()->installEventFilter(new ScreenshotEveryPage(folder));  // lives as long as the process
}

void installQuitAfterFirstShow() {
  if (!qEnvironmentVariableIsSet("ORVAN_QUIT_AFTER_FIRST_SHOW")) return;
  QCoreApplication* application = QCoreApplication::instance();
  application->installEventFilter(new QuitAfterFirstShow);  // lives as long as the process
}

}  // namespace

// Runs as soon as the application object exists.
Q_COREAPP_STARTUP_FUNCTION(installQuitAfterFirstShow)
Q_COREAPP_STARTUP_FUNCTION(installScreenshots)

int main(int argc, char** argv) { return RunConsole(argc, argv); }
