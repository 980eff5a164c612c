/*
 * Keeps a fixed table of live AnalysisSystem objects so an opaque AS_HANDLE can be checked before
 * use, and creates, frees and configures those systems. Creation fills the first empty slot under
 * gSlotsLock. Freeing clears the slot under that lock, then closes the system's files and deletes
 * it. systemOf scans the slots without a lock, and each call here then takes the system's own lock
 * before touching its fields.
 */
#include "AnalysisSystem.h"

#include "platform/library.h"

#include <array>
#include <atomic>
#include <cstring>
#include <memory>

namespace {

// The live systems. Lookups read the slots without a lock (every call of the library makes
// one, a million times in a signature-file walk); adding and removing take gSlotsLock.
constexpr std::size_t kMaxSystems = 256;
std::mutex gSlotsLock;
std::array<std::atomic<AnalysisSystem*>, kMaxSystems> gSlots{};
// High-water mark of used slots. A free never lowers it, so a cleared slot stays in the scan and
// simply matches nothing.
std::atomic<std::size_t> gSlotsUsed{0};

}  // namespace

AnalysisSystem* systemOf(AS_HANDLE handle) {
  auto* system = static_cast<AnalysisSystem*>(handle);
  if (!system) return nullptr;
  const std::size_t used = gSlotsUsed.load(std::memory_order_acquire);
  for (std::size_t i = 0; i < used; ++i)
    if (gSlots[i].load(std::memory_order_acquire) == system) return system;
  return nullptr;
}

// Null when kMaxSystems systems are alive already.
ORVAN_EXPORT AS_HANDLE AS_InitializeAnalysisSystem(int, const char* workFolder, int) {
  auto system = std::make_unique<AnalysisSystem>();
  if (workFolder) system->workFolder = workFolder;
  std::lock_guard lock(gSlotsLock);
  const std::size_t used = gSlotsUsed.load(std::memory_order_relaxed);
  for (std::size_t i = 0; i < kMaxSystems; ++i) {
    if (gSlots[i].load(std::memory_order_relaxed)) continue;
    // The pointer is stored before the count is raised, both with release, so a lock-free reader
    // that sees the new count also sees the pointer. Example: slots 0 and 1 are used and slot 0 is
    // freed; the next system takes slot 0 and the count stays 2.
    gSlots[i].store(system.get(), std::memory_order_release);
    if (i >= used) gSlotsUsed.store(i + 1, std::memory_order_release);
    return system.release();
  }
  return nullptr;
}

ORVAN_EXPORT void AS_FreeAnalysisSystem(AS_HANDLE handle) {
  AnalysisSystem* system = nullptr;
  {
    std::lock_guard lock(gSlotsLock);
    for (auto& slot : gSlots) {
      if (handle && slot.load(std::memory_order_relaxed) == handle) {
        system = slot.load(std::memory_order_relaxed);
        slot.store(nullptr, std::memory_order_release);
        break;
      }
    }
    if (!system) return;
  }
  // This runs after gSlotsLock is released; the slot is already cleared, so no new lookup finds
  // the system.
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
  // strnlen stops at a NUL or after size bytes: "abc" with size 2 stores "ab", and size 0 stores
  // an empty text.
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
  // The text needs room for its NUL: "abc" fits size 4 but not size 3.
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
