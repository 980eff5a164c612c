/*
 * Runs the dialog that lists files to submit in a multi-select grid with name and date columns.
 * Fill reads up to three sources in a fixed order into items_, dropping repeated paths, then adds
 * one row per item that is neither already chosen nor, unless showAll_, already sent. Each row
 * stores a pointer into items_, which is how Row later returns the item and whether its row is
 * ticked. Run maps the dialog's result to kAccepted or kCancelled.
 */
#include "submission/FormSelRen.h"

#include "controls/DisplayColours.h"
#include "grid/RSColumns.h"
#include "grid/RSGrid.h"
#include "grid/RSGridItem.h"
#include "pages/PageServices.h"
#include "product/ProductModel.h"
#include "services/Translation.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// True when any entry is the same path ignoring case.
bool listed(const std::vector<std::string>& paths, const std::string& path) {
  return std::any_of(paths.begin(), paths.end(), [&](const std::string& each) { return SamePath(each, path); });
}

}  // namespace

bool SamePath(const std::string& a, const std::string& b) {
  // Compared as QStrings without regard to case, so "C:\A.EXE" and "c:\a.exe" are the same path.
  return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

TFormSelRen::TFormSelRen(QWidget* owner, bool showAll, int sources, PageServices& services)
    : QDialog(owner), showAll_(showAll), sources_(sources), services_(services) {
  setObjectName(QStringLiteral("FormSelRen"));
  setWindowTitle(Translate("Archivos pendientes de envío"));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(Translate("Selecciona los archivos sospechosos que deseas enviar:"), this);
  text->setObjectName(QStringLiteral("LabelTexto"));
  text->setWordWrap(true);
  layout->addWidget(text);
  grid_ = new TRSGrid(this);
  grid_->setObjectName(QStringLiteral("GridSospechosos"));
  grid_->SetMultiseleccion(true);
  grid_->setMinimumSize(445, 200);
  TRSColumn* name = grid_->Columns()->Add();
  name->SetText(Translate("Nombre de archivo"));
  name->SetWidth(323);
  name->SetClickPermitido(false);
  TRSColumn* date = grid_->Columns()->Add();
  date->SetText(Translate("Fecha"));
  date->SetWidth(100);
  date->SetClickPermitido(false);
  // The header in the palette's grey with a darker line at each cell's right edge.
  const QColor headerColour = lowColourDisplay() ? QColor(0xD4, 0xD0, 0xC8) : QColor(0xDE, 0xDB, 0xCE);
  const QColor captionColour = palette().color(QPalette::WindowText);
  // Each header cell is filled, given a dark line on its right edge, and gets its caption inset by
  // 4 pixels; a null column draws no caption.
  grid_->OnPintarCabecera = [headerColour, captionColour](QPainter& canvas, const QRect& rect, bool,
                                                          TRSColumn* column) {
    canvas.fillRect(rect, headerColour);
    canvas.setPen(QColor(0x84, 0x82, 0x84));
    canvas.drawLine(rect.topRight(), rect.bottomRight());
    canvas.setPen(captionColour);
    if (column) canvas.drawText(rect.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, column->Text());
    return true;
  };
  layout->addWidget(grid_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* accept = new QPushButton(Translate("Aceptar"), this);
  accept->setObjectName(QStringLiteral("ButtonAceptar"));
  auto* cancel = new QPushButton(Translate("Cancelar"), this);
  cancel->setObjectName(QStringLiteral("ButtonCancelar"));
  buttons->addWidget(accept);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  // The buttons end exec() with 1 or 2; Escape or the close box end it with QDialog's reject code
  // 0.
  connect(accept, &QPushButton::clicked, this, [this] { done(kAccepted); });
  connect(cancel, &QPushButton::clicked, this, [this] { done(kCancelled); });
}

// The rows point into items_, which is destroyed right after this body while the grid, a child
// widget, outlives it; clearing the grid first leaves it no dangling pointers.
TFormSelRen::~TFormSelRen() { grid_->Limpiar(); }

void TFormSelRen::Fill(const std::vector<std::string>& alreadyChosen) {
  grid_->Limpiar();
  items_.clear();
  // Sources are read in this order and the first occurrence of a path wins, so a path seen in the
  // scan report is not added again from the later sources.
  for (const int source : {kSourceScanReport, kSourceSuspiciousPrograms, kSourceBufferOverflows}) {
    if (!(sources_ & source)) continue;
    for (SRenombrado& item : services_.Product().ReadSubmissionSource(source, showAll_)) {
      const bool known = std::any_of(items_.begin(), items_.end(),
                                     [&](const SRenombrado& each) { return SamePath(each.path, item.path); });
      if (known) continue;
      // Every item starts with its selected field at 0.
      item.selected = 0;
      items_.push_back(std::move(item));
      // Keeps the window responsive while the sources are read.
      QApplication::processEvents();
    }
  }
  std::vector<std::string> excluded = alreadyChosen;
  // The sent list is only consulted when not showing everything.
  if (!showAll_) {
    const std::vector<std::string> sent = ReadSentList(services_.Context().installDir);
    excluded.insert(excluded.end(), sent.begin(), sent.end());
  }
  // Updates are held back while rows are added and released after the last one.
  grid_->BloquearActualizacion();
  for (SRenombrado& item : items_) {
    if (listed(excluded, item.path)) continue;
    TRSGridItem* row = grid_->AnadirItem();
    row->AsignarTextos({QString::fromStdString(item.path), QString::fromStdString(item.secondText)});
    // The pointer stays valid only while items_ is not changed; Fill clears the grid before it
    // clears items_.
    row->AsignarDatos(&item);
  }
  grid_->DesbloquearActualizacion();
}

// Any result other than kAccepted, including 0 from Escape, counts as cancelled.
int TFormSelRen::Run() { return exec() == kAccepted ? kAccepted : kCancelled; }

int TFormSelRen::RowCount() const { return grid_->ObtenerNumItems(); }

int TFormSelRen::SelectedCount() const { return grid_->ObtenerNumItemsSeleccionados(); }

SRenombrado* TFormSelRen::Row(int index, bool& selected) const {
  selected = false;
  // An invalid index returns null with selected left false.
  if (!grid_->EsIndiceValido(index)) return nullptr;
  TRSGridItem* row = grid_->ObtenerItem(index);
  selected = row->Seleccionado();
  return static_cast<SRenombrado*>(row->Datos());
}
