// The version-data library: installed memory and the product's version data file.
#include "interfaces/Verkit.h"
#include "platform/ini.h"
#include "platform/library.h"
#include "platform/system.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const char* kDataFile = "VersionData.ini";

struct VersionData {
  bool loaded = false;
  bool technology = false;
  int language = 1;
  std::map<std::string, std::string> texts;  // "<id>.<language>" -> text
};

std::mutex gLock;
VersionData gData;

fs::path dataFile(const char* folder) { return fs::path(folder) / kDataFile; }

// Accepts only text that std::stoi uses entirely. "12" gives 12, while "12a", "" and out-of-range
// values give fallback.
int toInt(const std::string& text, int fallback) {
  try {
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    return used == text.size() ? value : fallback;
  } catch (const std::exception&) {
    return fallback;
  }
}

}  // namespace

ORVAN_EXPORT unsigned long VERKIT_GETSYSTEMMEMORY() {
  // The byte count is cut down to whole MiB, then an odd count is raised by one; for example, 2047
  // gives 2048.
  unsigned long mb = static_cast<unsigned long>(platform::physicalMemoryBytes() >> 20);
  if (mb & 1) ++mb;
  return mb;
}

ORVAN_EXPORT int VERKIT_CARGARDATOSVERSION(const char* productFolder) {
  std::error_code ec;
  if (!productFolder || !*productFolder || !fs::is_directory(productFolder, ec)) return 0;
  const fs::path file = dataFile(productFolder);
  // The file is read into a local copy outside the lock, which is then moved into gData under it.
  // Readers see either the old data or the new data, never a half-read mix.
  VersionData data;
  data.loaded = true;
  data.technology = platform::iniReadString(file, "Version", "Technology", "0") == "1";
  data.language = toInt(platform::iniReadString(file, "Version", "Language", "1"), 1);
  for (const std::string& key : platform::iniKeyNames(file, "Texts"))
    data.texts[key] = platform::iniReadString(file, "Texts", key, "");
  std::lock_guard lock(gLock);
  gData = std::move(data);
  return 1;
}

ORVAN_EXPORT int VERKIT_GRABARDATOSVERSION(const char* productFolder) {
  std::error_code ec;
  if (!productFolder || !*productFolder || !fs::is_directory(productFolder, ec)) return 0;
  std::lock_guard lock(gLock);
  if (!gData.loaded) return 0;
  const fs::path file = dataFile(productFolder);
  bool ok = platform::iniWriteString(file, "Version", "Technology", gData.technology ? "1" : "0") &&
            platform::iniWriteString(file, "Version", "Language", std::to_string(gData.language));
  // The write comes before && ok, so every key is still written after an earlier failure; a single
  // failure makes the result 0.
  for (const auto& [key, text] : gData.texts) ok = platform::iniWriteString(file, "Texts", key, text) && ok;
  return ok ? 1 : 0;
}

ORVAN_EXPORT int VERKIT_ESTAINSTALACIONBRENNORACTIVADA() {
  std::lock_guard lock(gLock);
  return gData.loaded && gData.technology ? 1 : 0;
}

ORVAN_EXPORT int VERKIT_OBTENERCADENAMULTIIDIOMA(int id, int language, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  std::lock_guard lock(gLock);
  if (!gData.loaded) return 0;
  auto it = gData.texts.find(std::to_string(id) + "." + std::to_string(language));
  // When the requested language has no text, the language-1 text for the same id is used.
  if (it == gData.texts.end()) it = gData.texts.find(std::to_string(id) + ".1");
  if (it == gData.texts.end()) return 0;
  // The text is cut to size - 1 bytes to leave room for the terminator; with size 5, "Hello world"
  // is returned as "Hell".
  const std::size_t n = std::min(it->second.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(buffer, it->second.data(), n);
  buffer[n] = '\0';
  return 1;
}

ORVAN_EXPORT int VERKIT_OBTENERIDIOMAACTUAL() {
  std::lock_guard lock(gLock);
  // Before a successful load, language 1 is reported.
  return gData.loaded ? gData.language : 1;
}
