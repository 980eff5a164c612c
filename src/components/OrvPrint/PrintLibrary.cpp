/*
 * Loads the print library of a folder once and keeps its three resolved functions in a static map,
 * guarded by a mutex so concurrent callers share one load. The returned pointer stays valid
 * because std::map never moves its elements on insert. A failed search, load or resolve stores
 * nothing, so a later call tries again.
 */
#include "PrintLibrary.h"

#include "platform/library.h"

#include <map>
#include <mutex>

namespace orvprint {

const PrintLibrary* LoadPrintLibrary(const std::filesystem::path& folder) {
  static std::mutex lock;
  static std::map<std::filesystem::path, PrintLibrary> loaded;
  std::lock_guard guard(lock);
  // A folder already loaded returns its cached table without touching the module again; the module
  // handle itself is never freed once stored.
  if (auto found = loaded.find(folder); found != loaded.end()) return &found->second;
  const std::filesystem::path file = platform::findProductFile(folder, ORVPRINT_LIBRARY);
  if (file.empty()) return nullptr;
  platform::ModuleHandle module = platform::loadLibrary(file.string(), platform::LoadFlags::AlteredSearchPath);
  if (!module) return nullptr;
  PrintLibrary library;
  library.choosePrinter = platform::resolveAs<ORVPRINT_ChoosePrinter_Fn>(module, ORVPRINT_CHOOSE_PRINTER);
  library.freeChoice = platform::resolveAs<ORVPRINT_FreeChoice_Fn>(module, ORVPRINT_FREE_CHOICE);
  library.printGrid = platform::resolveAs<ORVPRINT_PrintGrid_Fn>(module, ORVPRINT_PRINT_GRID);
  // A library lacking any of the three functions is unloaded at once, so a partial table is never
  // handed out or cached.
  if (!library.choosePrinter || !library.freeChoice || !library.printGrid) {
    platform::freeLibrary(module);
    return nullptr;
  }
  return &loaded.emplace(folder, library).first->second;
}

}  // namespace orvprint
