/*
 * Runs the modal compression dialog. Compress creates it on the stack and exec() blocks; the first
 * showEvent schedules build() 500 ms later so the window is painted first. build() calls
 * BuildStore synchronously under a wait cursor, treats any exception as a size of 0, then sets
 * done_ and accepts. Until done_ is set, closing and Escape are refused. The constructor stops the
 * product's library dialogs and the destructor allows them again, so they stay suppressed for
 * exactly the dialog's lifetime.
 */
#include "submission/FormDialogoSOS.h"

#include "product/ProductModel.h"
#include "services/Translation.h"
#include "submission/EnvioSOS.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kSettleMs = 500;
}  // namespace

TFormDialogoSOS::TFormDialogoSOS(QWidget* parent, TEnvioSOS& envio, const std::vector<SRenombrado>& items,
                                 ProductModel& product)
    : QDialog(parent), envio_(envio), items_(items), product_(product) {
  setObjectName(QStringLiteral("FormDialogoSOS"));
  setWindowTitle(Translate("SOS Virus"));
  // Fixed border, no close command: the dialog closes itself when the store is built.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(Translate("Comprimiendo archivos a enviar"), this);
  title->setObjectName(QStringLiteral("LabelTitulo"));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  layout->addWidget(title);
  // The animation: a busy bar.
  auto* busy = new QProgressBar(this);
  busy->setObjectName(QStringLiteral("Animacion"));
  // A range of 0 to 0 makes the progress bar show a busy indicator instead of a value.
  busy->setRange(0, 0);
  busy->setTextVisible(false);
  layout->addWidget(busy);
  // At least 320 pixels wide, or wider when the content needs it.
  setFixedSize(std::max(320, sizeHint().width()), sizeHint().height());
  product_.AllowLibraryDialogs(false);
}

TFormDialogoSOS::~TFormDialogoSOS() { product_.AllowLibraryDialogs(true); }

std::uint64_t TFormDialogoSOS::Compress(QWidget* parent, TEnvioSOS& envio, const std::vector<SRenombrado>& items,
                                        ProductModel& product) {
  TFormDialogoSOS dialog(parent, envio, items, product);
  dialog.exec();
  return dialog.StoreSize();
}

void TFormDialogoSOS::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Showing the dialog again must not start a second build.
  if (started_) return;
  started_ = true;
  QTimer::singleShot(kSettleMs, this, [this] { build(); });
}

void TFormDialogoSOS::closeEvent(QCloseEvent* event) {
  // The user cannot close it while the store is built.
  if (!done_)
    event->ignore();
  else
    QDialog::closeEvent(event);
}

void TFormDialogoSOS::reject() {
  if (done_) QDialog::reject();
}

void TFormDialogoSOS::build() {
  // Forces a paint now, because BuildStore blocks the event loop until it returns.
  repaint();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    size_ = envio_.BuildStore(items_);
  } catch (...) {
    size_ = 0;
  }
  QApplication::restoreOverrideCursor();
  // Set before accept so that closing is allowed from this point on.
  done_ = true;
  accept();
}
