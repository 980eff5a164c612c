// Shared libraries loaded at run time by their product file names. "ZirCfg.dll" is the host
// file ZirCfg.so, "AvJobs.exe" the program AvJobs; names are looked up without regard to case
// inside their folder. Libraries are opened with RTLD_LAZY | RTLD_LOCAL: a library whose
// dependencies are missing (or older than the versions it was built against) still fails to
// load, the exports of two libraries never mix, and a function is bound the first time it is
// called rather than all at once, which keeps the console's start short (the product's
// libraries are linked with every symbol defined, -Wl,--no-undefined).
//
// Ordinals: ordinal N of a library is its exported C symbol "Ordinal_<N>" (decimal, no
// leading zeros, 1..65535). A library bound by ordinal declares each such export with
// ORVAN_ORDINAL_EXPORT, for instance
//     ORVAN_ORDINAL_EXPORT(37) int ORVAN_ORDINAL_NAME(37)(int flags);
// which defines the exported function Ordinal_37.
//
// Failures set lastError(): kInvalidParameter (empty name, a name over kMaxLibraryPath
// characters, NUL inside, ordinal 0 or over 65535, null module), kModuleNotFound (no such
// file, or a file that cannot be loaded as a library), kProcNotFound (no such export).
#pragma once

#include "platform/error.h"

#include <filesystem>
#include <string>
#include <string_view>

#define ORVAN_EXPORT extern "C" __attribute__((visibility("default")))
// Declares the export of ordinal N: ORVAN_ORDINAL_EXPORT(37) int ORVAN_ORDINAL_NAME(37)(int);
#define ORVAN_ORDINAL_EXPORT(n) ORVAN_EXPORT
#define ORVAN_ORDINAL_NAME(n) Ordinal_##n

namespace platform {

using ModuleHandle = void*;

// The longest name or path loadLibrary accepts (the console's MAX_PATH - 1).
inline constexpr std::size_t kMaxLibraryPath = 259;

enum class LoadFlags {
  // A bare name: the program's own folder (programPath().parent_path()), then the host's
  // library search path. A path: that file.
  Standard,
  // A path: that file. Its own folder serves its dependencies through the RPATH $ORIGIN
  // every component is built with. A bare name: the program's folder only.
  AlteredSearchPath,
};

// Loads a library by product name ("QXUPDATE.DLL") or by path (any name holding "/").
// Returns null on failure. Each successful load must be matched by freeLibrary.
ModuleHandle loadLibrary(std::string_view nameOrPath, LoadFlags flags = LoadFlags::Standard);
void freeLibrary(ModuleHandle module);
// A module already loaded by this process (by product name or path), without adding a
// reference; null when it is not loaded.
ModuleHandle moduleLoaded(std::string_view name);

void* resolveSymbol(ModuleHandle module, std::string_view name);
// The export "Ordinal_<ordinal>".
void* resolveOrdinal(ModuleHandle module, unsigned ordinal);

template <typename Fn>
Fn resolveAs(ModuleHandle module, std::string_view name) {
  return reinterpret_cast<Fn>(resolveSymbol(module, name));
}
template <typename Fn>
Fn resolveOrdinalAs(ModuleHandle module, unsigned ordinal) {
  return reinterpret_cast<Fn>(resolveOrdinal(module, ordinal));
}

// The host file name of a product file name: "X.dll" -> "X.so", "X.exe" -> "X" (suffixes in
// any case), others as they are.
std::string hostFileName(std::string_view productName);
// Finds an existing file of that product name inside a folder, without regard to case (an
// exact match is preferred). Returns an empty path when there is none.
std::filesystem::path findProductFile(const std::filesystem::path& folder, std::string_view productName);

// The full path of the running program (its folder is programPath().parent_path()), and of
// a loaded module (null module: the program itself).
std::filesystem::path programPath();
std::filesystem::path modulePath(ModuleHandle module);

}  // namespace platform
