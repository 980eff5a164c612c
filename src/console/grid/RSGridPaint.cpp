// TRSGrid: painting and the geometry of headers and rows.
#include "grid/RSGrid.h"

#include "services/Assertion.h"

#include <qdrawutil.h>
#include <QComboBox>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QSvgRenderer>

#include <algorithm>

namespace {
// Pixel size of the sort arrow; the SVG is rendered into an image of exactly this size.
constexpr int kAnchoImagenOrden = 9;
constexpr int kAltoImagenOrden = 6;
// Combo cell picture: left part, stretched middle part and right part (with the arrow).
constexpr int kComboIzquierda = 3;
// The middle slice of the source picture is stretched across the cell.
constexpr int kComboCentroAncho = 5;
// The right slice, which holds the arrow, is drawn at the cell's right edge.
constexpr int kComboDerecha = 30;
}  // namespace

// Paints in layers: background, then headers, then rows or the empty-list message, then the
// inverted drag guide on top.
void TRSGrid::paintEvent(QPaintEvent*) {
  QPainter canvas(viewport());
  canvas.setFont(font());
  const QRect cliente = viewport()->rect();

  QWidget* padre = parentWidget();
  if (transparente_ && padre) {
    // The parent's own background (not its children) where the grid lies.
    const QPoint origen = viewport()->mapTo(padre, QPoint(0, 0));
    // The parent's colour is filled first, so any part of the grid outside the parent keeps a
    // background; only the overlap is rendered.
    const QRect fuente = QRect(origen, cliente.size()) & padre->rect();
    canvas.fillRect(cliente, padre->palette().color(padre->backgroundRole()));
    if (!fuente.isEmpty())
      padre->render(&canvas, fuente.topLeft() - origen, QRegion(fuente), QWidget::DrawWindowBackground);
    canvas.setFont(font());
  } else {
    canvas.fillRect(cliente, Color());
  }

  PintarCabeceras(canvas);
  if (!items_.empty())
    PintarItems(canvas);
  else
    PintarMensajeListaVacia(canvas);

  if (arrastrando_) {
    // Inverting the pixels, like a white pen in XOR mode: drawn twice it would vanish.
    canvas.setCompositionMode(QPainter::RasterOp_NotDestination);
    canvas.setPen(Qt::white);
    // Spans the whole viewport height at xArrastre_, the strip DibujarLineaArrastre invalidates.
    canvas.drawLine(xArrastre_, 0, xArrastre_, cliente.height() - 1);
  }
}

// ---- Headers ----

void TRSGrid::PintarCabeceras(QPainter& canvas) {
  const int anchoCliente = viewport()->width();
  // Filled first so the strip right of the last column is not blank.
  canvas.fillRect(QRect(0, 0, anchoCliente, altoCabeceras_), palette().color(QPalette::Button));
  // x starts at the scroll offset; columns entirely left of the viewport are skipped but still
  // advance x, and the loop stops once x passes the width.
  int x = -desplazamientoH_;
  for (int i = 0; i < columns_.Count() && x < anchoCliente; ++i) {
    TRSColumn* column = columns_.GetItem(i);
    const QRect rect(x, 0, column->Width(), altoCabeceras_);
    if (rect.right() >= 0) PintarUnaCabecera(canvas, rect, column, i == columnaPulsada_);
    x += column->Width();
  }
}

void TRSGrid::PintarUnaCabecera(QPainter& canvas, const QRect& rect, TRSColumn* column, bool pulsada) {
  PintarMarcoCabecera(canvas, rect, pulsada);
  QRect contenido = rect.adjusted(2, 2, -2, -2);
  // Pressed headers shift their content one pixel down and right for a sunken look.
  if (pulsada) contenido.translate(1, 1);
  canvas.save();
  // OnPintarCabecera may draw the whole content and return true; save and restore keep its painter
  // changes from leaking. The frame is drawn in either case.
  const bool pintada = OnPintarCabecera && OnPintarCabecera(canvas, rect, pulsada, column);
  canvas.restore();
  if (!pintada) PintarContenidoCabecera(canvas, contenido, column, pulsada);
}

void TRSGrid::PintarMarcoCabecera(QPainter& canvas, const QRect& rect, bool pulsada) {
  qDrawShadePanel(&canvas, rect, palette(), pulsada, 1, nullptr);
}

void TRSGrid::PintarContenidoCabecera(QPainter& canvas, const QRect& rect, TRSColumn* column, bool) {
  // Narrower than 4 pixels, nothing is drawn.
  if (rect.width() < 4 || !column) return;
  const QFontMetrics metrics(canvas.font());
  const QRect rectTexto = rect.adjusted(2, 0, -2, 0);
  canvas.setPen(ColorTextoGrid());
  canvas.drawText(rectTexto, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                  metrics.elidedText(column->Text(), Qt::ElideRight, rectTexto.width()));

  // Only the sort column gets the arrow, placed 12 pixels after the full text width. With text 50
  // wide and the 9-pixel arrow it needs at least 73 pixels and is drawn at left + 62.
  if (column->Index() != columnaOrden_) return;
  const QPixmap& imagen = ImagenOrden(ordenAscendente_);
  const int anchoTexto = metrics.horizontalAdvance(column->Text());
  if (rect.width() < imagen.width() + anchoTexto + 14) return;
  canvas.drawPixmap(rect.left() + anchoTexto + 12, rect.top() + (rect.height() - imagen.height()) / 2, imagen);
}

// Each direction's pixmap is rendered once from its SVG resource and cached in a member.
const QPixmap& TRSGrid::ImagenOrden(bool ascendente) {
  QPixmap& imagen = ascendente ? imagenAscendente_ : imagenDescendente_;
  if (imagen.isNull()) {
    QImage lienzo(kAnchoImagenOrden, kAltoImagenOrden, QImage::Format_ARGB32_Premultiplied);
    lienzo.fill(Qt::transparent);
    QSvgRenderer renderer(ascendente ? QStringLiteral(":/grid/BMP_ORDENACION_ASCENDENTE.svg")
                                     : QStringLiteral(":/grid/BMP_ORDENACION_DESCENDENTE.svg"));
    QPainter painter(&lienzo);
    renderer.render(&painter);
    painter.end();
    imagen = QPixmap::fromImage(lienzo);
  }
  return imagen;
}

void TRSGrid::ActualizarCabecera() { viewport()->update(QRect(0, 0, viewport()->width(), altoCabeceras_)); }

// ---- Items ----

void TRSGrid::PintarItems(QPainter& canvas) {
  const int primero = ObtenerIndicePrimerVisible();
  // -1 means no rows or no room for rows.
  if (primero < 0) return;
  const int ultimo = ObtenerIndiceUltimoVisible();
  for (int i = primero; i <= ultimo; ++i) PintarUnItem(canvas, i, false);
}

// The row spans all columns starting at the scroll offset. Its top comes from its distance to
// primerVisible_: row 10 with first visible 8 is at altoCabeceras_ + 2 * kAltoItem.
QRect TRSGrid::CalcularRectDeItem(int indice) const {
  return QRect(-desplazamientoH_, altoCabeceras_ + (indice - primerVisible_) * kAltoItem, columns_.AnchoTotal(),
               kAltoItem);
}

// Selected rows are filled in the focus or non-focus selection colour. Unselected rows are filled
// only when borrar is set, since paintEvent has already filled the background.
void TRSGrid::PintarUnItem(QPainter& canvas, int indice, bool borrar) {
  if (!EsItemVisible(indice)) return;
  TRSGridItem* item = items_[static_cast<std::size_t>(indice)];
  const QRect fila = CalcularRectDeItem(indice);
  const bool conFoco = hasFocus();
  QColor fondo = Color();
  QColor texto = ColorTextoGrid();
  if (item->selected_) {
    fondo = conFoco ? colorFondoSel_ : colorFondoSelSinFoco_;
    texto = conFoco ? colorTextoSel_ : colorTextoSelSinFoco_;
    canvas.fillRect(fila, fondo);
  } else if (borrar) {
    canvas.fillRect(fila, fondo);
  }

  const QFont fuenteFila = canvas.font();
  const int anchoCliente = viewport()->width();
  for (int c = 0; c < columns_.Count(); ++c) {
    TRSColumn* column = columns_.GetItem(c);
    const QRect celda(column->Left() - desplazamientoH_, fila.top(), column->Width(), kAltoItem);
    if (celda.left() >= anchoCliente) break;
    if (celda.right() < 0) continue;
    // A column may use its own font; the row font is put back after the loop.
    canvas.setFont(column->UsarFontPropio() ? column->Font() : fuenteFila);
    canvas.setPen(texto);

    const bool conCombo = column->ComboBox() != nullptr;
    if (conCombo) {
      // The combo picture is drawn in three slices: the left one as is, the middle one stretched,
      // and the arrow slice at the right edge.
      const QImage& imagen = column->ImagenCombo();
      const int alto = imagen.height();
      canvas.drawImage(QRect(celda.left(), celda.top(), kComboIzquierda, celda.height()), imagen,
                       QRect(0, 0, kComboIzquierda, alto));
      canvas.drawImage(
          QRect(celda.left() + kComboIzquierda, celda.top(), std::max(0, celda.width() - 33), celda.height()), imagen,
          QRect(kComboIzquierda, 0, kComboCentroAncho, alto));
      canvas.drawImage(QRect(celda.right() + 1 - 31, celda.top(), 31, celda.height()), imagen,
                       QRect(imagen.width() - kComboDerecha, 0, kComboDerecha, alto));
      // In selected rows the picture's inside, up to 15 pixels from the right edge, is refilled
      // with the selection colour so the text stays readable.
      if (item->selected_)
        canvas.fillRect(QRect(QPoint(celda.left() + 2, celda.top() + 2),
                              QPoint(celda.right() + 1 - 15 - 1, celda.bottom() + 1 - 2 - 1)),
                        fondo);
    }

    // OnPintarSubitem can take over a cell by returning true, which skips the default text; the
    // combo picture is already drawn.
    if (OnPintarSubitem) {
      canvas.save();
      const bool pintado = OnPintarSubitem(item, c, canvas, celda);
      canvas.restore();
      if (pintado) continue;
    }
    // Text is inset 4 pixels each side, 14 on the right in combo cells to clear the arrow.
    PintarTexto(canvas, celda.adjusted(4, 0, conCombo ? -14 : -4, 0), item->ObtenerTexto(c));
  }
  canvas.setFont(fuenteFila);

  // The focus rectangle goes round the focused row only while the grid has focus.
  if (conFoco && item == itemConFoco_) {
    QStyleOptionFocusRect opcion;
    opcion.initFrom(this);
    opcion.rect = fila;
    opcion.backgroundColor = fondo;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opcion, &canvas, this);
  }
}

// Schedules a repaint of one row. An item outside the grid is reported and ignored, and nothing
// happens while an update is pending or the row is off screen.
void TRSGrid::PintarUnItem(TRSGridItem* item) {
  if (!ORVAN_ASSERT(EsItemValido(item), "RSGrid", "EsItemValido(GridItem)")) return;
  if (ActualizacionPendiente()) return;
  const int indice = ObtenerIndiceItem(item);
  if (EsItemVisible(indice)) viewport()->update(CalcularRectDeItem(indice));
}

void TRSGrid::PintarTexto(QPainter& canvas, const QRect& rect, const QString& texto) {
  // No width or empty text draws nothing; longer text is elided with an ellipsis.
  if (rect.width() <= 0 || texto.isEmpty()) return;
  const QFontMetrics metrics(canvas.font());
  canvas.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                  metrics.elidedText(texto, Qt::ElideRight, rect.width()));
}

void TRSGrid::PintarMensajeListaVacia(QPainter& canvas) {
  if (mensajeListaVacia_.isEmpty()) return;
  // Shown below the headers, inset 5 pixels, centred and word-wrapped.
  const QRect rect = viewport()->rect().translated(0, altoCabeceras_).adjusted(5, 5, -5, -5);
  canvas.setPen(ColorTextoGrid());
  canvas.drawText(rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, mensajeListaVacia_);
}

// ---- Geometry ----

int TRSGrid::ObtenerAlturaClienteSinCabeceras() const { return std::max(0, viewport()->height() - altoCabeceras_); }

int TRSGrid::ObtenerCapacidadEnItems() const {
  // Rounds up to count a partly shown row: with 16-pixel rows, a 50-pixel area gives 4 here and 3
  // in ObtenerCapacidadEnItemsCompletos.
  return (ObtenerAlturaClienteSinCabeceras() + kAltoItem - 1) / kAltoItem;
}

int TRSGrid::ObtenerCapacidadEnItemsCompletos() const { return ObtenerAlturaClienteSinCabeceras() / kAltoItem; }

int TRSGrid::ObtenerIndicePrimerVisible() const {
  // Every other visibility helper builds on this -1.
  if (items_.empty() || ObtenerCapacidadEnItems() == 0) return -1;
  return primerVisible_;
}

int TRSGrid::ObtenerIndiceUltimoVisible() const {
  const int primero = ObtenerIndicePrimerVisible();
  if (primero < 0) return -1;
  // Clamped to the last row when the list is shorter than the view.
  return std::min(primero + ObtenerCapacidadEnItems() - 1, ObtenerNumItems() - 1);
}

int TRSGrid::ObtenerIndiceUltimoVisibleEntero() const {
  const int primero = ObtenerIndicePrimerVisible();
  if (primero < 0) return -1;
  // Same as above but counting fully shown rows only.
  return std::min(primero + ObtenerCapacidadEnItemsCompletos() - 1, ObtenerNumItems() - 1);
}

bool TRSGrid::EsItemVisible(int indice) const {
  const int primero = ObtenerIndicePrimerVisible();
  return primero >= 0 && indice >= primero && indice <= ObtenerIndiceUltimoVisible();
}

bool TRSGrid::EsItemVisibleEntero(int indice) const {
  const int primero = ObtenerIndicePrimerVisible();
  return primero >= 0 && indice >= primero && indice <= ObtenerIndiceUltimoVisibleEntero();
}

int TRSGrid::ObtenerIndiceItemEnPosicion(int x, int y) const {
  // Gives -1 in the header strip, with no rows, left or right of the columns, or below the last
  // row.
  if (items_.empty() || y < altoCabeceras_) return -1;
  const int xContenido = x + desplazamientoH_;
  if (xContenido < 0 || xContenido >= columns_.AnchoTotal()) return -1;
  const int indice = (y - altoCabeceras_) / kAltoItem + primerVisible_;
  return EsIndiceValido(indice) ? indice : -1;
}

TRSGridItem* TRSGrid::ObtenerItemEnPosicion(int x, int y) const {
  const int indice = ObtenerIndiceItemEnPosicion(x, y);
  return indice < 0 ? nullptr : items_[static_cast<std::size_t>(indice)];
}

bool TRSGrid::EsPuntoVisible(int x, int y) const { return viewport()->rect().contains(x, y); }

// Each column's border zone, kZonaBorde either side of its right edge, is tested before its body.
// Columns are visited in order, so the first pixels of column i+1 hit the border of column i when
// it is resizable. A column that is not resizable has no border zone.
void TRSGrid::TestPulsacionCabecera(TPulsacionCabecera& resultado, int x, int y) const {
  resultado = TPulsacionCabecera{};
  if (y < 0 || y >= altoCabeceras_) return;
  const int xContenido = x + desplazamientoH_;
  for (int i = 0; i < columns_.Count(); ++i) {
    const TRSColumn* column = columns_.GetItem(i);
    if (column->Redimensionable() && xContenido >= column->Right() - kZonaBorde &&
        xContenido < column->Right() + kZonaBorde) {
      resultado = {i, true};
      return;
    }
    if (xContenido >= column->Left() && xContenido < column->Right()) {
      resultado = {i, false};
      return;
    }
  }
}

int TRSGrid::IndiceColumnaEnX(int x) const {
  const int xContenido = x + desplazamientoH_;
  for (int i = 0; i < columns_.Count(); ++i) {
    const TRSColumn* column = columns_.GetItem(i);
    if (xContenido >= column->Left() && xContenido < column->Right()) return i;
  }
  return -1;
}

// Widest cell text of the column in the grid's font, plus 10 pixels; header text is not measured
// and an empty list gives 10. An index past the last column is reported and gives 0.
int TRSGrid::GetAnchuraMaxima(int indiceColumna) {
  if (!ORVAN_ASSERT(indiceColumna < columns_.Count(), "RSGrid", "IndiceColumna < Columns->Count")) return 0;
  const QFontMetrics metrics(font());
  int maxima = 0;
  for (const TRSGridItem* item : items_)
    maxima = std::max(maxima, metrics.horizontalAdvance(item->ObtenerTexto(indiceColumna)));
  return maxima + 10;
}
