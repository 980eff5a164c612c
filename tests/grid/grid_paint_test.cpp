// What the grid paints: headers, sort pictures, rows, selection colours, the empty-list text.
#include "grid_fixture.h"

#include <QPainter>

namespace {

// Counts pixels with lightness under 140, after clipping the zone to the image; because
// top-to-bottom and left-to-right are inclusive, QRect(0, 0, 400, 17) covers 400 by 17 pixels.
int PixelesOscuros(const QImage& imagen, const QRect& zona) {
  int n = 0;
  const QRect r = zona & imagen.rect();
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (QColor(imagen.pixel(x, y)).lightness() < 140) ++n;
  return n;
}

class GridPintura : public GridFixture {
 protected:
  // Viewport 400 wide, a 17-pixel header band plus exactly ten rows, and columns of 150, 100 and
  // 100.
  void SetUp() override { Mostrar(400, 17 + 10 * TRSGrid::kAltoItem, {150, 100, 100}); }
  // Only the viewport is grabbed, so every zone in these tests is in viewport coordinates, with
  // the header band at y 0 to 16.
  QImage Captura() { return grid_->viewport()->grab().toImage(); }
  // Starts one pixel below the header band and ends one pixel short of the tenth row's bottom.
  QRect ZonaItems() const { return QRect(0, 18, 400, 10 * TRSGrid::kAltoItem - 1); }
};

TEST_F(GridPintura, EmptyListShowsOnlyHeadersOrTheMessage) {
  // An empty grid leaves the row area without dark pixels, while the header band still has some.
  EXPECT_EQ(PixelesOscuros(Captura(), ZonaItems()), 0);
  EXPECT_GT(PixelesOscuros(Captura(), QRect(0, 0, 400, 17)), 0);
  grid_->AsignarMensajeListaVacia(QStringLiteral("No hay ningún evento registrado"));
  const QImage imagen = Captura();
  // The message shows within the first rows' height below the band, and nothing dark lies from 40
  // pixels down, so it is drawn at the top of the area and not centred.
  EXPECT_GT(PixelesOscuros(imagen, QRect(0, 17 + 5, 400, 20)), 0);
  EXPECT_EQ(PixelesOscuros(imagen, QRect(0, 17 + 40, 400, 100)), 0);  // top-aligned
  // One item, even with no text, replaces the message, and its blank cells keep the row area free
  // of dark pixels.
  AnadirItem({QString()});
  EXPECT_EQ(PixelesOscuros(Captura(), ZonaItems()), 0);
}

TEST_F(GridPintura, OnlyVisibleRowsArePainted) {
  AnadirItems(1000);
  std::vector<int> filas;
  // Returning false lets the grid paint the cell as usual; column 0 calls record which items reach
  // the painter and check that each gets a full row-high rect.
  grid_->OnPintarSubitem = [&](TRSGridItem* item, int columna, QPainter&, const QRect& rect) {
    if (columna == 0) {
      filas.push_back(item->ObtenerIndice());
      EXPECT_EQ(rect.height(), TRSGrid::kAltoItem);
    }
    return false;
  };
  // With ten rows visible, scrolling to 500 means only items 500 to 509 are painted.
  grid_->AsignarPosicionScrollVertical(500);
  Captura();
  std::vector<int> esperadas;
  for (int i = 500; i < 510; ++i) esperadas.push_back(i);
  EXPECT_EQ(filas, esperadas);
}

TEST_F(GridPintura, SelectionColoursFollowFocus) {
  AnadirItems(3);
  grid_->SetColorFondoSel(QColor(10, 200, 30));
  grid_->SetColorFondoSelSinFoco(QColor(200, 10, 30));
  grid_->Seleccionar(grid_->ObtenerItem(1));
  // Three pixels into the second row (item 1) and inside the last column, away from any text.
  const QPoint punto(300, 17 + TRSGrid::kAltoItem + 3);
  ventana_->activateWindow();
  grid_->setFocus();
  // Focus reaches the widget through the event loop, so the test waits for it before grabbing.
  QTRY_VERIFY(grid_->hasFocus());
  EXPECT_EQ(QColor(Captura().pixel(punto)), QColor(10, 200, 30));
  grid_->clearFocus();
  EXPECT_EQ(QColor(Captura().pixel(punto)), QColor(200, 10, 30));
  // The row below, item 2, is not selected and keeps the white background.
  EXPECT_EQ(QColor(Captura().pixel(punto + QPoint(0, TRSGrid::kAltoItem))), QColor(Qt::white));
}

TEST_F(GridPintura, HeaderCaptionNeedsFourPixelsOfContent) {
  TRSColumn* column = grid_->Columns()->GetItem(0);
  column->SetText(QStringLiteral("WWWW"));
  struct Caso {
    int ancho;
    bool conTexto;
  };
  // Inside a 2-pixel inset on both sides, 7 pixels leaves 3 for the caption, which gets nothing
  // drawn, while 40 leaves 36 and shows it.
  for (const Caso& caso : {Caso{7, false}, Caso{40, true}}) {
    QImage imagen(60, 17, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter painter(&imagen);
    painter.setFont(grid_->font());
    grid_->PintarUnaCabecera(painter, QRect(0, 0, caso.ancho, 17), column, false);
    painter.end();
    EXPECT_EQ(PixelesOscuros(imagen, QRect(2, 2, caso.ancho - 4, 13)) > 0, caso.conTexto) << caso.ancho;
  }
}

TEST_F(GridPintura, HeaderHandlerReplacesCaption) {
  int llamadas = 0;
  grid_->OnPintarCabecera = [&](QPainter&, const QRect& rect, bool pulsada, TRSColumn* column) {
    ++llamadas;
    EXPECT_FALSE(pulsada);
    EXPECT_EQ(rect.height(), 17);
    EXPECT_EQ(rect.width(), column->Width());
    // Returning true for column 0 only: the caption zone of column 0 stays blank and column 1's
    // caption is painted, so true means the handler took over that header; it is called once per
    // column with the column's own width.
    return column->Index() == 0;
  };
  const QImage imagen = Captura();
  EXPECT_EQ(llamadas, 3);
  EXPECT_EQ(PixelesOscuros(imagen, QRect(3, 3, 140, 11)), 0);
  EXPECT_GT(PixelesOscuros(imagen, QRect(153, 3, 90, 11)), 0);
}

// The sort picture sits 12 pixels after the caption, and only while there is room for it.
TEST_F(GridPintura, SortPictureNeedsRoomAfterTheCaption) {
  grid_->Columns()->GetItem(0)->SetText(QStringLiteral("Fecha"));
  grid_->OrdenarItems(0, true);
  const int anchoTexto = QFontMetrics(grid_->font()).horizontalAdvance(QStringLiteral("Fecha"));
  // The caption starts at x 2 and the picture 12 pixels past its end; a caption 30 pixels wide
  // puts the 9 by 13 picture zone at x 44.
  const int xImagen = 2 + anchoTexto + 12;
  const QRect zonaImagen(xImagen, 2, 9, 13);
  EXPECT_GT(PixelesOscuros(Captura(), zonaImagen), 0);
  // The gap right after the caption stays blank, so the picture is not drawn against the text.
  EXPECT_EQ(PixelesOscuros(Captura(), QRect(2 + anchoTexto + 2, 2, 9, 13)), 0);

  // The narrowest width that still shows the picture; with a 30-pixel caption that is 57, and 56
  // drops it.
  const int anchoJusto = 4 + 9 + anchoTexto + 14;  // frame, picture, caption, margins
  grid_->Columns()->GetItem(0)->SetWidth(anchoJusto);
  EXPECT_GT(PixelesOscuros(Captura(), zonaImagen), 0);
  grid_->Columns()->GetItem(0)->SetWidth(anchoJusto - 1);
  const QImage sinImagen = Captura();
  // Only the part of the picture zone inside the narrowed column, less its last 3 pixels, must be
  // blank, and the caption itself is still drawn.
  EXPECT_EQ(PixelesOscuros(sinImagen, zonaImagen & QRect(0, 0, anchoJusto - 3, 17)), 0);
  EXPECT_GT(PixelesOscuros(sinImagen, QRect(3, 3, anchoTexto, 11)), 0);
}

TEST_F(GridPintura, CellTextIsElidedWithinItsColumn) {
  AnadirItem({QString(200, QLatin1Char('W')), QStringLiteral("x")});
  const QImage imagen = Captura();
  const int y = 17 + 1;
  // Nothing of column 0's text spills into the last 4 pixels of its cell.
  EXPECT_EQ(PixelesOscuros(imagen, QRect(146, y, 4, 19)), 0);
  // The elided text still fills the visible part of the 150-pixel cell.
  EXPECT_GT(PixelesOscuros(imagen, QRect(4, y, 140, 19)), 0);
}

TEST_F(GridPintura, TransparentGridShowsTheParentBackground) {
  QPalette paleta = ventana_->palette();
  paleta.setColor(QPalette::Window, QColor(250, 20, 20));
  ventana_->setPalette(paleta);
  // The parent fills itself with red, so the grid's own white background is what hides it until
  // transparency is turned on.
  ventana_->setAutoFillBackground(true);
  // A point in the row area with no items, so only background shows there.
  const QPoint punto(200, 100);
  EXPECT_EQ(QColor(Captura().pixel(punto)), QColor(Qt::white));
  grid_->SetTransparente(true);
  EXPECT_EQ(QColor(Captura().pixel(punto)), QColor(250, 20, 20));
  // The header band is still painted over it.
  EXPECT_NE(QColor(Captura().pixel(QPoint(200, 8))), QColor(250, 20, 20));
}

}  // namespace
