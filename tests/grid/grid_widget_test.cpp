// The grid driven through its real widget: pointer, keyboard, headers, scrolling, column
// fitting, the combo editor and the item hint.
#include "grid_fixture.h"

#include "grid/FnsFlatSB.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>

namespace {

// Columns start at x 0, 100 and 200, and the last one is widened so its right edge is at 400.
class GridWidget : public GridFixture {
 protected:
  void SetUp() override {
    // Exactly 10 entirely visible rows; the last column is widened to fill the client area.
    Mostrar(400, 17 + 10 * TRSGrid::kAltoItem, {100, 100, 100});
  }
};

TEST_F(GridWidget, SingleClickOnSelectedItemUnselectsIt) {
  AnadirItems(5);
  // A click selects the item, focuses it and gives the grid keyboard focus.
  ClickItem(1);
  EXPECT_EQ(Seleccionados(), std::vector<int>{1});
  EXPECT_EQ(grid_->ObtenerItemConFoco(), grid_->ObtenerItem(1));
  EXPECT_TRUE(grid_->hasFocus());
  ClickItem(3);
  EXPECT_EQ(Seleccionados(), std::vector<int>{3});
  // In single selection a plain click on the selected item clears the selection but keeps the
  // focus on it.
  ClickItem(3);
  EXPECT_TRUE(Seleccionados().empty());
  EXPECT_EQ(grid_->ObtenerItemConFoco(), grid_->ObtenerItem(3));
}

TEST_F(GridWidget, MultiselectionClickShiftAndCtrlRules) {
  AnadirItems(8);
  grid_->SetMultiseleccion(true);
  struct Paso {
    int item;
    Qt::KeyboardModifiers mods;
    std::vector<int> esperado;
  };
  // Each step starts from the state the previous one left. The anchor is the last item clicked
  // without Shift: 2, then 6 after the Ctrl click. Unlike single selection, a plain click on the
  // selected item keeps it selected.
  const Paso pasos[] = {
      {2, Qt::NoModifier, {2}},
      {2, Qt::NoModifier, {2}},  // a plain click keeps exactly this item
      {4, Qt::ShiftModifier, {2, 3, 4}},
      {0, Qt::ShiftModifier, {0, 1, 2}},  // the anchor stays at 2; the range is exclusive
      {6, Qt::ControlModifier, {0, 1, 2, 6}},
      {7, Qt::ControlModifier | Qt::ShiftModifier, {0, 1, 2, 6, 7}},  // added from anchor 6
      {1, Qt::ControlModifier, {0, 2, 6, 7}},
      {5, Qt::NoModifier, {5}},
  };
  for (const Paso& paso : pasos) {
    ClickItem(paso.item, paso.mods);
    EXPECT_EQ(Seleccionados(), paso.esperado) << "click on " << paso.item;
  }
}

TEST_F(GridWidget, RightClickActsOnTheItemAndDoubleClickIsRaised) {
  AnadirItems(3);
  int dobles = 0;
  grid_->OnDblClick = [&](TRSGrid* sender) {
    EXPECT_EQ(sender, grid_);
    ++dobles;
  };
  // A right click selects the item under the pointer just as a left click does.
  Click(PuntoDeItem(2), Qt::NoModifier, Qt::RightButton);
  EXPECT_EQ(Seleccionados(), std::vector<int>{2});
  QTest::mouseDClick(grid_->viewport(), Qt::LeftButton, Qt::NoModifier, PuntoDeItem(0));
  EXPECT_EQ(dobles, 1);
  // Below the last item nothing is hit.
  Click(PuntoDeItem(5));
  EXPECT_EQ(grid_->ObtenerItemConFoco(), grid_->ObtenerItem(0));
}

TEST_F(GridWidget, ArrowKeysMoveFocusAndShiftExtends) {
  AnadirItems(20);
  grid_->SetMultiseleccion(true);
  grid_->setFocus();
  QTest::keyClick(grid_, Qt::Key_Down);  // no focus yet: the first item
  EXPECT_EQ(grid_->ObtenerItemConFoco(), grid_->ObtenerItem(0));
  QTest::keyClick(grid_, Qt::Key_Up);  // at the top: nothing
  EXPECT_EQ(grid_->ObtenerItemConFoco(), grid_->ObtenerItem(0));
  QTest::keyClick(grid_, Qt::Key_Down);
  QTest::keyClick(grid_, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(grid_, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(Seleccionados(), (std::vector<int>{1, 2, 3}));
  // From focus on 3, twelve plain presses move it to 15 and leave only that item selected.
  for (int i = 0; i < 12; ++i) QTest::keyClick(grid_, Qt::Key_Down);
  EXPECT_EQ(Seleccionados(), std::vector<int>{15});
  // The focused item was scrolled to be the last entirely visible row.
  EXPECT_EQ(grid_->ObtenerIndicePrimerVisible(), 6);
  EXPECT_EQ(grid_->ObtenerIndiceUltimoVisibleEntero(), 15);
  for (int i = 0; i < 15; ++i) QTest::keyClick(grid_, Qt::Key_Up);
  EXPECT_EQ(grid_->ObtenerIndicePrimerVisible(), 0);
}

TEST_F(GridWidget, HeaderClicksToggleTheDirection) {
  // Both columns hold the same text, so item 0's column 0 text shows the direction of either sort.
  for (const char* t : {"b", "c", "a"}) AnadirItem({QString::fromUtf8(t), QString::fromUtf8(t)});
  grid_->SetAutoOrdenar(true);
  std::vector<TRSColumn*> clics;
  grid_->OnClickEnColumna = [&](TRSColumn* column) { clics.push_back(column); };
  struct Paso {
    int columna;
    int columnaOrden;
    bool ascendente;
    QString primero;
  };
  // A click on the sort column flips the direction, and a click on another column starts it
  // ascending.
  const Paso pasos[] = {{0, 0, true, "a"}, {0, 0, false, "c"}, {1, 1, true, "a"}, {0, 0, true, "a"}};
  for (const Paso& paso : pasos) {
    // 40 pixels into the column, at y 8 within the header band.
    Click(QPoint(grid_->Columns()->GetItem(paso.columna)->Left() + 40, 8));
    EXPECT_EQ(grid_->ColumnaOrdenacion(), paso.columnaOrden);
    EXPECT_EQ(grid_->OrdenAscendente(), paso.ascendente);
    EXPECT_EQ(grid_->ObtenerItem(0)->ObtenerTexto(0), paso.primero);
  }
  EXPECT_EQ(clics.size(), 4u);
  EXPECT_EQ(clics[2], grid_->Columns()->GetItem(1));

  // A column that refuses clicks raises no handler call and leaves the sort column as it was.
  grid_->Columns()->GetItem(2)->SetClickPermitido(false);
  Click(QPoint(grid_->Columns()->GetItem(2)->Left() + 40, 8));
  EXPECT_EQ(clics.size(), 4u);
  EXPECT_EQ(grid_->ColumnaOrdenacion(), 0);
}

TEST_F(GridWidget, HeaderHitTestEdgeZoneBeforeBody) {
  struct Caso {
    int x;
    int columna;
    bool borde;
  };
  // Column 0's right edge is at 100: x 98 to 101 is its edge zone, even though 100 and 101 lie in
  // column 1, whose body starts at 102; the last column's edge reaches 398, and beyond 400 nothing
  // is hit.
  const Caso casos[] = {{0, 0, false},  {97, 0, false},  {98, 0, true},  {101, 0, true},  {102, 1, false},
                        {199, 1, true}, {250, 2, false}, {398, 2, true}, {402, -1, false}};
  for (const Caso& caso : casos) {
    TPulsacionCabecera resultado;
    grid_->TestPulsacionCabecera(resultado, caso.x, 5);
    EXPECT_EQ(resultado.columna, caso.columna) << caso.x;
    EXPECT_EQ(resultado.borde, caso.borde) << caso.x;
  }
  // Without resizing, the same x counts as column 0's body, not its edge.
  grid_->Columns()->GetItem(0)->SetRedimensionable(false);
  TPulsacionCabecera resultado;
  grid_->TestPulsacionCabecera(resultado, 99, 5);
  EXPECT_EQ(resultado.columna, 0);
  EXPECT_FALSE(resultado.borde);
  grid_->TestPulsacionCabecera(resultado, 50, 30);  // below the header band
  EXPECT_EQ(resultado.columna, -1);
}

TEST_F(GridWidget, EdgeDragKeepsTwentyPixelsAndReleaseAtStartChangesNothing) {
  const QPoint borde(100, 8);
  struct Caso {
    int xSoltar;
    int anchoEsperado;
  };
  // Column 0 is reset to 100 for each case: a release where the drag began keeps 100, dragging to
  // 5 or past the left side stops at 20, and 160 gives 160.
  for (const Caso& caso : {Caso{100, 100}, Caso{5, 20}, Caso{-50, 20}, Caso{160, 160}}) {
    grid_->Columns()->GetItem(0)->SetWidth(100);
    EnviarRaton(QEvent::MouseButtonPress, borde, Qt::LeftButton, Qt::LeftButton);
    EnviarRaton(QEvent::MouseMove, QPoint(caso.xSoltar, 8), Qt::LeftButton);
    EnviarRaton(QEvent::MouseButtonRelease, QPoint(caso.xSoltar, 8), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(grid_->Columns()->GetItem(0)->Width(), caso.anchoEsperado) << caso.xSoltar;
  }
}

TEST_F(GridWidget, DoubleClickOnEdgeFitsTheWidestText) {
  const QString largo = QStringLiteral("un texto bastante más largo que los demás");
  AnadirItem({QStringLiteral("corto")});
  AnadirItem({largo});
  QTest::mouseDClick(grid_->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 8));
  // The fitted width is the widest text's advance plus 10, so a 230-pixel text gives 240; an empty
  // column fits to just those 10.
  EXPECT_EQ(grid_->Columns()->GetItem(0)->Width(), QFontMetrics(grid_->font()).horizontalAdvance(largo) + 10);
  EXPECT_EQ(grid_->GetAnchuraMaxima(1), 10);  // no texts in that column
}

TEST_F(GridWidget, PageDownMovesByFullCapacityWithinBounds) {
  AnadirItems(25);
  ASSERT_EQ(grid_->ObtenerCapacidadEnItemsCompletos(), 10);
  QScrollBar* barra = grid_->verticalScrollBar();
  // Starting at 0 with 25 items and 10 complete rows, a page goes to 10, then stops at 15, the
  // last start that still fills the view.
  for (int esperado : {10, 15, 15}) {
    barra->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(grid_->ObtenerIndicePrimerVisible(), esperado);
  }
  barra->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(grid_->ObtenerIndicePrimerVisible(), 14);
  barra->triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(grid_->ObtenerIndicePrimerVisible(), 4);
  // An oversized position is clamped to 15, the scroll bar's value equals the first visible index,
  // and items 15 to 24 are shown.
  grid_->AsignarPosicionScrollVertical(100);
  EXPECT_EQ(grid_->ObtenerIndicePrimerVisible(), 15);
  EXPECT_EQ(grid_->ObtenerIndiceUltimoVisible(), 24);
  EXPECT_EQ(barra->value(), 15);
  // The point lies three pixels into the third row, so with item 15 at the top it hits 15 + 2 =
  // 17.
  EXPECT_EQ(grid_->ObtenerIndiceItemEnPosicion(10, 17 + 21 * 2 + 3), 17);
}

TEST_F(GridWidget, HorizontalStepsAreEightPixels) {
  grid_->Columns()->GetItem(0)->SetWidth(500);  // wider than the client
  QScrollBar* barra = grid_->horizontalScrollBar();
  const int maximo = grid_->Columns()->AnchoTotal() - grid_->viewport()->width();
  ASSERT_GT(maximo, 8);
  // A page step and a single step both move 8 pixels.
  barra->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(grid_->ObtenerDesplazamientoHorizontal(), 8);
  barra->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(grid_->ObtenerDesplazamientoHorizontal(), 16);
  barra->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(grid_->ObtenerDesplazamientoHorizontal(), 8);
  grid_->AsignarPosicionScrollHorizontal(100000);
  EXPECT_EQ(grid_->ObtenerDesplazamientoHorizontal(), maximo);
  // Hit-testing follows the offset.
  TPulsacionCabecera resultado;
  // After scrolling by maximo, column 0's right edge at 500 is drawn at 500 − maximo, where the
  // hit test still finds its edge zone.
  grid_->TestPulsacionCabecera(resultado, 500 - maximo, 5);
  EXPECT_TRUE(resultado.borde);
}

// There is no SetUp here, so each case calls Mostrar with its own columns.
class GridAjuste : public GridFixture {};

// Columns scale with the client width (rounded half up) and keep filling it.
TEST_F(GridAjuste, ColumnsScaleFrom400To600) {
  struct Caso {
    std::vector<int> anchos, en400, en600;
  };
  // In the first case the last column is widened until the columns reach 399, and at 600 each
  // width grows by 1.5, with 199 becoming 298.5, rounded up to 299; in the third case 133 × 1.5 =
  // 199.5 becomes 200.
  const Caso casos[] = {
      {{100, 100, 100}, {100, 100, 199}, {150, 150, 299}},
      // Filling the width exactly at the first fitting is left alone; later it keeps filling.
      {{100, 150, 150}, {100, 150, 150}, {150, 225, 224}},
      {{133, 133, 133}, {133, 133, 133}, {200, 200, 200}},
      {{300, 300}, {300, 300}, {450, 450}},
  };
  for (const Caso& caso : casos) {
    Mostrar(400, 200, caso.anchos);
    auto anchos = [&] {
      std::vector<int> v;
      for (int i = 0; i < grid_->Columns()->Count(); ++i) v.push_back(grid_->Columns()->GetItem(i)->Width());
      return v;
    };
    EXPECT_EQ(anchos(), caso.en400);
    // The widget is 2 pixels wider than the 600-pixel viewport that the assert expects.
    grid_->resize(602, 202);
    ASSERT_EQ(grid_->viewport()->width(), 600);
    EXPECT_EQ(anchos(), caso.en600);
  }
}

TEST_F(GridWidget, EmptyGridScrollQueries) {
  // With no items the index queries answer −1 and the position lookup answers nullptr.
  EXPECT_EQ(grid_->ObtenerIndicePrimerVisible(), -1);
  EXPECT_EQ(grid_->ObtenerIndiceUltimoVisible(), -1);
  EXPECT_EQ(grid_->ObtenerItemEnPosicion(10, 30), nullptr);
  EXPECT_FALSE(HayFlatSB());
  EXPECT_TRUE(grid_->FlatSB());
}

// A three-choice combo serves column 1, the handler records each accepted change and returns true,
// and three items start with "No" in that column.
class GridCombo : public GridWidget {
 protected:
  void SetUp() override {
    GridWidget::SetUp();
    combo_ = new QComboBox;
    combo_->addItems({QStringLiteral("Sí"), QStringLiteral("No"), QStringLiteral("Quizá")});
    grid_->Columns()->GetItem(1)->SetComboBox(combo_);
    grid_->OnSubitemComboChange = [this](TRSGridItem* item, int columna) {
      cambios_.push_back({item, columna});
      return true;
    };
    for (int i = 0; i < 3; ++i) AnadirItem({QString::number(i), QStringLiteral("No")});
  }
  void Abrir(int indice) {
    // Clicking the item's cell in column 1 must open the combo there.
    Click(PuntoDeItem(indice, 1));
    ASSERT_EQ(grid_->ColumnaComboAbierto(), 1);
    ASSERT_TRUE(combo_->isVisible());
  }
  QComboBox* combo_ = nullptr;
  std::vector<std::pair<TRSGridItem*, int>> cambios_;
};

TEST_F(GridCombo, OpensOverTheCellWithTheCurrentText) {
  Abrir(2);
  // The combo starts on the cell's text, "No" at index 1; it sits at column 1's left edge and item
  // 2's top, one pixel narrower than the column, and its "Tag" property holds the item index.
  EXPECT_EQ(combo_->currentIndex(), 1);
  EXPECT_EQ(combo_->geometry().topLeft(), QPoint(100, 17 + 2 * 21));
  EXPECT_EQ(combo_->width(), 99);
  EXPECT_EQ(combo_->property("Tag").toInt(), 2);
}

TEST_F(GridCombo, CancellingChangesNothing) {
  Abrir(1);
  // Changing the index and then closing the popup without accepting counts as a cancel; the short
  // wait lets the event loop process the close.
  combo_->setCurrentIndex(2);
  combo_->hidePopup();
  QTest::qWait(20);
  EXPECT_EQ(grid_->ObtenerItem(1)->ObtenerTexto(1), QStringLiteral("No"));
  EXPECT_TRUE(cambios_.empty());
  EXPECT_EQ(grid_->ColumnaComboAbierto(), -1);
  EXPECT_FALSE(combo_->isVisible());
}

TEST_F(GridCombo, AcceptingCopiesTheChoiceAndNotifies) {
  Abrir(0);
  // Down moves from "No" to "Quizá" and Return accepts it, copying it into item 0 and calling the
  // handler once with that item and column 1.
  QTest::keyClick(combo_->view(), Qt::Key_Down);
  QTest::keyClick(combo_->view(), Qt::Key_Return);
  QTest::qWait(20);
  EXPECT_EQ(grid_->ObtenerItem(0)->ObtenerTexto(1), QStringLiteral("Quizá"));
  ASSERT_EQ(cambios_.size(), 1u);
  EXPECT_EQ(cambios_[0].first, grid_->ObtenerItem(0));
  EXPECT_EQ(cambios_[0].second, 1);
  EXPECT_EQ(grid_->ColumnaComboAbierto(), -1);
  EXPECT_FALSE(combo_->isVisible());
}

TEST_F(GridCombo, AltDownOpensTheFirstComboColumnOfTheFocusedItem) {
  grid_->AsignarItemConFoco(grid_->ObtenerItem(2));
  grid_->setFocus();
  // Column 0 has no combo, so Alt+Down opens the one in column 1 for focused item 2, leaving the
  // focus where it was.
  QTest::keyClick(grid_, Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(grid_->ColumnaComboAbierto(), 1);
  EXPECT_EQ(combo_->property("Tag").toInt(), 2);
  EXPECT_EQ(grid_->ObtenerItemConFoco(), grid_->ObtenerItem(2));
  grid_->ComboSeleccionCancelada();
  EXPECT_FALSE(combo_->isVisible());
}

class GridHint : public GridWidget {
 protected:
  void SetUp() override {
    GridWidget::SetUp();
    // Hints are on, and column 2 is left out of the hint text.
    grid_->SetShowHint(true);
    grid_->Columns()->GetItem(2)->SetIncluirEnHint(false);
    AnadirItem({QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("tres")});
    ventana_->activateWindow();
  }
  // Both are found by object name among the grid's children.
  QLabel* Ventana() const { return grid_->findChild<QLabel*>(QStringLiteral("RSGridHint")); }
  QTimer* Temporizador() const { return grid_->findChild<QTimer*>(QStringLiteral("RSGridHintTimer")); }
};

TEST_F(GridHint, ShowsColumnLinesAfterTheDelay) {
  std::vector<int> columnas;
  // The handler receives the text already built, one line per included column, with the show flag
  // set, and is called once for column 1, the column under the pointer.
  grid_->OnGetHintInfo = [&](TRSGrid* sender, TRSGridItem* item, int columna, QString& texto, bool& mostrar) {
    EXPECT_EQ(sender, grid_);
    EXPECT_EQ(item, grid_->ObtenerItem(0));
    EXPECT_TRUE(mostrar);
    EXPECT_EQ(texto, QStringLiteral("Columna 0: uno\nColumna 1: dos"));
    columnas.push_back(columna);
    return true;
  };
  EnviarRaton(QEvent::MouseMove, PuntoDeItem(0, 1), Qt::NoButton);
  // The move only starts the 500 ms timer; the label appears once the timer fires, at most 300
  // wide and 8 pixels right of the cell's left edge, and the timer then stops.
  EXPECT_TRUE(Temporizador()->isActive());
  EXPECT_EQ(Temporizador()->interval(), 500);
  EXPECT_FALSE(Ventana()->isVisible());
  QTRY_VERIFY_WITH_TIMEOUT(Ventana()->isVisible(), 2000);
  EXPECT_EQ(columnas, std::vector<int>{1});
  EXPECT_EQ(Ventana()->text(), QStringLiteral("Columna 0: uno\nColumna 1: dos"));
  EXPECT_LE(Ventana()->width(), 300);
  EXPECT_EQ(Ventana()->pos(), grid_->viewport()->mapToGlobal(QPoint(100 + 8, 17 + 24)));
  EXPECT_FALSE(Temporizador()->isActive());
  // Moving to where there is no item hides it.
  EnviarRaton(QEvent::MouseMove, PuntoDeItem(4, 1), Qt::NoButton);
  EXPECT_FALSE(Ventana()->isVisible());
  // Leaving the control stops a pending hint.
  EXPECT_TRUE(Temporizador()->isActive());
  QEvent salida(QEvent::Leave);
  QApplication::sendEvent(grid_->viewport(), &salida);
  EXPECT_FALSE(Temporizador()->isActive());
}

TEST_F(GridHint, NoHintWithoutShowHint) {
  grid_->SetShowHint(false);
  EnviarRaton(QEvent::MouseMove, PuntoDeItem(0), Qt::NoButton);
  EXPECT_FALSE(Temporizador()->isActive());
}

TEST_F(GridHint, HandlerClearingShowFlagStopsTheHint) {
  int llamadas = 0;
  grid_->OnGetHintInfo = [&](TRSGrid*, TRSGridItem*, int, QString&, bool& mostrar) {
    ++llamadas;
    // Clearing the flag means the label never shows and the timer stays stopped, so no further
    // call comes even after the 500 ms delay has passed.
    mostrar = false;
    return true;
  };
  EnviarRaton(QEvent::MouseMove, PuntoDeItem(0), Qt::NoButton);
  QTRY_COMPARE_WITH_TIMEOUT(llamadas, 1, 2000);
  EXPECT_FALSE(Ventana()->isVisible());
  EXPECT_FALSE(Temporizador()->isActive());
  QTest::qWait(600);
  EXPECT_EQ(llamadas, 1);
}

}  // namespace
