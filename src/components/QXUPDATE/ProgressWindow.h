// The engine's progress window "TFormActualizando": what the run is doing, a progress bar
// and a cancel button. It is registered as a window of class "TFormActualizando" so that
// other windows find it and ask it to the front. Runs on the application's GUI thread while
// the update itself runs on a thread of its own.
#pragma once

#include "EngineTexts.h"
#include "UpdateRun.h"

#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>

#include <atomic>
#include <memory>

#include "platform/windows.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace qxupdate {

// One of the engine's texts in the product's language (see spanish()).
QString text(const char* es, const char* en);

class TFormActualizando : public QDialog {
  Q_OBJECT
 public:
  TFormActualizando(const Progress& progress, std::atomic<bool>& cancel, const std::atomic<bool>& finished);
  ~TFormActualizando() override;

 protected:
  void reject() override;

 private:
  void poll();
  void cancelClicked();
  void windowEvent();

  const Progress& progress_;
  std::atomic<bool>& cancel_;
  const std::atomic<bool>& finished_;
  QLabel* state_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QTimer timer_;
  platform::MessageWindow window_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

// True when the calling thread is the GUI thread of a running QApplication.
bool onGuiThread();
// Shows the window until `finished`, then closes it.
void showProgress(const Progress& progress, std::atomic<bool>& cancel, const std::atomic<bool>& finished);

}  // namespace qxupdate
