#include "settings/FrameExclusionesArchivos.h"

#include "controls/PageGeometry.h"
#include "grid/RSGrid.h"
#include "grid/RSGridItem.h"
#include "services/BufferText.h"
#include "settings/ResidentProtection.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

using namespace exclusion_pages;

TFrameExclusionesArchivos::TFrameExclusionesArchivos(PageServices& services, ExclusionPagesHost host, QWidget* parent)
    : TPageFrame(services, parent), host_(std::move(host)) {
  setObjectName(QStringLiteral("FrameExclusionesArchivos"));
  resize(page_geometry::kWidth, page_geometry::kHeight);
  const ListControls controls = LayOutListPage(this, Translate("Puedes especificar qué archivos deseas que no sean analizados."),
                                               "GridSospechosos", "ButtonAceptar", "ButtonCancelar");
  GridSospechosos = controls.grid;
  ButtonAnadir = controls.add;
  ButtonEliminar = controls.remove;
  ButtonEliminarTodos = controls.removeAll;
  ButtonAceptar = controls.accept;
  ButtonCancelar = controls.cancel;

  connect(ButtonAnadir, &QPushButton::clicked, this, [this] { ButtonAnadirClick(); });
  connect(ButtonEliminar, &QPushButton::clicked, this, [this] { RemoveRows(*GridSospechosos, false); });
  connect(ButtonEliminarTodos, &QPushButton::clicked, this, [this] { RemoveRows(*GridSospechosos, true); });
  connect(ButtonAceptar, &QPushButton::clicked, this, [this] { ButtonAceptarClick(); });
  connect(ButtonCancelar, &QPushButton::clicked, this, [this] { Services().Navigation().GoToPreviousPage(); });
  load();
}

void TFrameExclusionesArchivos::load() {
  GridSospechosos->Limpiar();
  if (ResidentProtection::Bind(Services().Context().installDir.c_str()) != 0) return;
  if (ResidentProtection::Open(&handle_) != 0) return;
  opened_ = true;
  // The binding reads the paths only within the byte and entry counts the library reports.
  std::vector<ResidentProtection::ExcludedProcess> excluded;
  if (ResidentProtection::ExcludedProcesses(handle_, excluded) != 0) return;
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

void TFrameExclusionesArchivos::ButtonAnadirClick() {
  if (!host_.chooseElements) return;
  std::vector<std::string> paths;
  const bool chosen = host_.chooseElements(paths);
  enableButtons(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (chosen) {
    QCoreApplication::processEvents();
    GridSospechosos->BloquearActualizacion();
    for (const std::string& path : paths)
      GridSospechosos->AnadirItem()->AsignarTextos(QStringList{QString::fromStdString(path)});
    GridSospechosos->DesbloquearActualizacion();
  }
  QCoreApplication::processEvents();
  enableButtons(true);
  QApplication::restoreOverrideCursor();
}

void TFrameExclusionesArchivos::ButtonAceptarClick() {
  if (opened_) {
    std::vector<std::string> paths;
    for (const QString& text : GridTexts(*GridSospechosos)) {
      // Cut to the entry's 260 bytes on a character boundary.
      char entry[kMaxPathBytes + 1];
      CutUtf8TextToBuffer(entry, sizeof entry, text.toStdString());
      if (entry[0]) paths.emplace_back(entry);
    }
    ResidentProtection::SetExcludedProcesses(handle_, paths);
  }
  Services().Navigation().GoToPreviousPage();
}
