// The sorter and the grid's sorting: already-ordered shortcut, comparison, pending sorts.
#include "grid_fixture.h"

#include "grid/Sorter.h"
#include "services/Assertion.h"

namespace {

// Collects one column's texts in the grid's current item order.
QStringList Columna(const TRSGrid& grid, int columna) {
  QStringList textos;
  for (int i = 0; i < grid.ObtenerNumItems(); ++i) textos << grid.ObtenerItem(i)->ObtenerTexto(columna);
  return textos;
}

TEST(Sorter, MissingComparisonIsReportedAndListKept) {
  int a = 2, b = 1;
  std::vector<void*> lista{&a, &b};
  // The capture collects the assertion failures raised while it lives, so the test can check them
  // instead of aborting.
  ScopedAssertionCapture captura;
  // An empty comparison makes OrdenarLista report exactly one failure, with that text and source,
  // and leave the list untouched.
  OrdenarLista(lista, TCompararItemsProc{});
  ASSERT_EQ(captura.Failures().size(), 1u);
  EXPECT_EQ(captura.Failures()[0].text, QStringLiteral("CompararItemsProc != 0"));
  EXPECT_EQ(captura.Failures()[0].source, QStringLiteral("Sorter"));
  EXPECT_EQ(lista[0], &a);
}

TEST(Sorter, OrderedListCostsOnePassAndKeepsEqualKeys) {
  struct Registro {
    int clave, orden;
  };
  std::vector<Registro> registros{{1, 0}, {2, 1}, {2, 2}, {2, 3}, {5, 4}};
  std::vector<Registro*> lista;
  for (Registro& r : registros) lista.push_back(&r);
  int comparaciones = 0;
  // Five records already in key order cost only the four neighbour comparisons of one pass; the
  // three records with key 2 keep their order 1, 2, 3.
  OrdenarLista<Registro>(lista, [&](Registro* x, Registro* y) {
    ++comparaciones;
    // Negative, zero or positive like the key difference.
    return x->clave - y->clave;
  });
  EXPECT_EQ(comparaciones, 4);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lista[i]->orden, i);
}

TEST(Sorter, UnorderedListIsSorted) {
  std::vector<int> valores{5, 3, 9, 1, 3, 7, 0};
  std::vector<int*> lista;
  for (int& v : valores) lista.push_back(&v);
  // Unordered input with a repeated 3 goes through the full sort; only non-decreasing order is
  // checked here, not stability.
  OrdenarLista<int>(lista, [](int* x, int* y) { return *x - *y; });
  for (std::size_t i = 1; i < lista.size(); ++i) EXPECT_LE(*lista[i - 1], *lista[i]);
}

class GridOrden : public GridFixture {
 protected:
  void SetUp() override { Mostrar(400, 300, {100, 100}); }
};

TEST_F(GridOrden, TextComparisonIgnoresCaseAndDescendingNegates) {
  for (const char* texto : {"beta", "Alfa", "gamma", "ALFB", ""}) AnadirItem({QString::fromUtf8(texto)});
  AnadirItem({});  // no text at all: compares as empty
  // With AutoOrdenar on, OrdenarItems sorts at once; without it the sort only waits, as the
  // Reordenar test shows.
  grid_->SetAutoOrdenar(true);
  grid_->OrdenarItems(0, true);
  // Case is ignored, so "Alfa" sorts before "ALFB" as alfa before alfb, and both the empty text
  // and the missing one come first.
  EXPECT_EQ(Columna(*grid_, 0), (QStringList{"", "", "Alfa", "ALFB", "beta", "gamma"}));
  grid_->OrdenarItems(0, false);
  EXPECT_EQ(Columna(*grid_, 0), (QStringList{"gamma", "beta", "ALFB", "Alfa", "", ""}));
  // Descending: the comparison is negated, so the list counts as in order.
  EXPECT_LT(grid_->CompararItems(grid_->ObtenerItem(0), grid_->ObtenerItem(1)), 0);
}

TEST_F(GridOrden, HandlerReplacesTextComparison) {
  for (int n : {3, 10, 2}) AnadirItem({QString::number(n)});
  grid_->SetAutoOrdenar(true);
  std::vector<int> columnas;
  grid_->OnCompararItems = [&](TRSGridItem* a, TRSGridItem* b, int columna) {
    columnas.push_back(columna);
    // Compares column 0 numerically; sorting column 1 descending gives 10, 3, 2, which no text
    // order would give, and every call receives 1, the sort column, not the column read.
    return a->ObtenerTexto(0).toInt() - b->ObtenerTexto(0).toInt();
  };
  grid_->OrdenarItems(1, false);
  EXPECT_EQ(Columna(*grid_, 0), (QStringList{"10", "3", "2"}));
  ASSERT_FALSE(columnas.empty());
  for (int c : columnas) EXPECT_EQ(c, 1);
}

TEST_F(GridOrden, AlreadySortedListKeepsEqualKeysInOrder) {
  // Items 0 to 2 have key "a" and 3 to 5 key "b", so the list is already sorted and column 1 must
  // still read 0 to 5.
  for (int i = 0; i < 6; ++i) AnadirItem({i < 3 ? QStringLiteral("a") : QStringLiteral("b"), QString::number(i)});
  grid_->SetAutoOrdenar(true);
  grid_->OrdenarItems(0, true);
  EXPECT_EQ(Columna(*grid_, 1), (QStringList{"0", "1", "2", "3", "4", "5"}));
}

// A sort requested while updates are locked runs once, at the unlock.
TEST_F(GridOrden, AdditionsInsideALockAreSortedOnceAtTheUnlock) {
  grid_->SetAutoOrdenar(true);
  grid_->OrdenarItems(0, true);
  int comparaciones = 0, cambios = 0;
  grid_->OnCompararItems = [&](TRSGridItem* a, TRSGridItem* b, int) {
    ++comparaciones;
    return a->ObtenerTexto(0).toInt() - b->ObtenerTexto(0).toInt();
  };
  grid_->OnCambios = [&](TRSGrid*) { ++cambios; };

  // Both locks are taken: one holds back the sort and the other the change notifications.
  grid_->BloquearNotificacionCambios();
  grid_->BloquearActualizacion();
  // 7919 shares no factor with 1000, so each of 0 to 999 appears once, in scrambled order, which
  // the final check relies on to expect item i to hold i.
  for (int i = 0; i < 1000; ++i) AnadirItem({QString::number((i * 7919) % 1000)});
  // While updates are locked the sort is only marked pending; no comparison runs.
  EXPECT_EQ(comparaciones, 0);
  EXPECT_TRUE(grid_->OrdenacionPendiente());
  grid_->DesbloquearActualizacion();
  EXPECT_GT(comparaciones, 0);
  EXPECT_FALSE(grid_->OrdenacionPendiente());
  // The sort ran at the update unlock, but its change is only announced at the notification
  // unlock, once.
  EXPECT_EQ(cambios, 0);
  grid_->DesbloquearNotificacionCambios();
  EXPECT_EQ(cambios, 1);
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(grid_->ObtenerItem(i)->ObtenerTexto(0).toInt(), i);

  // Without the notification lock every change is announced.
  cambios = 0;
  grid_->BloquearActualizacion();
  AnadirItem({QStringLiteral("5")});
  grid_->DesbloquearActualizacion();
  EXPECT_GT(cambios, 0);
}

TEST_F(GridOrden, WithoutAutoOrdenarTheSortWaitsForReordenar) {
  for (const char* t : {"c", "a", "b"}) AnadirItem({QString::fromUtf8(t)});
  // Without AutoOrdenar the items stay where they are and the sort is left pending until
  // Reordenar.
  grid_->OrdenarItems(0, true);
  EXPECT_EQ(Columna(*grid_, 0), (QStringList{"c", "a", "b"}));
  EXPECT_TRUE(grid_->OrdenacionPendiente());
  grid_->Reordenar();
  EXPECT_EQ(Columna(*grid_, 0), (QStringList{"a", "b", "c"}));
  EXPECT_FALSE(grid_->OrdenacionPendiente());
}

TEST_F(GridOrden, TextChangesDoNotResort) {
  grid_->SetAutoOrdenar(true);
  grid_->OrdenarItems(0, true);
  grid_->BloquearActualizacion();
  AnadirItem({QStringLiteral("b")});
  AnadirItem({QStringLiteral("a")});
  grid_->DesbloquearActualizacion();
  EXPECT_EQ(Columna(*grid_, 0), (QStringList{"a", "b"}));
  // Editing a text after the sort leaves "z" first; only additions or a new sort reorder.
  grid_->ObtenerItem(0)->AsignarTexto(0, QStringLiteral("z"));
  EXPECT_EQ(Columna(*grid_, 0), (QStringList{"z", "b"}));
}

}  // namespace
