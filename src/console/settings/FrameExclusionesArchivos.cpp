/*
 * Fills its grid with the resident-protection library's excluded-program paths, lets the user add
 * paths through the product's chooser and remove rows, and on Aceptar sends the grid's texts back
 * as the new list. The constructor wires the base page's buttons and loads at once. load binds the
 * library and opens a handle, and opened_ records that the open succeeded, so AcceptClick writes
 * only through an opened handle. Aceptar and Cancelar both return to the previous page.
 */
#include "settings/FrameExclusionesArchivos.h"

#include "grid/RSGrid.h"
#include "grid/RSGridItem.h"
#include "product/ProductModel.h"
#include "services/BufferText.h"
#include "settings/ResidentProtection.h"

#include <QApplication>
#include <QPushButton>

TFrameExclusionesArchivos::TFrameExclusionesArchivos(PageServices& services, QWidget* parent)
    : TExclusionListPage(services, Translate("Puedes especificar qué archivos deseas que no sean analizados."),
                         "GridSospechosos", "ButtonAceptar", "ButtonCancelar", parent),
      GridSospechosos(Grid()),
      ButtonAnadir(AddButton()),
      ButtonEliminar(RemoveButton()),
      ButtonEliminarTodos(RemoveAllButton()),
      ButtonAceptar(AcceptButton()),
      ButtonCancelar(CancelButton()) {
  setObjectName(QStringLiteral("FrameExclusionesArchivos"));
  connect(ButtonAnadir, &QPushButton::clicked, this, [this] { ButtonAnadirClick(); });
  connect(ButtonEliminar, &QPushButton::clicked, this, [this] { RemoveRows(false); });
  connect(ButtonEliminarTodos, &QPushButton::clicked, this, [this] { RemoveRows(true); });
  load();
}

// The grid is cleared first, so a failed bind, open or read leaves it empty; a failed bind or open
// also leaves opened_ false.
void TFrameExclusionesArchivos::load() {
  GridSospechosos->Limpiar();
  if (ResidentProtection::Bind(Services().Context().installDir.c_str()) != 0) return;
  if (ResidentProtection::Open(&handle_) != 0) return;
  opened_ = true;
  // The binding reads the paths only within the byte and entry counts the library reports.
  std::vector<ResidentProtection::ExcludedProcess> excluded;
  if (ResidentProtection::ExcludedProcesses(handle_, excluded) != 0) return;
  // BloquearActualizacion and DesbloquearActualizacion bracket the additions and must stay paired
  // on every path through the loop.
  GridSospechosos->BloquearActualizacion();
  for (const ResidentProtection::ExcludedProcess& entry : excluded) {
    // The product's own exclusions stay hidden (the library keeps them); an empty text is no
    // entry.
    if (entry.flag != 0 || entry.path.empty()) continue;
    GridSospechosos->AnadirItem()->AsignarTextos(QStringList{QString::fromStdString(entry.path)});
  }
  GridSospechosos->DesbloquearActualizacion();
}

void TFrameExclusionesArchivos::enableButtons(bool enabled) {
  for (QPushButton* button : {ButtonAnadir, ButtonEliminar, ButtonEliminarTodos, ButtonAceptar, ButtonCancelar})
    button->setEnabled(enabled);
}

// The chooser runs before the buttons are disabled. A cancelled chooser still goes through the
// disable, wait-cursor and enable steps. Chosen paths are appended in the chooser's order with no
// duplicate check.
void TFrameExclusionesArchivos::ButtonAnadirClick() {
  std::vector<std::string> paths;
  const bool chosen = Services().Product().ChooseElements(paths);
  enableButtons(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (chosen) {
    // Lets the wait cursor and the disabled buttons show before the rows are added.
    QCoreApplication::processEvents();
    GridSospechosos->BloquearActualizacion();
    for (const std::string& path : paths)
      GridSospechosos->AnadirItem()->AsignarTextos(QStringList{QString::fromStdString(path)});
    GridSospechosos->DesbloquearActualizacion();
  }
  // Handles input queued during the addition while the buttons are still disabled.
  QCoreApplication::processEvents();
  enableButtons(true);
  QApplication::restoreOverrideCursor();
}

// Without an opened handle nothing is sent and the page still goes back. The result of
// SetExcludedProcesses is not checked.
void TFrameExclusionesArchivos::AcceptClick() {
  if (opened_) {
    std::vector<std::string> paths;
    for (const QString& text : GridTexts()) {
      // Cut to the entry's 260 bytes on a character boundary.
      char entry[kMaxPathBytes + 1];
      // A 300-byte path comes out as at most 260 bytes, within the limit SetExcludedProcesses
      // checks.
      CutUtf8TextToBuffer(entry, sizeof entry, text.toStdString());
      // Texts that end up empty are dropped rather than sent, since SetExcludedProcesses would
      // refuse the whole list for one empty path.
      if (entry[0]) paths.emplace_back(entry);
    }
    ResidentProtection::SetExcludedProcesses(handle_, paths);
  }
  Navigation().GoToPreviousPage();
}

void TFrameExclusionesArchivos::CancelClick() { Navigation().GoToPreviousPage(); }
