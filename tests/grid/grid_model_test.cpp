// Columns, items, selection, focus, locks and the reported precondition failures.
#include "grid_fixture.h"

#include "services/Assertion.h"

#include <QComboBox>

#include <functional>

namespace {

// Three columns C0 to C2 on a grid that is never shown; Anadir sets only the first text.
class GridModelo : public ::testing::Test {
 protected:
  GridModelo() {
    for (int i = 0; i < 3; ++i) grid.Columns()->Add()->SetText(QStringLiteral("C%1").arg(i));
  }
  TRSGridItem* Anadir(const QString& texto) {
    TRSGridItem* item = grid.AnadirItem();
    item->AsignarTextos({texto});
    return item;
  }
  void AnadirVarios(int n) {
    for (int i = 0; i < n; ++i) Anadir(QString::number(i));
  }
  std::vector<int> Seleccionados() const {
    std::vector<int> indices;
    for (int i = 0; i < grid.ObtenerNumItems(); ++i)
      if (grid.ObtenerItem(i)->Seleccionado()) indices.push_back(i);
    return indices;
  }
  TRSGrid grid;
};

// A new column is 50 wide, and any width below 20, negative ones included, is raised to 20.
TEST(RSColumn, WidthBelowMinimumIsRaisedTo20) {
  TRSGrid grid;
  TRSColumn* column = grid.Columns()->Add();
  EXPECT_EQ(column->Width(), 50);
  for (auto [asignado, esperado] : {std::pair{5, 20}, {19, 20}, {20, 20}, {-3, 20}, {77, 77}}) {
    column->SetWidth(asignado);
    EXPECT_EQ(column->Width(), esperado) << asignado;
  }
}

TEST(RSGridProps, AltoCabecerasBelow17IsRaisedTo17) {
  TRSGrid grid;
  EXPECT_EQ(grid.AltoCabeceras(), 17);
  for (auto [asignado, esperado] : {std::pair{10, 17}, {0, 17}, {17, 17}, {30, 30}}) {
    grid.SetAltoCabeceras(asignado);
    EXPECT_EQ(grid.AltoCabeceras(), esperado) << asignado;
  }
}

// Insert(1) places the 25-wide column between the others, so the edges are 0, 30, 55 and 95, and
// the total is 30+25+40 = 95.
TEST(RSColumns, EdgesFollowWidthsInOrder) {
  TRSGrid grid;
  TRSColumns* columns = grid.Columns();
  columns->Add()->SetWidth(30);
  columns->Add()->SetWidth(40);
  columns->Insert(1)->SetWidth(25);
  ASSERT_EQ(columns->Count(), 3);
  EXPECT_EQ(columns->GetItem(0)->Left(), 0);
  EXPECT_EQ(columns->GetItem(1)->Left(), 30);
  EXPECT_EQ(columns->GetItem(1)->Right(), 55);
  EXPECT_EQ(columns->GetItem(2)->Left(), 55);
  EXPECT_EQ(columns->GetItem(2)->Right(), 95);
  EXPECT_EQ(columns->AnchoTotal(), 95);
  EXPECT_EQ(columns->GetOwner(), &grid);
  EXPECT_EQ(columns->GetItem(1)->Index(), 1);
}

// Assign copies text, width, flags and font, but IncluirEnHint stays true on the copy and the
// combo stays unset.
TEST(RSColumns, AssignCopiesAllButHintFlagAndCombo) {
  TRSGrid origen, destino;
  TRSColumn* column = origen.Columns()->Add();
  column->SetText(QStringLiteral("Fecha"));
  column->SetWidth(120);
  column->SetClickPermitido(false);
  column->SetRedimensionable(false);
  QFont font(QStringLiteral("Serif"), 12);
  column->AsignarFont(font);
  EXPECT_TRUE(column->UsarFontPropio());
  EXPECT_TRUE(column->HayQueGuardarFont());
  column->SetIncluirEnHint(false);
  QComboBox combo;
  column->SetComboBox(&combo);

  TRSColumn* copia = destino.Columns()->Add();
  copia->Assign(*column);
  EXPECT_EQ(copia->Text(), QStringLiteral("Fecha"));
  EXPECT_EQ(copia->Width(), 120);
  EXPECT_FALSE(copia->ClickPermitido());
  EXPECT_FALSE(copia->Redimensionable());
  EXPECT_EQ(copia->Font().pointSize(), 12);
  EXPECT_TRUE(copia->UsarFontPropio());
  EXPECT_TRUE(copia->IncluirEnHint());
  EXPECT_EQ(copia->ComboBox(), nullptr);
  EXPECT_EQ(destino.Columns()->AnchoTotal(), 120);
  // Detaches the local combo from the column before the test's locals are destroyed.
  column->SetComboBox(nullptr);
}

TEST(RSColumns, ColumnForgetsItsDestroyedCombo) {
  TRSGrid grid;
  TRSColumn* column = grid.Columns()->Add();
  auto* combo = new QComboBox;
  column->SetComboBox(combo);
  // SetComboBox reparents the combo to the grid's viewport and keeps a picture of it; deleting the
  // combo clears the column's pointer.
  EXPECT_EQ(combo->parentWidget(), grid.viewport());
  EXPECT_FALSE(column->ImagenCombo().isNull());
  delete combo;
  EXPECT_EQ(column->ComboBox(), nullptr);
}

TEST(RSColumns, DisplayNameFallsBackToClassName) {
  TRSGrid grid;
  TRSColumn* column = grid.Columns()->Add();
  EXPECT_EQ(column->GetDisplayName(), QStringLiteral("TRSColumn"));
  column->SetText(QStringLiteral("Evento"));
  EXPECT_EQ(column->GetDisplayName(), QStringLiteral("Evento"));
}

TEST_F(GridModelo, TextsBeyondTheItemAreEmptyAndNotWritten) {
  TRSGridItem* item = grid.AnadirItem();
  item->AsignarTextos({QStringLiteral("a"), QStringLiteral("b")});
  EXPECT_EQ(item->ObtenerTexto(1), QStringLiteral("b"));
  // Out-of-range and negative indices read as empty, and writing past the end does not grow the
  // list.
  EXPECT_EQ(item->ObtenerTexto(2), QString());
  EXPECT_EQ(item->ObtenerTexto(-1), QString());
  item->AsignarTexto(2, QStringLiteral("x"));
  EXPECT_EQ(item->Textos().size(), 2);
  item->AsignarTexto(1, QStringLiteral("c"));
  EXPECT_EQ(item->ObtenerTexto(1), QStringLiteral("c"));
}

// OnCambios fires on adding an item and on each real change; setting the same data pointer again
// is not a change. While notification is locked, the change is held and delivered once on unlock.
TEST_F(GridModelo, ItemChangesNotifyUnlessLocked) {
  int cambios = 0;
  grid.OnCambios = [&](TRSGrid* sender) {
    EXPECT_EQ(sender, &grid);
    ++cambios;
  };
  TRSGridItem* item = Anadir(QStringLiteral("a"));
  EXPECT_EQ(cambios, 1);
  item->AsignarDatos(&cambios);
  EXPECT_EQ(cambios, 2);
  item->AsignarDatos(&cambios);  // same pointer: no change
  EXPECT_EQ(cambios, 2);
  grid.BloquearNotificacionCambios();
  item->AsignarTexto(0, QStringLiteral("b"));
  EXPECT_EQ(cambios, 2);
  grid.DesbloquearNotificacionCambios();
  EXPECT_EQ(cambios, 3);
}

TEST_F(GridModelo, NavigationAndLookup) {
  int a = 0, b = 0;
  TRSGridItem* primero = Anadir(QStringLiteral("a"));
  TRSGridItem* segundo = Anadir(QStringLiteral("b"));
  primero->AsignarDatos(&a);
  segundo->AsignarDatos(&b);
  // At either end, next and previous return the item itself rather than null.
  EXPECT_EQ(grid.ObtenerSiguiente(primero), segundo);
  EXPECT_EQ(grid.ObtenerSiguiente(segundo), segundo);
  EXPECT_EQ(grid.ObtenerAnterior(segundo), primero);
  EXPECT_EQ(grid.ObtenerAnterior(primero), primero);
  EXPECT_EQ(grid.BuscarItemConDatos(&b), segundo);
  EXPECT_EQ(grid.BuscarItemConDatos(nullptr), nullptr);
  EXPECT_EQ(segundo->ObtenerIndice(), 1);
  EXPECT_TRUE(grid.EsIndiceValido(1));
  EXPECT_FALSE(grid.EsIndiceValido(2));
  EXPECT_FALSE(grid.EsIndiceValido(-1));
}

// The callback deletes each item it gets. This works because the visit runs from last to first, so
// the indices still to come do not shift. SetMultiseleccion clears the earlier single selection,
// so only 1..3 are visited, as "3", "2", "1"; "0" and "4" remain, and ParaTodos visits them as
// "4", "0".
TEST_F(GridModelo, ParaTodosRunsLastToFirstAndMayRemove) {
  AnadirVarios(5);
  grid.AsignarSeleccionado(grid.ObtenerItem(1));
  grid.SetMultiseleccion(true);
  grid.SeleccionarRango(1, 3, true);
  std::vector<QString> vistos;
  grid.ParaTodosLosSeleccionados(
      [&](void* contexto, TRSGridItem* item) {
        EXPECT_EQ(contexto, &vistos);
        vistos.push_back(item->ObtenerTexto(0));
        delete item;
      },
      &vistos);
  EXPECT_EQ(vistos, (std::vector<QString>{"3", "2", "1"}));
  ASSERT_EQ(grid.ObtenerNumItems(), 2);
  vistos.clear();
  grid.ParaTodos([&](void*, TRSGridItem* item) { vistos.push_back(item->ObtenerTexto(0)); }, nullptr);
  EXPECT_EQ(vistos, (std::vector<QString>{"4", "0"}));
}

TEST_F(GridModelo, SingleSelectionKeepsOneItem) {
  AnadirVarios(3);
  grid.Seleccionar(grid.ObtenerItem(0));
  grid.Seleccionar(grid.ObtenerItem(2));
  EXPECT_EQ(Seleccionados(), std::vector<int>{2});
  EXPECT_EQ(grid.ObtenerSeleccionado(), grid.ObtenerItem(2));
  // Toggling the only selected item in single mode leaves nothing selected.
  grid.ConmutarSeleccion(grid.ObtenerItem(2));
  EXPECT_EQ(grid.ObtenerNumItemsSeleccionados(), 0);
  EXPECT_EQ(grid.ObtenerSeleccionado(), nullptr);
}

TEST_F(GridModelo, SwitchingMultiselectionClearsTheSelection) {
  AnadirVarios(3);
  grid.SetMultiseleccion(true);
  grid.SeleccionarRango(0, 2, true);
  EXPECT_EQ(grid.ObtenerNumItemsSeleccionados(), 3);
  // Switching the mode in either direction clears the selection.
  grid.SetMultiseleccion(false);
  EXPECT_EQ(grid.ObtenerNumItemsSeleccionados(), 0);
  grid.Seleccionar(grid.ObtenerItem(1));
  grid.SetMultiseleccion(true);
  EXPECT_EQ(grid.ObtenerNumItemsSeleccionados(), 0);
}

TEST_F(GridModelo, RangesInEitherOrder) {
  AnadirVarios(6);
  grid.SetMultiseleccion(true);
  // The bounds may come in either order. true replaces the selection, while false adds to it, as
  // the next two calls show.
  grid.SeleccionarRango(4, 2, true);
  EXPECT_EQ(Seleccionados(), (std::vector<int>{2, 3, 4}));
  grid.SeleccionarRango(0, 0, false);
  EXPECT_EQ(Seleccionados(), (std::vector<int>{0, 2, 3, 4}));
  grid.SeleccionarRango(grid.ObtenerItem(5), grid.ObtenerItem(5), true);
  EXPECT_EQ(Seleccionados(), std::vector<int>{5});
  grid.AsignarSeleccionado(nullptr);
  EXPECT_TRUE(Seleccionados().empty());
}

// Removing the focused item moves the focus to the next item, else the previous one.
TEST_F(GridModelo, RemovalMovesFocusToSubstitute) {
  struct Caso {
    int items, foco, borrado;
    QString focoEsperado;  // empty: no focus
  };
  // For 3 items with focus on 1 and 1 removed, focus goes to the next item ("2"). Removing the
  // last item gives the previous one ("1"), and removing the only item leaves no focus. Removing
  // an unfocused item keeps the focus, and removing the first of two gives "1".
  const Caso casos[] = {
      {3, 1, 1, "2"}, {3, 2, 2, "1"}, {1, 0, 0, ""}, {3, 0, 1, "0"}, {2, 0, 0, "1"},
  };
  for (const Caso& caso : casos) {
    // Clearing between cases restarts the texts at "0".
    grid.Limpiar();
    AnadirVarios(caso.items);
    grid.AsignarItemConFoco(grid.ObtenerItem(caso.foco));
    grid.BorrarItem(caso.borrado);
    TRSGridItem* foco = grid.ObtenerItemConFoco();
    EXPECT_EQ(foco ? foco->ObtenerTexto(0) : QString(), caso.focoEsperado)
        << caso.items << " items, focus " << caso.foco << ", removed " << caso.borrado;
  }
}

TEST_F(GridModelo, RemovalRaisesItemDestroyedAndClearsAnchor) {
  AnadirVarios(3);
  std::vector<TRSGridItem*> destruidos;
  grid.OnItemDestroyed = [&](TRSGridItem* item) {
    EXPECT_EQ(item->Grid(), &grid);
    destruidos.push_back(item);
  };
  TRSGridItem* item = grid.ObtenerItem(1);
  // A click on the item makes it the anchor. Deleting the item directly raises OnItemDestroyed
  // while it still belongs to the grid and clears the anchor; Limpiar then raises the event for
  // the remaining two, three in all.
  grid.ItemPulsado(item, 0);
  EXPECT_EQ(grid.ObtenerAncla(), item);
  delete item;  // destroying an item removes it from its grid
  EXPECT_EQ(destruidos, std::vector<TRSGridItem*>{item});
  EXPECT_EQ(grid.ObtenerAncla(), nullptr);
  EXPECT_EQ(grid.ObtenerNumItems(), 2);
  grid.Limpiar();
  EXPECT_EQ(destruidos.size(), 3u);
  EXPECT_EQ(grid.ObtenerNumItems(), 0);
}

TEST_F(GridModelo, UpdateLockCountsAndNotificationFollowsUnlock) {
  int cambios = 0;
  grid.OnCambios = [&](TRSGrid*) { ++cambios; };
  // Locks nest: the update stays pending until there is one unlock per lock. An extra unlock does
  // not go below zero, so a single lock afterwards is released by one unlock.
  grid.BloquearActualizacion();
  grid.BloquearActualizacion();
  EXPECT_TRUE(grid.ActualizacionPendiente());
  grid.DesbloquearActualizacion();
  EXPECT_TRUE(grid.ActualizacionPendiente());
  grid.DesbloquearActualizacion();
  EXPECT_FALSE(grid.ActualizacionPendiente());
  grid.DesbloquearActualizacion();  // unbalanced: stays unlocked
  grid.BloquearActualizacion();
  EXPECT_TRUE(grid.ActualizacionPendiente());
  grid.DesbloquearActualizacion();

  // A notification requested under two locks is held through the first unlock and delivered once
  // at the last one.
  grid.BloquearNotificacionCambios();
  grid.BloquearNotificacionCambios();
  grid.NotificarCambios();
  grid.DesbloquearNotificacionCambios();
  EXPECT_EQ(cambios, 0);
  grid.DesbloquearNotificacionCambios();
  EXPECT_EQ(cambios, 1);
}

// Destroying the grid destroys its item without calling either handler, so the count stays 0.
TEST(RSGridDestruction, RaisesNoEventsFromAHalfDestroyedGrid) {
  int eventos = 0;
  {
    TRSGrid grid;
    grid.Columns()->Add();
    grid.AnadirItem()->AsignarTextos({QStringLiteral("a")});
    grid.OnItemDestroyed = [&](TRSGridItem*) { ++eventos; };
    grid.OnCambios = [&](TRSGrid*) { ++eventos; };
  }
  EXPECT_EQ(eventos, 0);
}

// Every violated precondition is reported with its text and source, and the operation stops.
TEST_F(GridModelo, ViolatedPreconditionsAreReported) {
  AnadirVarios(2);
  TRSGrid otro;
  otro.Columns()->Add();
  // An item owned by a second grid, for the ownership checks.
  TRSGridItem* ajeno = otro.AnadirItem();
  struct Caso {
    const char* texto;
    std::function<void()> llamada;
  };
  // Each case gives the expected failure text, and some also check the value returned when the
  // call is refused (null, -1 or 0). With 2 items, index 2 and a range ending at 2 are out of
  // range.
  const Caso casos[] = {
      {"Indice < NumItems", [&] { EXPECT_EQ(grid.ObtenerItem(2), nullptr); }},
      {"Indice < NumItems", [&] { grid.BorrarItem(-1); }},
      {"EsItemValido(GridItem)", [&] { grid.BorrarItem(ajeno); }},
      {"EsItemValido(GridItem)", [&] { grid.ItemPulsado(nullptr, 0); }},
      {"GridItem != 0", [&] { EXPECT_EQ(grid.ObtenerIndiceItem(nullptr), -1); }},
      {"GridItem->Grid == this", [&] { EXPECT_EQ(grid.ObtenerIndiceItem(ajeno), -1); }},
      {"UnItem != 0", [&] { grid.Seleccionar(nullptr); }},
      {"UnItem->Grid == this", [&] { grid.ConmutarSeleccion(ajeno); }},
      {"UnItem->Grid == this", [&] { grid.QuitarSeleccion(ajeno); }},
      {"UnItem == 0 || UnItem->Grid == this", [&] { grid.AsignarSeleccionado(ajeno); }},
      {"UnItem == 0 || UnItem->Grid == this", [&] { grid.AsignarItemConFoco(ajeno); }},
      {"EsItemValido(Primero)", [&] { grid.SeleccionarRango(ajeno, grid.ObtenerItem(0), true); }},
      {"EsItemValido(Ultimo)", [&] { grid.SeleccionarRango(grid.ObtenerItem(0), nullptr, true); }},
      {"EsIndiceValido(Primero)", [&] { grid.SeleccionarRango(5, 0, true); }},
      {"EsIndiceValido(Ultimo)", [&] { grid.SeleccionarRango(0, 2, true); }},
      {"IndiceColumna < Columns->Count", [&] { grid.OrdenarItems(3, true); }},
      {"GridItem1 != 0", [&] { EXPECT_EQ(grid.CompararItems(nullptr, grid.ObtenerItem(0)), 0); }},
      {"GridItem2 != 0", [&] { EXPECT_EQ(grid.CompararItems(grid.ObtenerItem(0), nullptr), 0); }},
  };
  for (const Caso& caso : casos) {
    // A fresh capture per case, so each call must report exactly one failure, even where more than
    // one argument is bad.
    ScopedAssertionCapture captura;
    caso.llamada();
    ASSERT_EQ(captura.Failures().size(), 1u) << caso.texto;
    EXPECT_EQ(captura.Failures()[0].text, QString::fromUtf8(caso.texto));
    EXPECT_EQ(captura.Failures()[0].source, QStringLiteral("RSGrid"));
  }
  // Nothing was changed by the refused operations.
  EXPECT_EQ(grid.ObtenerNumItems(), 2);
  EXPECT_EQ(grid.ObtenerNumItemsSeleccionados(), 0);
  EXPECT_EQ(grid.ObtenerItemConFoco(), nullptr);
  // -1 shows that the refused OrdenarItems(3, ...) did not sort, and the foreign item is still in
  // its own grid.
  EXPECT_EQ(grid.ColumnaOrdenacion(), -1);
  EXPECT_EQ(otro.ObtenerNumItems(), 1);
}

}  // namespace
