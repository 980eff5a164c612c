#include "AnalysisSystem.h"

#include "platform/library.h"

#include <cstring>
#include <set>

namespace {

std::mutex gSystemsLock;
std::set<AnalysisSystem*> gSystems;

}  // namespace

AnalysisSystem* systemOf(AS_HANDLE handle) {
  std::lock_guard lock(gSystemsLock);
  auto* system = static_cast<AnalysisSystem*>(handle);
  return gSystems.count(system) ? system : nullptr;
}

ORVAN_EXPORT AS_HANDLE AS_InitializeAnalysisSystem(int, const char* workFolder, int) {
  auto* system = new AnalysisSystem;
  if (workFolder) system->workFolder = workFolder;
  std::lock_guard lock(gSystemsLock);
  gSystems.insert(system);
  return system;
}

ORVAN_EXPORT void AS_FreeAnalysisSystem(AS_HANDLE handle) {
  AnalysisSystem* system = nullptr;
  {
    std::lock_guard lock(gSystemsLock);
    auto it = gSystems.find(static_cast<AnalysisSystem*>(handle));
    if (it == gSystems.end()) return;
    system = *it;
    gSystems.erase(it);
  }
  for (auto& [key, file] : system->files)
    if (file->file) std::fclose(file->file);
  delete system;
}

ORVAN_EXPORT int AS_SetConfigString(AS_HANDLE handle, int id, char* buffer, int size) {
  AnalysisSystem* system = systemOf(handle);
  if (!system) return QSKAS_ERROR;
  std::lock_guard lock(system->lock);
  if (!buffer || size < 0) {
    system->lastError = QSKAS_ERR_INVALID_PARAMETER;
    return QSKAS_ERROR;
  }
  system->config[id] = std::string(buffer, strnlen(buffer, static_cast<std::size_t>(size)));
  return QSKAS_OK;
}

ORVAN_EXPORT int AS_GetConfigString(AS_HANDLE handle, int id, char* buffer, int size) {
  AnalysisSystem* system = systemOf(handle);
  if (!system) return QSKAS_ERROR;
  std::lock_guard lock(system->lock);
  if (!buffer || size <= 0) {
    system->lastError = QSKAS_ERR_INVALID_PARAMETER;
    return QSKAS_ERROR;
  }
  buffer[0] = '\0';
  auto it = system->config.find(id);
  if (it == system->config.end()) return QSKAS_ERROR;
  if (it->second.size() >= static_cast<std::size_t>(size)) {
    system->lastError = QSKAS_ERR_INSUFFICIENT_BUFFER;
    return QSKAS_ERR_INSUFFICIENT_BUFFER;
  }
  std::memcpy(buffer, it->second.c_str(), it->second.size() + 1);
  return QSKAS_OK;
}

ORVAN_EXPORT int AS_UpdateSystem(AS_HANDLE handle, const char*, AS_UPDATE_INFO*, int) {
  if (AnalysisSystem* system = systemOf(handle)) {
    std::lock_guard lock(system->lock);
    system->lastError = QSKAS_NOT_AVAILABLE;
  }
  return QSKAS_NOT_AVAILABLE;
}
