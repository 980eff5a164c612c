/*
 * Builds the layout the exclusion list pages share. The base page's title, text, Aceptar and
 * Cancelar buttons and side panel are placed first. The grid and its three side buttons then go
 * below whatever the base put in the right-hand column. GridTexts and RemoveRows work on that
 * grid's rows.
 */
#include "settings/ExclusionPages.h"

#include "grid/RSColumns.h"
#include "grid/RSGrid.h"
#include "grid/RSGridItem.h"

#include <QPushButton>

namespace {

constexpr int kSideButtonWidth = 110, kSideButtonHeight = 23, kSideButtonGap = 7;

}  // namespace

TExclusionListPage::TExclusionListPage(PageServices& services, const QString& text, const char* gridName,
                                       const char* acceptName, const char* cancelName, QWidget* parent)
    : TSettingsPage(services, parent) {
  Title("LabelTitulo", Translate("Exclusiones"), 10);
  Text("LabelTexto", text, 40, 16);
  AcceptCancel(acceptName, cancelName);
  SetUpSidePanel();
  FitTexts();
  // The buttons are looked up by the names AcceptCancel was given. The grid's height below depends
  // on accept_.
  accept_ = findChild<QPushButton*>(QLatin1String(acceptName));
  cancel_ = findChild<QPushButton*>(QLatin1String(cancelName));

  int top = 0;
  // top ends 8 pixels below the lowest direct child in the right-hand column, not counting Aceptar
  // and Cancelar. A label ending at 75 puts the grid at 83.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->x() >= kRightX && child != accept_ && child != cancel_)
      top = std::max(top, child->geometry().bottom() + 8);
  // The side buttons align with the column's right edge. The grid fills the space up to 10 pixels
  // before them and ends 10 pixels above Aceptar.
  const int buttonsX = kRightX + kRightWidth - kSideButtonWidth;
  grid_ = new TRSGrid(this);
  grid_->setObjectName(QLatin1String(gridName));
  grid_->setGeometry(kRightX, top, buttonsX - 10 - kRightX, accept_->y() - 10 - top);
  grid_->SetMultiseleccion(true);
  TRSColumn* column = grid_->Columns()->Add();
  column->SetText(Translate("Elementos a excluir"));
  column->SetWidth(250);
  column->SetClickPermitido(false);
  int y = top;
  // Each button goes 30 pixels (23 + 7) below the previous one, so the three sit at top, top + 30
  // and top + 60.
  const auto sideButton = [&](const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(buttonsX, y, kSideButtonWidth, kSideButtonHeight);
    y += kSideButtonHeight + kSideButtonGap;
    return button;
  };
  add_ = sideButton("ButtonAnadir", Translate("Añadir..."));
  remove_ = sideButton("ButtonEliminar", Translate("Eliminar"));
  removeAll_ = sideButton("ButtonEliminarTodos", Translate("Eliminar todos"));
}

std::vector<QString> TExclusionListPage::GridTexts() const {
  std::vector<QString> texts;
  texts.reserve(static_cast<std::size_t>(grid_->ObtenerNumItems()));
  for (int i = 0; i < grid_->ObtenerNumItems(); ++i) texts.push_back(grid_->ObtenerItem(i)->ObtenerTexto(0));
  return texts;
}

void TExclusionListPage::RemoveRows(bool all) {
  // Updates stay blocked during the deletions, so the grid redraws once at the end.
  grid_->BloquearActualizacion();
  // Going from the last row to the first keeps the indices still to visit valid after each
  // deletion.
  for (int i = grid_->ObtenerNumItems() - 1; i >= 0; --i)
    if (all || grid_->ObtenerItem(i)->Seleccionado()) grid_->BorrarItem(i);
  grid_->DesbloquearActualizacion();
}
