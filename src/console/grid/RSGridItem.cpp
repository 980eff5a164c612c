/*
 * Implements the row items of a grid. The text and data setters skip a call that changes nothing
 * and otherwise tell the owning grid through ItemCambiado. The destructor tells it through
 * ItemDestruido.
 */
#include "grid/RSGridItem.h"

#include "grid/RSGrid.h"

TRSGridItem::~TRSGridItem() { grid_->ItemDestruido(this); }

void TRSGridItem::AsignarTextos(const QStringList& texts) {
  if (&texts == &texts_) return;
  texts_ = texts;
  grid_->ItemCambiado(this);
}

QString TRSGridItem::ObtenerTexto(int column) const {
  if (column < 0 || column >= texts_.size()) return {};
  return texts_[column];
}

void TRSGridItem::AsignarTexto(int column, const QString& text) {
  // An out-of-range column is ignored: the text list never grows and the grid is not notified.
  if (column < 0 || column >= texts_.size()) return;
  texts_[column] = text;
  grid_->ItemCambiado(this);
}

void TRSGridItem::AsignarDatos(void* data) {
  if (data == data_) return;
  data_ = data;
  grid_->ItemCambiado(this);
}

int TRSGridItem::ObtenerIndice() const { return grid_->ObtenerIndiceItem(this); }
