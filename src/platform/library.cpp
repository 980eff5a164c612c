/*
 * Maps product-style module names onto host shared objects and wraps the dynamic loader, reporting
 * outcomes through setLastError. hostFileName turns .dll into .so and drops .exe, findProductFile
 * looks for that file in one folder without regard to case, and locate picks the folder: the given
 * path's folder, or the running program's folder for a bare name. loadLibrary, moduleLoaded and
 * the resolve functions build on these with dlopen, dl_iterate_phdr and dlsym.
 */
#include "platform/library.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>
#include <algorithm>
#include <climits>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

bool endsWithNoCase(std::string_view s, std::string_view suffix) {
  // Strictly longer, so a name that is only the suffix, such as ".dll", is left unchanged by
  // hostFileName.
  return s.size() > suffix.size() && equalNoCase(s.substr(s.size() - suffix.size()), suffix);
}

bool isPath(std::string_view name) { return name.find('/') != std::string_view::npos; }

bool validName(std::string_view name) {
  // An embedded NUL would cut the name short when it is handed to the loader as a C string.
  return !name.empty() && name.size() <= kMaxLibraryPath && name.find('\0') == std::string_view::npos;
}

ModuleHandle openFile(const fs::path& file, int extraFlags = 0) {
  return ::dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL | extraFlags);
}

// The file a product name or path designates, found without regard to case; empty if none.
fs::path locate(std::string_view nameOrPath) {
  if (isPath(nameOrPath)) {
    fs::path given(nameOrPath);
    return findProductFile(given.parent_path(), given.filename().string());
  }
  return findProductFile(programPath().parent_path(), nameOrPath);
}

}  // namespace

std::string hostFileName(std::string_view productName) {
  // E.g. "Shell.DLL" becomes "Shell.so" and "tool.EXE" becomes "tool"; the stem keeps its case.
  if (endsWithNoCase(productName, ".dll")) return std::string(productName.substr(0, productName.size() - 4)) + ".so";
  if (endsWithNoCase(productName, ".exe")) return std::string(productName.substr(0, productName.size() - 4));
  return std::string(productName);
}

fs::path findProductFile(const fs::path& folder, std::string_view productName) {
  // Names with a slash are refused here; locate splits a path into folder and file name before
  // calling.
  if (productName.empty() || productName.find('/') != std::string_view::npos) return {};
  const std::string host = hostFileName(productName);
  const fs::path dir = folder.empty() ? fs::path(".") : folder;
  std::error_code ec;
  // An exact match wins without reading the folder.
  if (fs::is_regular_file(dir / host, ec)) return dir / host;
  std::vector<fs::path> matches;
  // An iteration error ends the scan quietly, keeping whatever matched so far.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (equalNoCase(entry, host) && it->is_regular_file(ec)) matches.push_back(it->path());
  }
  if (matches.empty()) return {};
  // Sorting makes the choice among case variants such as "LIB.so" and "lib.so" independent of
  // directory order: the one that compares first wins.
  std::sort(matches.begin(), matches.end());
  return matches.front();
}

ModuleHandle loadLibrary(std::string_view nameOrPath, LoadFlags flags) {
  if (!validName(nameOrPath)) {
    setLastError(kInvalidParameter);
    return nullptr;
  }
  ModuleHandle module = nullptr;
  // A file found at the given path, or in the program's folder for a bare name, takes precedence
  // over the host loader's search.
  if (fs::path file = locate(nameOrPath); !file.empty()) {
    module = openFile(file);
  } else if (!isPath(nameOrPath) && flags == LoadFlags::Standard) {
    // The host loader's own search (LD_LIBRARY_PATH, the cache, system folders).
    module = ::dlopen(hostFileName(nameOrPath).c_str(), RTLD_LAZY | RTLD_LOCAL);
  }
  // A path that was not found, or a bare name with non-Standard flags, never reaches the host
  // search and fails here with kModuleNotFound.
  if (!module) {
    ::dlerror();  // drop the loader's message; callers read lastError()
    setLastError(kModuleNotFound);
    return nullptr;
  }
  setLastError(kSuccess);
  return module;
}

void freeLibrary(ModuleHandle module) {
  if (module) ::dlclose(module);
}

ModuleHandle moduleLoaded(std::string_view name) {
  if (!validName(name)) {
    setLastError(kInvalidParameter);
    return nullptr;
  }
  fs::path file;
  if (isPath(name)) {
    // For a path, only the file at that location counts, matched without regard to case.
    file = locate(name);
  } else {
    // Any loaded object whose file name matches, wherever it was loaded from.
    struct Search {
      std::string host;
      std::string found;
    } search{hostFileName(name), {}};
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) -> int {
          auto* s = static_cast<Search*>(data);
          // Entries without a name are skipped with 0, which continues the walk; a match returns
          // 1, which stops it at the first hit.
          if (!info->dlpi_name || !*info->dlpi_name) return 0;
          std::string_view path(info->dlpi_name);
          // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole name is the
          // base.
          std::string_view base = path.substr(path.rfind('/') + 1);
          if (!equalNoCase(base, s->host)) return 0;
          s->found = std::string(path);
          return 1;
        },
        &search);
    file = search.found;
  }
  // RTLD_NOLOAD returns a handle only when that file is already loaded and never loads it.
  ModuleHandle module = file.empty() ? nullptr : openFile(file, RTLD_NOLOAD);
  if (!module) {
    ::dlerror();
    setLastError(kModuleNotFound);
    return nullptr;
  }
  ::dlclose(module);  // RTLD_NOLOAD added a reference; the caller gets none
  setLastError(kSuccess);
  return module;
}

void* resolveSymbol(ModuleHandle module, std::string_view name) {
  if (!module || name.empty() || name.find('\0') != std::string_view::npos) {
    setLastError(kInvalidParameter);
    return nullptr;
  }
  // Copied to get a NUL-terminated string. The dlerror call after it clears any pending message,
  // so a message after dlsym belongs to this lookup; a null address also counts as not found.
  const std::string symbol(name);
  ::dlerror();
  void* address = ::dlsym(module, symbol.c_str());
  if (::dlerror() != nullptr || !address) {
    setLastError(kProcNotFound);
    return nullptr;
  }
  setLastError(kSuccess);
  return address;
}

void* resolveOrdinal(ModuleHandle module, unsigned ordinal) {
  if (ordinal == 0 || ordinal > 65535) {
    setLastError(kInvalidParameter);
    return nullptr;
  }
  // Ordinals are looked up as exported symbols named Ordinal_ followed by the decimal number, e.g.
  // 7 becomes Ordinal_7.
  return resolveSymbol(module, "Ordinal_" + std::to_string(ordinal));
}

fs::path programPath() {
  std::error_code ec;
  // The link target of /proc/self/exe; empty when it cannot be read.
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

fs::path modulePath(ModuleHandle module) {
  // A null handle stands for the program itself.
  if (!module) return programPath();
  link_map* map = nullptr;
  if (::dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map) {
    ::dlerror();
    setLastError(kInvalidParameter);
    return {};
  }
  // An entry with an empty name is answered with programPath.
  if (!map->l_name || !*map->l_name) return programPath();
  std::error_code ec;
  fs::path path = fs::absolute(map->l_name, ec);
  // A relative loader name is made absolute against the current folder; if that fails, the name is
  // returned as recorded.
  return ec ? fs::path(map->l_name) : path;
}

}  // namespace platform
