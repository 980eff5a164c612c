/*
 * Builds the modal progress dialog and keeps it in step with a run on another thread through
 * shared atomics alone. A 100 ms timer reads the run's phase and byte counts, the cancel button
 * and closing the dialog set the cancel flag, and the finished flag closes the dialog. A platform
 * message window registered under the dialog's class lets other windows ask it to the front; its
 * requests arrive through a socket notifier on the window's descriptor.
 */
#include "ProgressWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace qxupdate {

// Picks the Spanish or the English text by spanish(); both are read as UTF-8.
QString text(const char* es, const char* en) { return QString::fromUtf8(spanish() ? es : en); }

// False with no application or with a QCoreApplication that is not a QApplication, so callers run
// without a window there.
bool onGuiThread() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
         QThread::currentThread() == QCoreApplication::instance()->thread();
}

TFormActualizando::TFormActualizando(const Progress& progress, std::atomic<bool>& cancel,
                                     const std::atomic<bool>& finished)
    : progress_(progress), cancel_(cancel), finished_(finished) {
  setObjectName("TFormActualizando");
  setWindowTitle(text("Actualización", "Update"));
  setWindowModality(Qt::ApplicationModal);
  auto* layout = new QVBoxLayout(this);
  state_ = new QLabel(this);
  state_->setObjectName("LabelEstado");
  state_->setMinimumWidth(320);
  bar_ = new QProgressBar(this);
  bar_->setObjectName("ProgressBarDescarga");
  // A range of 0..0 shows a busy bar until poll knows the phase.
  bar_->setRange(0, 0);
  cancelButton_ = new QPushButton(text("Cancelar", "Cancel"), this);
  cancelButton_->setObjectName("ButtonCancelar");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancelButton_);
  layout->addWidget(state_);
  layout->addWidget(bar_);
  layout->addLayout(buttons);
  connect(cancelButton_, &QPushButton::clicked, this, &TFormActualizando::cancelClicked);
  connect(&timer_, &QTimer::timeout, this, &TFormActualizando::poll);
  timer_.start(100);
  // If the message window cannot be made, the dialog still works; it just cannot be asked to the
  // front.
  if (window_.create("TFormActualizando", windowTitle().toStdString())) {
    notifier_ = std::make_unique<QSocketNotifier>(window_.fd(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TFormActualizando::windowEvent);
  }
  // Polls once at once so the first text does not wait 100 ms; if the run has already finished,
  // this accepts before exec is reached.
  poll();
}

TFormActualizando::~TFormActualizando() {
  // The notifier is dropped before the window whose descriptor it watches is destroyed.
  notifier_.reset();
  window_.destroy();
}

void TFormActualizando::reject() {
  // Closing the window cancels; it goes away once the run has stopped.
  cancelClicked();
}

void TFormActualizando::cancelClicked() {
  // Only sets the flag: the run stops at its next check, and the dialog stays open until finished_
  // is set.
  cancel_ = true;
  cancelButton_->setEnabled(false);
  state_->setText(text("Cancelando la actualización...", "Cancelling the update..."));
}

void TFormActualizando::windowEvent() {
  platform::WindowEvent event;
  // Drains every pending event; only requests to come to the front act.
  while (window_.receive(event)) {
    if (event.kind != platform::WindowEvent::Kind::BringToFront) continue;
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
  }
}

void TFormActualizando::poll() {
  if (finished_) {
    timer_.stop();
    accept();
    return;
  }
  // After a cancel, the status text stays at "Cancelling" and the bar no longer moves.
  if (cancel_) return;
  const std::uint64_t total = progress_.total, done = progress_.done;
  switch (progress_.phase.load()) {
    case Phase::Connecting:
      state_->setText(text("Conectando con el servidor de actualizaciones...", "Connecting to the update server..."));
      bar_->setRange(0, 0);
      break;
    case Phase::Downloading:
      state_->setText(text("Descargando la actualización...", "Downloading the update..."));
      bar_->setRange(0, 1000);
      // Per mille of bytes: 3 MiB done of 12 MiB gives 3145728*1000/12582912 = 250. A total of
      // zero shows 0 rather than dividing by it.
      bar_->setValue(total == 0 ? 0 : static_cast<int>(done * 1000 / total));
      break;
    case Phase::Installing:
    // Done is shown as installing, so the bar sits full until finished_ closes the dialog.
    case Phase::Done:
      state_->setText(text("Instalando la actualización...", "Installing the update..."));
      cancelButton_->setEnabled(false);
      bar_->setRange(0, 1000);
      bar_->setValue(1000);
      break;
  }
}

void showProgress(const Progress& progress, std::atomic<bool>& cancel, const std::atomic<bool>& finished) {
  TFormActualizando window(progress, cancel, finished);
  // exec is skipped when the run ended before the dialog came up.
  if (!finished) window.exec();
}

}  // namespace qxupdate
