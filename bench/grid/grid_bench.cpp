// Costs of the grid with large lists: filling with a pending sort, sorting by a text column
// (unordered and already ordered), repainting (a 100,000-row grid against a 30-row one) and
// the linear look-ups.
#include "grid/RSGrid.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>
#include <random>

namespace {

QString PalabraAleatoria(std::mt19937& generador) {
  static const char letras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::uniform_int_distribution<int> longitud(6, 16), letra(0, 51);
  QString palabra;
  const int n = longitud(generador);
  for (int i = 0; i < n; ++i) palabra += QLatin1Char(letras[letra(generador)]);
  return palabra;
}

std::vector<QStringList> Filas(int n) {
  std::mt19937 generador(12345);
  std::vector<QStringList> filas;
  filas.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    filas.push_back({PalabraAleatoria(generador), PalabraAleatoria(generador), QString::number(i)});
  return filas;
}

std::unique_ptr<TRSGrid> NuevoGrid(bool mostrar) {
  auto grid = std::make_unique<TRSGrid>();
  for (const char* titulo : {"Evento", "Fecha", "Resultado"}) {
    TRSColumn* column = grid->Columns()->Add();
    column->SetText(QString::fromUtf8(titulo));
    column->SetWidth(180);
  }
  grid->resize(652, 446);
  if (mostrar) {
    grid->show();
    QApplication::processEvents();
  }
  return grid;
}

void Rellenar(TRSGrid& grid, const std::vector<QStringList>& filas) {
  grid.BloquearNotificacionCambios();
  grid.BloquearActualizacion();
  for (const QStringList& fila : filas) grid.AnadirItem()->AsignarTextos(fila);
  grid.DesbloquearActualizacion();
  grid.DesbloquearNotificacionCambios();
}

// Adding N items inside one update lock with AutoOrdenar: one sort, at the unlock.
void BM_AnadirConAutoOrdenar(benchmark::State& state) {
  const auto filas = Filas(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto grid = NuevoGrid(false);
    grid->SetAutoOrdenar(true);
    grid->OrdenarItems(0, true);
    state.ResumeTiming();
    Rellenar(*grid, filas);
    state.PauseTiming();
    grid.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnadirConAutoOrdenar)->Arg(100000)->Unit(benchmark::kMillisecond);

// Sorting by a text column from an unordered list: columns 0 and 1 are independent random
// words, so each sort starts from an order unrelated to its key.
void BM_OrdenarTextoDesordenado(benchmark::State& state) {
  auto grid = NuevoGrid(false);
  grid->SetAutoOrdenar(true);
  Rellenar(*grid, Filas(static_cast<int>(state.range(0))));
  int columna = 0;
  for (auto _ : state) {
    grid->OrdenarItems(columna, true);
    columna = 1 - columna;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OrdenarTextoDesordenado)->Arg(100000)->Unit(benchmark::kMillisecond);

// Sorting a list already in order: one pass of comparisons, no quicksort.
void BM_OrdenarTextoYaOrdenado(benchmark::State& state) {
  auto grid = NuevoGrid(false);
  grid->SetAutoOrdenar(true);
  Rellenar(*grid, Filas(static_cast<int>(state.range(0))));
  grid->OrdenarItems(0, true);
  for (auto _ : state) grid->OrdenarItems(0, true);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OrdenarTextoYaOrdenado)->Arg(100000)->Unit(benchmark::kMillisecond);

// A full repaint of the client area; only the visible rows are drawn, so the cost should not
// depend on the number of items. Compare the 30 and 100,000 row figures.
void BM_RepintadoCompleto(benchmark::State& state) {
  auto grid = NuevoGrid(true);
  Rellenar(*grid, Filas(static_cast<int>(state.range(0))));
  grid->SeleccionarRango(2, 4, true);
  // The large list is looked at in its middle; the small one from its top.
  if (state.range(0) > 1000) grid->AsignarPosicionScrollVertical(static_cast<int>(state.range(0)) / 2);
  QWidget* viewport = grid->viewport();
  QImage imagen(viewport->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    viewport->render(&imagen);
    benchmark::DoNotOptimize(imagen.constBits());
  }
  state.counters["filas_visibles"] = grid->ObtenerIndiceUltimoVisible() - grid->ObtenerIndicePrimerVisible() + 1;
}
BENCHMARK(BM_RepintadoCompleto)->Arg(30)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The linear look-ups, at their worst (the last item).
void BM_ObtenerIndiceItem(benchmark::State& state) {
  auto grid = NuevoGrid(false);
  Rellenar(*grid, Filas(static_cast<int>(state.range(0))));
  TRSGridItem* ultimo = grid->ObtenerItem(grid->ObtenerNumItems() - 1);
  for (auto _ : state) benchmark::DoNotOptimize(grid->ObtenerIndiceItem(ultimo));
}
BENCHMARK(BM_ObtenerIndiceItem)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_BuscarItemConDatos(benchmark::State& state) {
  auto grid = NuevoGrid(false);
  Rellenar(*grid, Filas(static_cast<int>(state.range(0))));
  static int marca = 0;
  grid->ObtenerItem(grid->ObtenerNumItems() - 1)->AsignarDatos(&marca);
  for (auto _ : state) benchmark::DoNotOptimize(grid->BuscarItemConDatos(&marca));
}
BENCHMARK(BM_BuscarItemConDatos)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
