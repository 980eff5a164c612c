// TRSGrid: pointer and keyboard input, header clicks and edge drags, the combo editor and the
// item hint.
#include "grid/RSGrid.h"

#include "controls/ProductCursors.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

namespace {
// Name of the dynamic property on a combo that holds the row index being edited; AbrirCombo writes
// it and ComboListaCerrada reads it back.
constexpr const char* kPropiedadTag = "Tag";
}

// Maps each Qt modifier and button to one TShiftState bit, so Ctrl with the left button gives
// ssCtrl | ssLeft; ItemPulsado receives this set.
TShiftState TRSGrid::EstadoShift(Qt::KeyboardModifiers modificadores, Qt::MouseButtons botones) const {
  TShiftState estado = 0;
  if (modificadores & Qt::ShiftModifier) estado |= ssShift;
  if (modificadores & Qt::ControlModifier) estado |= ssCtrl;
  if (modificadores & Qt::AltModifier) estado |= ssAlt;
  if (botones & Qt::LeftButton) estado |= ssLeft;
  if (botones & Qt::RightButton) estado |= ssRight;
  if (botones & Qt::MiddleButton) estado |= ssMiddle;
  return estado;
}

// ---- Window events ----

void TRSGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // Column widths are refit to the new size before the repaint, so Actualizar draws the adjusted
  // layout.
  AjustarAnchoColumnas();
  Actualizar();
}

void TRSGrid::moveEvent(QMoveEvent* event) {
  QAbstractScrollArea::moveEvent(event);
  // The transparent background is copied from the parent at the grid's position, so a move changes
  // what must be drawn.
  viewport()->update();
}

void TRSGrid::focusInEvent(QFocusEvent* event) {
  // Selected rows use focus or non-focus colours and the focus rectangle is drawn only while
  // focused, so both focus changes repaint.
  QAbstractScrollArea::focusInEvent(event);
  Actualizar();
}

void TRSGrid::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  Actualizar();
}

bool TRSGrid::viewportEvent(QEvent* event) {
  // Leaving the viewport stops the hint timer and hides the hint, so none pops up after the
  // pointer is gone.
  if (event->type() == QEvent::Leave) PararHint();
  return QAbstractScrollArea::viewportEvent(event);
}

// ---- Pointer ----

void TRSGrid::mousePressEvent(QMouseEvent* event) { PulsacionRaton(event, false); }

void TRSGrid::mouseDoubleClickEvent(QMouseEvent* event) { PulsacionRaton(event, true); }

// Shared by single and double presses. A left press in the header strip resizes, auto-fits, or
// sorts and notifies. A press on a row selects it through ItemPulsado and, for the left button
// over a combo column, opens the combo.
void TRSGrid::PulsacionRaton(QMouseEvent* event, bool dobleClick) {
  setFocus(Qt::MouseFocusReason);
  const QPoint pos = event->position().toPoint();
  // The button that caused the event is OR-ed in so it is part of the state as well as any buttons
  // still held.
  TShiftState shift = EstadoShift(event->modifiers(), event->buttons() | event->button());
  if (dobleClick) shift |= ssDouble;

  if (event->button() == Qt::LeftButton && pos.y() < altoCabeceras_) {
    TPulsacionCabecera pulsacion;
    TestPulsacionCabecera(pulsacion, pos.x(), pos.y());
    TRSColumn* column = columns_.GetItem(pulsacion.columna);
    // No column under the press: nothing happens.
    if (!column) return;
    if (pulsacion.borde) {
      if (dobleClick) {
        // Double-clicking a border fits the column to its widest cell text as measured by
        // GetAnchuraMaxima.
        column->SetWidth(GetAnchuraMaxima(pulsacion.columna));
      } else {
        // A single press on a border starts a drag: start and current x are recorded and the
        // inverted guide line drawn; the width only changes on release.
        columnaArrastre_ = pulsacion.columna;
        xInicioArrastre_ = xArrastre_ = pos.x();
        arrastrando_ = true;
        DibujarLineaArrastre();
      }
    } else if (column->ClickPermitido()) {
      columnaPulsada_ = pulsacion.columna;
      // Updates are blocked around sorting so the list repaints once. Clicking the current sort
      // column flips the direction; any other column sorts ascending.
      BloquearActualizacion();
      if (autoOrdenar_) OrdenarItems(pulsacion.columna, pulsacion.columna == columnaOrden_ ? !ordenAscendente_ : true);
      DesbloquearActualizacion();
      ActualizarCabecera();
      if (OnClickEnColumna) OnClickEnColumna(column);
    }
    return;
  }

  if (event->button() == Qt::LeftButton) {
    TRSGridItem* item = ObtenerItemEnPosicion(pos.x(), pos.y());
    if (!item) return;
    ItemPulsado(item, shift);
    // The double-click handler may have changed the list: look again.
    item = ObtenerItemEnPosicion(pos.x(), pos.y());
    // The column is found from x alone; the combo opens only if both a row and a combo column are
    // still under the pointer.
    const int columna = IndiceColumnaEnX(pos.x());
    if (item && columna >= 0 && columns_.GetItem(columna)->ComboBox()) AbrirCombo(item, columna);
  } else if (event->button() == Qt::RightButton) {
    // The right button selects the row under the pointer but never opens a combo.
    if (TRSGridItem* item = ObtenerItemEnPosicion(pos.x(), pos.y())) ItemPulsado(item, shift);
  }
}

// Invalidates the one-pixel strip at xArrastre_. While arrastrando_ is set paintEvent draws the
// guide there; called after clearing the flag it repaints the strip without it.
void TRSGrid::DibujarLineaArrastre() { viewport()->update(QRect(xArrastre_, 0, 1, viewport()->height())); }

void TRSGrid::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (arrastrando_) {
    const TRSColumn* column = columns_.GetItem(columnaArrastre_);
    // The guide cannot go left of the column's left edge plus kAnchoMinimo, in viewport
    // coordinates, so the released width never drops below the minimum: with Left 100 and
    // desplazamientoH_ 20 the limit is 80 + kAnchoMinimo. Without a column the pointer's own x is
    // the limit, i.e. none.
    const int minimo = column ? column->Left() + TRSColumn::kAnchoMinimo - desplazamientoH_ : pos.x();
    const int x = std::max(pos.x(), minimo);
    if (x != xArrastre_) {
      DibujarLineaArrastre();  // the old line
      xArrastre_ = x;
      DibujarLineaArrastre();
    }
  } else {
    TPulsacionCabecera pulsacion;
    TestPulsacionCabecera(pulsacion, pos.x(), pos.y());
    // Outside a drag the cursor shows the resize shape only over a resizable border.
    if (pulsacion.borde)
      viewport()->setCursor(ProductCursors::current().horizontalResize());
    else
      viewport()->unsetCursor();
  }

  if (showHint_) {
    posicionRaton_ = pos;
    // Every move restarts the delay, and moving to a different row first hides the current hint,
    // so a hint appears only once the pointer rests for kRetardoHintMs.
    if (ObtenerItemEnPosicion(pos.x(), pos.y()) != itemHint_) PararHint();
    temporizadorHint_->start(kRetardoHintMs);
  }
}

void TRSGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (arrastrando_) {
    arrastrando_ = false;
    DibujarLineaArrastre();
    // The width changes by the drag distance: pressed at 200 and released at 240 adds 40. A press
    // and release without movement leaves it alone.
    if (xArrastre_ != xInicioArrastre_) {
      if (TRSColumn* column = columns_.GetItem(columnaArrastre_))
        column->SetWidth(column->Width() + (xArrastre_ - xInicioArrastre_));
    }
    columnaArrastre_ = -1;
  }
  // Restores a header that PulsacionRaton drew as pressed.
  if (columnaPulsada_ >= 0) {
    columnaPulsada_ = -1;
    ActualizarCabecera();
  }
}

// ---- Keyboard ----

void TRSGrid::keyPressEvent(QKeyEvent* event) {
  const int tecla = event->key();
  // Only Up and Down are handled, and only when there are rows; everything else goes to the base
  // handler.
  if (items_.empty() || (tecla != Qt::Key_Up && tecla != Qt::Key_Down)) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  const TShiftState shift = EstadoShift(event->modifiers(), Qt::NoButton);

  // Alt+Down opens the combo of the first column that has one on the focused row, instead of
  // moving.
  if (tecla == Qt::Key_Down && (shift & ssAlt) && itemConFoco_) {
    for (int c = 0; c < columns_.Count(); ++c) {
      if (columns_.GetItem(c)->ComboBox()) {
        AbrirCombo(itemConFoco_, c);
        return;
      }
    }
  }

  TRSGridItem* destino = nullptr;
  // With no focused row either arrow goes to the first row. Past the first or last row the index
  // is invalid and nothing happens.
  if (!itemConFoco_) {
    destino = items_.front();
  } else {
    const int indice = ObtenerIndiceItem(itemConFoco_);
    const int siguiente = tecla == Qt::Key_Up ? indice - 1 : indice + 1;
    if (EsIndiceValido(siguiente)) destino = items_[static_cast<std::size_t>(siguiente)];
  }
  if (destino) ItemPulsado(destino, shift);
}

// ---- Combo editor ----

void TRSGrid::ColumnaComboAsignado(TRSColumn*, QComboBox* combo) {
  // The combo becomes a hidden child of the viewport so AbrirCombo can place it over a cell in
  // viewport coordinates.
  combo->hide();
  combo->setParent(viewport());
  connect(combo, &QComboBox::activated, this, [this, combo] {
    // The handler acts only when this combo belongs to the column being edited, so a signal from
    // any other combo is ignored.
    TRSColumn* abierta = columns_.GetItem(columnaCombo_);
    if (!abierta || abierta->ComboBox() != combo) return;
    ComboSeleccionAceptada();
    ComboListaCerrada();
  });
  // The list's popup window: closing it without accepting is a cancellation.
  combo->view()->window()->installEventFilter(this);
}

bool TRSGrid::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide && columnaCombo_ >= 0) {
    TRSColumn* abierta = columns_.GetItem(columnaCombo_);
    QComboBox* combo = abierta ? abierta->ComboBox() : nullptr;
    if (combo && watched == combo->view()->window()) {
      // An accepted choice is reported right after the list hides; decide once it had its turn.
      const int columna = columnaCombo_;
      // The zero-delay call runs after pending events; if activated has already closed the edit,
      // columnaCombo_ no longer matches and the cancellation is skipped.
      QTimer::singleShot(0, this, [this, columna] {
        if (columnaCombo_ != columna) return;
        ComboSeleccionCancelada();
        ComboListaCerrada();
      });
    }
  }
  // The event is always passed on; the filter never consumes it.
  return QAbstractScrollArea::eventFilter(watched, event);
}

void TRSGrid::AbrirCombo(TRSGridItem* item, int indiceColumna) {
  TRSColumn* column = columns_.GetItem(indiceColumna);
  QComboBox* combo = column ? column->ComboBox() : nullptr;
  if (!combo || !EsItemValido(item)) return;
  const int indice = ObtenerIndiceItem(item);
  // The entry whose text exactly matches the cell becomes current; findText gives -1 when none
  // matches, leaving no selection.
  combo->setCurrentIndex(combo->findText(item->ObtenerTexto(indiceColumna), Qt::MatchExactly));
  // The row is stored by index; ComboListaCerrada checks it with EsIndiceValido before writing, so
  // an index out of range at close is never written.
  combo->setProperty(kPropiedadTag, indice);
  // Placed over the cell: x is the column's left minus the scroll offset, y the header height plus
  // the rows below the first visible one. For row 7 with primerVisible_ 5, y is altoCabeceras_ + 2
  // * kAltoItem.
  combo->setGeometry(column->Left() - desplazamientoH_, (indice - primerVisible_) * kAltoItem + altoCabeceras_,
                     column->Width() - 1, kAltoItem);
  // Marks the open edit; the activated handler and the event filter both check it.
  columnaCombo_ = indiceColumna;
  combo->show();
  combo->setFocus(Qt::OtherFocusReason);
  combo->showPopup();
}

// Acceptance commits like a close. The activated handler then calls ComboListaCerrada again, which
// finds columnaCombo_ already -1 and only hides the combos.
void TRSGrid::ComboSeleccionAceptada() { ComboListaCerrada(); }

// Writes the combo's current text into the edited cell and raises OnSubitemComboChange.
// columnaCombo_ is cleared before the write so a second close in the same chain writes nothing.
void TRSGrid::ComboListaCerrada() {
  TRSColumn* column = columns_.GetItem(columnaCombo_);
  QComboBox* combo = column ? column->ComboBox() : nullptr;
  if (combo) {
    const int columna = columnaCombo_;
    columnaCombo_ = -1;
    const int indice = combo->property(kPropiedadTag).toInt();
    if (EsIndiceValido(indice)) {
      TRSGridItem* item = items_[static_cast<std::size_t>(indice)];
      item->AsignarTexto(columna, combo->currentText());
      if (OnSubitemComboChange) OnSubitemComboChange(item, columna);
    }
  }
  columnaCombo_ = -1;
  OcultarCombos();
}

// Hides every column combo; if one had focus it goes back to the grid so the arrow keys keep
// working.
void TRSGrid::OcultarCombos() {
  bool teniaFoco = false;
  for (int c = 0; c < columns_.Count(); ++c) {
    if (QComboBox* combo = columns_.GetItem(c)->ComboBox()) {
      teniaFoco = teniaFoco || combo->hasFocus();
      combo->hide();
    }
  }
  if (teniaFoco) setFocus(Qt::OtherFocusReason);
}

void TRSGrid::ComboSeleccionCancelada() {
  // Cancellation hides the combos without writing the cell.
  columnaCombo_ = -1;
  OcultarCombos();
}

// ---- Item hint ----

void TRSGrid::InicializarHint() {
  // Created once, lazily; later calls do nothing. The label is a tool-tip window owned by the
  // grid, and the timer triggers OnTemporizadorHint.
  if (ventanaHint_) return;
  ventanaHint_ = new QLabel(this, Qt::ToolTip);
  ventanaHint_->setObjectName(QStringLiteral("RSGridHint"));
  ventanaHint_->setTextFormat(Qt::PlainText);
  ventanaHint_->setWordWrap(true);
  ventanaHint_->setMargin(2);
  ventanaHint_->setFrameStyle(QFrame::Box | QFrame::Plain);
  ventanaHint_->setForegroundRole(QPalette::ToolTipText);
  ventanaHint_->setBackgroundRole(QPalette::ToolTipBase);
  ventanaHint_->setAutoFillBackground(true);
  temporizadorHint_ = new QTimer(this);
  temporizadorHint_->setObjectName(QStringLiteral("RSGridHintTimer"));
  connect(temporizadorHint_, &QTimer::timeout, this, &TRSGrid::OnTemporizadorHint);
}

void TRSGrid::PararHint() {
  if (temporizadorHint_) temporizadorHint_->stop();
  if (ventanaHint_) ventanaHint_->hide();
  // Cleared so the next move onto any row counts as a change of row.
  itemHint_ = nullptr;
}

// Runs after the pointer rests. Builds one "header: text" line per column marked IncluirEnHint,
// lets OnGetHintInfo edit or veto it, then sizes and shows the label below the row.
void TRSGrid::OnTemporizadorHint() {
  TRSGridItem* item = ObtenerItemEnPosicion(posicionRaton_.x(), posicionRaton_.y());
  if (!item || !showHint_) {
    PararHint();
    return;
  }
  QStringList lineas;
  int columnaHint = -1;
  for (int c = 0; c < columns_.Count(); ++c) {
    const TRSColumn* column = columns_.GetItem(c);
    if (column->IncluirEnHint()) lineas << column->Text() + QStringLiteral(": ") + item->ObtenerTexto(c);
    // Ends as the last column whose left edge is at or left of the pointer, which is the column
    // under it, or the last column beyond them.
    if (column->Left() - desplazamientoH_ <= posicionRaton_.x()) columnaHint = c;
  }
  QString texto = lineas.join(QLatin1Char('\n'));
  bool mostrar = !texto.isEmpty();
  // The callback may rewrite texto or clear mostrar; an emptied text also hides the hint.
  if (mostrar && OnGetHintInfo) OnGetHintInfo(this, item, columnaHint, texto, mostrar);
  if (!mostrar || texto.isEmpty()) {
    PararHint();
    return;
  }

  const TRSColumn* column = columns_.GetItem(columnaHint);
  // Placed 8 pixels right of that column's left edge and 24 below the row top, then mapped from
  // viewport to screen coordinates.
  const int x = (column ? column->Left() : 0) - desplazamientoH_ + 8;
  const int y = CalcularRectDeItem(ObtenerIndiceItem(item)).top() + 24;
  ventanaHint_->setFont(font());
  ventanaHint_->setText(texto);
  // Margin and frame on both sides. The text is wrapped to kAnchoMaximoHint minus them, with a
  // large height bound so wrapping can grow downward, and the label gets that size plus them and
  // one extra pixel of width.
  const int margenes = 2 * (ventanaHint_->margin() + ventanaHint_->frameWidth());
  const QRect medida = ventanaHint_->fontMetrics().boundingRect(QRect(0, 0, kAnchoMaximoHint - margenes, 100000),
                                                                Qt::TextWordWrap, texto);
  ventanaHint_->resize(medida.width() + margenes + 1, medida.height() + margenes);
  ventanaHint_->move(viewport()->mapToGlobal(QPoint(x, y)));
  ventanaHint_->show();
  // Stopped so the hint stays until the next move or PararHint; itemHint_ records its row.
  temporizadorHint_->stop();
  itemHint_ = item;
}
