/*
 * Locates the product's folders through the registry, or through the location of a loaded module
 * or of the program, reads the language and product id from the registry, reads product files, and
 * starts product programs. GetInstallDir tries the registry value first and falls back to the
 * module folder; product file paths, file reads and program starts are all built on top of it. The
 * buffer forms return false when they cannot produce a path. The string forms wrap them with
 * kMaxPath buffers and give an empty string on failure.
 */
#include "services/ProductEnvironment.h"

#include "platform/library.h"
#include "platform/process.h"
#include "services/BufferText.h"
#include "services/RegistryIni.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// Indexed by language index: index 1 gives "eng", which is also GetLanguageIndex's result when the
// registry has no value.
const char* const LanguageCodeTable[kLanguageCount + 1] = {
    "spa", "eng", "por", "fre", "ger", "ita", "fin",    "slo", "rus", "swe", "cat", "por-BR", "chi", "jpn",
    "baq", "gre", "pol", "slv", "dut", "bul", "chi-TW", "cze", "hun", "dan", "kor", "tur",    ""};

// Needs room for the separator and the NUL past the current length. With size 10, a 7- or
// 8-character path gets the separator, but a 9-character path fails because 9 + 2 > 10. An empty
// path has no separator, so it becomes just the separator.
bool EnsureTrailingBackslash(char* path, std::size_t size) {
  if (!path) return false;
  const std::size_t length = std::strlen(path);
  const char* last = std::strrchr(path, kPathSeparator);
  if (last && last[1] == '\0') return true;
  if (length + 2 > size) return false;
  path[length] = kPathSeparator;
  path[length + 1] = '\0';
  return true;
}

// An empty string also gets the separator, giving a one-character path.
std::string EnsureTrailingBackslash(std::string path) {
  if (path.empty() || path.back() != kPathSeparator) path += kPathSeparator;
  return path;
}

// A named module must already be loaded, because this only looks it up and fails otherwise. With
// no name, the program's own folder is used. A folder of "/opt/x" becomes "/opt/x/", which is 7
// characters and so needs size 9 or more.
bool GetModuleDir(char* out, std::size_t size, const char* module) {
  EmptyBuffer(out, size);
  if (!out) return false;
  fs::path folder;
  if (module && *module) {
    platform::ModuleHandle handle = platform::moduleLoaded(module);
    if (!handle) return false;
    folder = platform::modulePath(handle).parent_path();
  } else {
    folder = platform::programPath().parent_path();
  }
  if (folder.empty()) return false;
  const std::string text = EnsureTrailingBackslash(folder.string());
  // Room for the folder, its NUL and one more character, as the callers expect.
  if (size < text.size() + 2) return false;
  return CopyPathToBuffer(out, size, text);
}

// Both the registry read and the fallback are limited to size - 1, which keeps one byte free for
// the separator that EnsureTrailingBackslash appends. A size below 2 would leave no room at all.
// An empty registry value counts as missing.
bool GetInstallDir(char* out, std::size_t size, const char* module) {
  if (!out || size < 2) {
    EmptyBuffer(out, size);
    return false;
  }
  if (RegReadString(kProductRegKey, "Instalador", out, size - 1) && out[0]) {
    EnsureTrailingBackslash(out, size);
    return true;
  }
  return GetModuleDir(out, size - 1, module);
}

// The install folder ends with the separator, so fileName is appended directly: "/opt/x/" plus
// "orvan.chp" gives "/opt/x/orvan.chp".
bool GetProductFilePath(char* out, const char* fileName, std::size_t size, const char* module) {
  EmptyBuffer(out, size);
  if (!out || !fileName) return false;
  char folder[kMaxPath];
  if (!GetInstallDir(folder, sizeof folder, module) || !folder[0]) return false;
  // A path that does not fit with its NUL leaves the buffer empty.
  return CopyPathToBuffer(out, size, std::string(folder) + fileName);
}

// The trailing slash in the name keeps the result shaped like the other folder results. This
// always uses the default module.
bool GetFirewallDir(char* out, std::size_t size) { return GetProductFilePath(out, "Firewall/", size); }

// Reads the shield's folder with the same size - 1 room as GetInstallDir, but has no fallback
// folder.
char* GetShieldDir(char* out, std::size_t size) {
  if (!out || size < 2 || !RegReadString(kShieldRegKey, "InstallDir", out, size - 1) || !out[0]) {
    EmptyBuffer(out, size);
    return nullptr;
  }
  EnsureTrailingBackslash(out, size);
  return out;
}

// The value is returned as stored; 1 when the registry has none.
std::uint32_t GetLanguageIndex() {
  std::uint32_t value = 1;
  return RegReadDword(kProductRegKey, "Language", &value) ? value : 1;
}

// 0 when the registry has no product id.
std::uint32_t GetProductId() {
  std::uint32_t value = 0;
  return RegReadDword(kProductRegKey, "PRODUCT_ID", &value) ? value : 0;
}

// A file found by platform::findProductFile wins; otherwise the plain join of folder and name is
// tried.
bool ReadProductFile(const char* fileName, const char* folder, void* buffer, std::size_t count) {
  if (!fileName) return false;
  std::string base = folder ? EnsureTrailingBackslash(folder) : InstallFolder();
  fs::path path = platform::findProductFile(base, fileName);
  if (path.empty()) path = fs::path(base) / fileName;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  if (buffer && count) in.read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
  return true;
}

std::string InstallFolder() {
  char folder[kMaxPath];
  return GetInstallDir(folder, sizeof folder) ? folder : std::string();
}

std::string ProductFilePath(const char* fileName) {
  char path[kMaxPath];
  return GetProductFilePath(path, fileName, sizeof path) ? path : std::string();
}

// Blanks outside quotes end an argument, and quotes toggle grouping without being kept. There is
// no escaping, so `a "b c" ""` gives "a", "b c" and an empty argument, and ab"c d" gives "abc d".
std::vector<std::string> SplitCommandLine(const std::string& text) {
  std::vector<std::string> args;
  std::string current;
  bool inQuotes = false, haveArg = false;
  for (char c : text) {
    if (c == '"') {
      inQuotes = !inQuotes;
      haveArg = true;
    } else if ((c == ' ' || c == '\t') && !inQuotes) {
      if (haveArg) args.push_back(current);
      current.clear();
      haveArg = false;
    } else {
      current += c;
      haveArg = true;
    }
  }
  if (haveArg) args.push_back(current);
  return args;
}

// Unlike ReadProductFile there is no plain-join fallback: the program must be found by
// platform::findProductFile, or nothing starts.
bool RunProductProgram(const char* program, const std::vector<std::string>& arguments, const char* module) {
  if (!program || !*program) return false;
  char folder[2 * kMaxPath];
  if (!GetInstallDir(folder, sizeof folder, module) || !folder[0]) return false;
  const fs::path path = platform::findProductFile(folder, program);
  if (path.empty()) return false;
  return platform::startProcess(path, arguments);
}

// Null arguments mean the program starts with no arguments.
bool RunProductProgram(const char* program, const char* arguments, const char* module) {
  return RunProductProgram(program, arguments ? SplitCommandLine(arguments) : std::vector<std::string>{}, module);
}
