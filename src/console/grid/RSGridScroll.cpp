// TRSGrid: the scroll model (first visible row, horizontal offset) and column fitting.
#include "grid/RSGrid.h"

#include "services/Assertion.h"

#include <QComboBox>
#include <QScrollBar>

#include <algorithm>

void TRSGrid::AjustarBarrasScroll() {
  // No layout while updates are held, during destruction or before the window exists.
  if (ActualizacionPendiente() || destruyendo_ || !VentanaExiste()) return;
  // Re-entry while the bars are being set only asks the running loop for another pass.
  if (ajustandoBarras_) {
    // Showing or hiding a bar resized the client area while the bars were being set.
    reajustarBarras_ = true;
    return;
  }
  ajustandoBarras_ = true;
  // At most three passes: each time a bar appears or disappears the client size changes and both
  // bars are set again, and the third pass ends the loop even if the size still moves.
  for (int pasada = 0; pasada < 3; ++pasada) {
    reajustarBarras_ = false;
    AjustarScrollHorizontal();
    AjustarScrollVertical();
    if (!reajustarBarras_) break;
  }
  ajustandoBarras_ = false;
}

void TRSGrid::AjustarScrollHorizontal() {
  const int anchoCliente = viewport()->width();
  const int total = columns_.AnchoTotal();
  const int maximo = std::max(0, total - anchoCliente);
  // Limits the offset to the content past the client width: total 500 and client 300 give 0 to
  // 200, and content narrower than the client gives 0.
  desplazamientoH_ = std::clamp(desplazamientoH_, 0, maximo);
  const bool anidado = ajustandoBarras_;
  // Setting the bar makes it emit its value; with the flag set, OnValorScrollHorizontal ignores it
  // instead of scrolling again.
  ajustandoBarras_ = true;
  flatSBFns_->FlatSB_SetScrollInfo(TBarra::Horizontal, {0, std::max(0, total - 1), anchoCliente, desplazamientoH_});
  ajustandoBarras_ = anidado;
}

void TRSGrid::AjustarScrollVertical() {
  const int completos = ObtenerCapacidadEnItemsCompletos();
  const int numItems = ObtenerNumItems();
  // The last start that still fills the client with whole rows: 10 items and 4 whole rows give 6;
  // with no whole row it is 9; with no items it is 0.
  const int maximo = std::max(0, std::min(numItems - completos, numItems - 1));
  primerVisible_ = std::clamp(primerVisible_, 0, maximo);
  const bool anidado = ajustandoBarras_;
  ajustandoBarras_ = true;
  flatSBFns_->FlatSB_SetScrollInfo(TBarra::Vertical, {0, std::max(0, numItems - 1), completos, primerVisible_});
  ajustandoBarras_ = anidado;
}

void TRSGrid::AsignarPosicionScrollHorizontal(int x) {
  const int maximo = std::max(0, columns_.AnchoTotal() - viewport()->width());
  x = std::clamp(x, 0, maximo);
  // An unchanged position does not stop the hint or repaint.
  if (x == desplazamientoH_) return;
  desplazamientoH_ = x;
  const bool anidado = ajustandoBarras_;
  ajustandoBarras_ = true;
  flatSBFns_->FlatSB_SetScrollPos(TBarra::Horizontal, x);
  ajustandoBarras_ = anidado;
  PararHint();
  Invalidar();
}

void TRSGrid::AsignarPosicionScrollVertical(int indice) {
  const int numItems = ObtenerNumItems();
  const int maximo = std::max(0, std::min(numItems - ObtenerCapacidadEnItemsCompletos(), numItems - 1));
  indice = std::clamp(indice, 0, maximo);
  if (indice == primerVisible_) return;
  primerVisible_ = indice;
  const bool anidado = ajustandoBarras_;
  ajustandoBarras_ = true;
  flatSBFns_->FlatSB_SetScrollPos(TBarra::Vertical, indice);
  ajustandoBarras_ = anidado;
  PararHint();
  Invalidar();
}

// Line steps move 8 pixels, and so do page steps; dragging the thumb goes where it is.
void TRSGrid::OnAccionScrollHorizontal(int accion) {
  // In the action signal the slider position already moved while value() is still the old one, so
  // these steps count from the old value and replace what the action would have done.
  QScrollBar* barra = horizontalScrollBar();
  const int actual = barra->value();
  switch (accion) {
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderPageStepAdd: barra->setSliderPosition(actual + kPasoHorizontal); break;
    case QAbstractSlider::SliderSingleStepSub:
    case QAbstractSlider::SliderPageStepSub: barra->setSliderPosition(actual - kPasoHorizontal); break;
    case QAbstractSlider::SliderMove: break;
    // Any other action, such as jumping to an end, is cancelled by putting the slider back on the
    // current value.
    default: barra->setSliderPosition(actual); break;
  }
}

void TRSGrid::OnValorScrollHorizontal(int valor) {
  if (!ajustandoBarras_) AsignarPosicionScrollHorizontal(valor);
}

void TRSGrid::OnValorScrollVertical(int valor) {
  if (!ajustandoBarras_) AsignarPosicionScrollVertical(valor);
}

void TRSGrid::scrollContentsBy(int, int) {
  // Positions are taken from the bars' values; the whole client area is repainted.
}

void TRSGrid::QueSeVea(TRSGridItem* item) {
  if (!ORVAN_ASSERT(EsItemValido(item), "RSGrid", "EsItemValido(GridItem)")) return;
  QueSeVeaIndice(ObtenerIndiceItem(item));
}

void TRSGrid::QueSeVeaIndice(int indice) {
  if (indice < 0 || !VentanaExiste()) return;
  // Above the view the item becomes the first row; below the last whole row it becomes the last
  // one; otherwise nothing moves. With no whole row, the item itself becomes the first row.
  if (indice < primerVisible_) {
    primerVisible_ = indice;
  } else {
    const int ultimoEntero = primerVisible_ + ObtenerCapacidadEnItemsCompletos() - 1;
    if (indice > ultimoEntero)
      primerVisible_ = indice - std::max(1, ObtenerCapacidadEnItemsCompletos()) + 1;
    else
      return;
  }
  AjustarScrollVertical();
  Invalidar();
}

// Scales the columns with the client width and keeps them filling it.
void TRSGrid::AjustarAnchoColumnas() {
  const int anchoCliente = viewport()->width();
  // The flag keeps column resizes made here from starting another fitting.
  if (ajustandoColumnas_ || !VentanaExiste() || columns_.Count() == 0 || anchoCliente <= 0) return;
  ajustandoColumnas_ = true;
  BloquearActualizacion();

  bool llenaba = false;
  // The first call only records the width to scale from.
  if (anchoClienteAnterior_ < 0) {
    anchoClienteAnterior_ = anchoCliente;
  } else {
    // Measured before scaling: columns that exactly filled the old width keep filling the new one.
    llenaba = columns_.AnchoTotal() == anchoClienteAnterior_;
    if (anchoCliente != anchoClienteAnterior_) {
      for (int i = 0; i < columns_.Count(); ++i) {
        TRSColumn* column = columns_.GetItem(i);
        const long long escalado = static_cast<long long>(column->Width()) * anchoCliente;
        // Rounded half up.
        column->SetWidth(static_cast<int>((2 * escalado + anchoClienteAnterior_) / (2LL * anchoClienteAnterior_)));
      }
      anchoClienteAnterior_ = anchoCliente;
    }
  }
  if (llenaba || columns_.AnchoTotal() < anchoCliente) {
    TRSColumn* ultima = columns_.GetItem(columns_.Count() - 1);
    // The last column absorbs the difference so the total becomes one pixel less than the client
    // width; it shrinks when the columns filled and the scaled total is wider.
    ultima->SetWidth(ultima->Width() + (anchoCliente - 1 - columns_.AnchoTotal()));
  }

  ajustandoColumnas_ = false;
  DesbloquearActualizacion();
}

void TRSGrid::UpdateColumns() {
  // Skipped while fitting is running, since the fitting can resize columns and lead back here.
  if (!ajustandoColumnas_) AjustarAnchoColumnas();
  // Each combo box is as wide as its column.
  for (int i = 0; i < columns_.Count(); ++i) {
    const TRSColumn* column = columns_.GetItem(i);
    if (QComboBox* combo = column->ComboBox()) {
      combo->resize(column->Width() - 1, combo->height());
      // Only the combo box of columnaCombo_ is moved, to its column's left edge shifted by the
      // horizontal scroll; the others keep their position.
      if (i == columnaCombo_) combo->move(column->Left() - desplazamientoH_, combo->y());
    }
  }
  Actualizar();
}
