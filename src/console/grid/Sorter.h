// Sorting of a list of pointers with a caller's comparison. A list already in order is left
// untouched (so equal keys keep their places); otherwise the C library's quicksort runs over
// a temporary array, which may reorder equal keys.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

using TCompararItemsProc = std::function<int(void* item1, void* item2)>;

// Sorts the list in place; reports a missing comparison and leaves the list as it is.
void OrdenarLista(std::vector<void*>& lista, const TCompararItemsProc& compararItemsProc);

template <typename T>
void OrdenarLista(std::vector<T*>& lista, const std::function<int(T*, T*)>& comparar) {
  std::vector<void*> temporal(lista.begin(), lista.end());
  TCompararItemsProc proc;
  if (comparar) proc = [&comparar](void* a, void* b) { return comparar(static_cast<T*>(a), static_cast<T*>(b)); };
  OrdenarLista(temporal, proc);
  for (std::size_t i = 0; i < lista.size(); ++i) lista[i] = static_cast<T*>(temporal[i]);
}
