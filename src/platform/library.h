// Shared libraries loaded at run time by their product file names. "ZirCfg.dll" is the host
// file ZirCfg.so; names are looked up without regard to case inside their folder. Exports are
// resolved by name, or by ordinal: ordinal N is the exported C symbol "Ordinal_<N>"
// (see ORVAN_ORDINAL_EXPORT below). Failures set lastError(): kInvalidParameter,
// kModuleNotFound, kProcNotFound.
#pragma once

#include "platform/error.h"

#include <filesystem>
#include <string>
#include <string_view>

#define ORVAN_EXPORT extern "C" __attribute__((visibility("default")))
// Declares the export of ordinal N: ORVAN_ORDINAL_EXPORT(37) int Ordinal_37(int);
#define ORVAN_ORDINAL_EXPORT(n) ORVAN_EXPORT

namespace platform {

using ModuleHandle = void*;

enum class LoadFlags {
  Standard,            // search the console's folder, then the host's library path
  AlteredSearchPath,   // a path: its own folder is searched first for its dependencies
};

// Loads a library by product name ("QXUPDATE.DLL") or by path. Returns null on failure.
// Each successful load must be matched by freeLibrary.
ModuleHandle loadLibrary(std::string_view nameOrPath, LoadFlags flags = LoadFlags::Standard);
void freeLibrary(ModuleHandle module);
// A module already loaded by this process (by product name), without adding a reference;
// null when it is not loaded.
ModuleHandle moduleLoaded(std::string_view name);

void* resolveSymbol(ModuleHandle module, std::string_view name);
void* resolveOrdinal(ModuleHandle module, unsigned ordinal);

template <typename Fn>
Fn resolveAs(ModuleHandle module, std::string_view name) {
  return reinterpret_cast<Fn>(resolveSymbol(module, name));
}
template <typename Fn>
Fn resolveOrdinalAs(ModuleHandle module, unsigned ordinal) {
  return reinterpret_cast<Fn>(resolveOrdinal(module, ordinal));
}

// The host file name of a product file name: "X.dll" -> "X.so", "X.exe" -> "X", others as
// they are.
std::string hostFileName(std::string_view productName);
// Finds an existing file of that product name inside a folder, without regard to case.
// Returns an empty path when there is none.
std::filesystem::path findProductFile(const std::filesystem::path& folder,
                                      std::string_view productName);

// The folder of the running program, and the full path of a loaded module (empty name: the
// program itself).
std::filesystem::path programPath();
std::filesystem::path modulePath(ModuleHandle module);

}  // namespace platform
