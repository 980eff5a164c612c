#include "grid/Sorter.h"

#include "services/Assertion.h"

#include <cstdlib>

namespace {

// qsort takes no context, so the comparison in use is kept here for the duration of a sort
// (sorting happens on the user-interface thread; a comparison that sorts again is allowed).
thread_local const TCompararItemsProc* comparacionActual = nullptr;

int CompararParaQsort(const void* a, const void* b) {
  return (*comparacionActual)(*static_cast<void* const*>(a), *static_cast<void* const*>(b));
}

bool EstaOrdenada(const std::vector<void*>& lista, const TCompararItemsProc& comparar) {
  for (std::size_t i = 1; i < lista.size(); ++i)
    if (comparar(lista[i - 1], lista[i]) > 0) return false;
  return true;
}

}  // namespace

void OrdenarLista(std::vector<void*>& lista, const TCompararItemsProc& compararItemsProc) {
  if (!ORVAN_ASSERT(compararItemsProc, "Sorter", "CompararItemsProc != 0")) return;
  if (lista.size() < 2 || EstaOrdenada(lista, compararItemsProc)) return;

  std::vector<void*> temporal(lista);
  const TCompararItemsProc* anterior = comparacionActual;
  comparacionActual = &compararItemsProc;
  std::qsort(temporal.data(), temporal.size(), sizeof(void*), CompararParaQsort);
  comparacionActual = anterior;
  lista.swap(temporal);
}
