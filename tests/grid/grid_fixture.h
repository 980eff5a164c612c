// A grid shown in a window on the offscreen platform, with helpers to fill and drive it.
#pragma once

#include "grid/RSGrid.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

// Tests call Mostrar instead of relying on a constructor, so each test chooses its size and
// columns. grid_ is a Qt child of ventana_ and is destroyed with it.
class GridFixture : public ::testing::Test {
 protected:
  // A client area of the given size (the grid has a 1-pixel frame), with its columns set up
  // before it is shown, as a page declares them.
  void Mostrar(int anchoCliente, int altoCliente, const std::vector<int>& anchos = {}) {
    ventana_ = std::make_unique<QWidget>();
    ventana_->resize(anchoCliente + 200, altoCliente + 200);
    grid_ = new TRSGrid(ventana_.get());
    // Adds 2 for the 1-pixel frame on each side, so the client area has exactly the requested
    // size.
    grid_->setGeometry(10, 10, anchoCliente + 2, altoCliente + 2);
    AnadirColumnas(anchos);
    ventana_->show();
    // A failed ASSERT here returns only from Mostrar, and the calling test keeps running.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana_.get()));
  }
  void AnadirColumnas(const std::vector<int>& anchos) {
    // Captions continue numbering from the existing columns, so a second call after two columns
    // starts at "Columna 2".
    int n = grid_->Columns()->Count();
    for (int ancho : anchos) {
      TRSColumn* column = grid_->Columns()->Add();
      column->SetText(QStringLiteral("Columna %1").arg(n++));
      column->SetWidth(ancho);
    }
  }

  TRSGridItem* AnadirItem(const QStringList& textos, void* datos = nullptr) {
    TRSGridItem* item = grid_->AnadirItem();
    item->AsignarTextos(textos);
    item->AsignarDatos(datos);
    return item;
  }

  void AnadirItems(int cuantos) {
    // Updates are locked around the batch. The texts are zero-padded ("item 0007"), so text order
    // matches number order.
    grid_->BloquearActualizacion();
    for (int i = 0; i < cuantos; ++i)
      AnadirItem({QStringLiteral("item %1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("b")});
    grid_->DesbloquearActualizacion();
  }

  // Centre of a visible row, within a column.
  QPoint PuntoDeItem(int indice, int columna = 0) const {
    // x is 10 pixels inside the column after subtracting the horizontal scroll. y is the header
    // height plus the rows below the first visible one, plus half a row; with first visible 2 and
    // index 5 that is AltoCabeceras() + 3*kAltoItem + kAltoItem/2. Only visible rows give a point
    // inside the viewport.
    const TRSColumn* column = grid_->Columns()->GetItem(columna);
    return {column->Left() - grid_->ObtenerDesplazamientoHorizontal() + 10,
            grid_->AltoCabeceras() + (indice - grid_->ObtenerIndicePrimerVisible()) * TRSGrid::kAltoItem +
                TRSGrid::kAltoItem / 2};
  }

  void Click(QPoint punto, Qt::KeyboardModifiers modificadores = Qt::NoModifier,
             Qt::MouseButton boton = Qt::LeftButton) {
    // Mouse events go to the viewport, so points are in viewport coordinates.
    QTest::mouseClick(grid_->viewport(), boton, modificadores, punto);
  }
  void ClickItem(int indice, Qt::KeyboardModifiers modificadores = Qt::NoModifier) {
    Click(PuntoDeItem(indice), modificadores);
  }

  void EnviarRaton(QEvent::Type tipo, QPoint punto, Qt::MouseButtons botones, Qt::MouseButton boton = Qt::NoButton) {
    // The button state is set explicitly, so a move event can report a held button, as a drag
    // does.
    QMouseEvent evento(tipo, punto, grid_->viewport()->mapToGlobal(punto), boton, botones, Qt::NoModifier);
    QApplication::sendEvent(grid_->viewport(), &evento);
  }

  // Indices come back in ascending order.
  std::vector<int> Seleccionados() const {
    std::vector<int> indices;
    for (int i = 0; i < grid_->ObtenerNumItems(); ++i)
      if (grid_->ObtenerItem(i)->Seleccionado()) indices.push_back(i);
    return indices;
  }

  std::unique_ptr<QWidget> ventana_;
  TRSGrid* grid_ = nullptr;
};
