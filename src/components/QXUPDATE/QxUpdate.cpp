// The update engine, as far as the console's start-up and main window need it.
//
// start(1) prepares the engine's working folder "Updates" beside the library. An engine
// object lives in the caller's block. An automatic update is a separate run of the engine
// that holds the lock file "Updates/Running.lck" for its whole duration; busy() asks whether
// that lock is held, and stop() leaves the request file "Updates/Stop.req" that such a run
// watches for.
#include "interfaces/QXUPDATE.h"

#include "ComponentFiles.h"
#include "platform/folders.h"
#include "platform/library.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <new>
#include <type_traits>

namespace {

constexpr std::uint32_t kObjectMagic = 0x51585550;  // "QXUP"

std::mutex startLock;
int startCount = 0;

std::filesystem::path workFolder() { return componentfiles::ownModuleFolder() / "Updates"; }

struct Engine {
  const QXUPDATE_OBJECT_VTABLE* vtable;
  std::uint32_t magic;
  ZIRCFG_HANDLE configuration;
  std::atomic<std::uint32_t> configGeneration{0};
  std::atomic<std::uint32_t> proxyGeneration{0};
};
static_assert(sizeof(Engine) <= QXUPDATE_OBJECT_SIZE);

void destroyEngine(void* object);
constexpr QXUPDATE_OBJECT_VTABLE kEngineTable = {&destroyEngine};

Engine* live(void* object) {
  auto* engine = static_cast<Engine*>(object);
  return engine && engine->vtable == &kEngineTable && engine->magic == kObjectMagic ? engine : nullptr;
}

void destroyEngine(void* object) {
  if (Engine* engine = live(object)) {
    engine->magic = 0;
    engine->vtable = nullptr;
    engine->~Engine();
  }
}

bool started() {
  std::lock_guard guard(startLock);
  return startCount > 0;
}

}  // namespace

ORVAN_ORDINAL_EXPORT(37) int32_t Ordinal_37(int32_t mode) {
  if (mode != 1) return platform::kInvalidParameter;
  std::error_code ec;
  const std::filesystem::path folder = workFolder();
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) return platform::kPathNotFound;
  std::lock_guard guard(startLock);
  ++startCount;
  return 0;
}

ORVAN_ORDINAL_EXPORT(40) void* Ordinal_40(void* block, ZIRCFG_HANDLE configuration) {
  if (!block || !started()) return nullptr;
  auto* engine = new (block) Engine{&kEngineTable, kObjectMagic, configuration};
  return engine;
}

ORVAN_ORDINAL_EXPORT(117) int32_t Ordinal_117(void* object) {
  std::error_code ec;
  return live(object) && started() && std::filesystem::is_directory(workFolder(), ec) ? 1 : 0;
}

ORVAN_ORDINAL_EXPORT(126) int32_t Ordinal_126(void* object) {
  if (!live(object)) return 0;
  const std::filesystem::path lockFile = workFolder() / "Running.lck";
  std::error_code ec;
  if (!std::filesystem::exists(lockFile, ec)) return 0;
  return componentfiles::FileLock::tryLock(lockFile) ? 0 : 1;
}

ORVAN_ORDINAL_EXPORT(68) void Ordinal_68(void* object) {
  if (!live(object) || !Ordinal_126(object)) return;
  static constexpr std::uint8_t kRequest[] = {'s', 't', 'o', 'p', '\n'};
  platform::replaceFile(workFolder() / "Stop.req", kRequest);
}

ORVAN_ORDINAL_EXPORT(67) void Ordinal_67(void* object) {
  if (Engine* engine = live(object)) ++engine->configGeneration;
}

ORVAN_ORDINAL_EXPORT(66) void Ordinal_66(void* object) {
  if (Engine* engine = live(object)) ++engine->proxyGeneration;
}

ORVAN_ORDINAL_EXPORT(36) void Ordinal_36(void) {
  std::lock_guard guard(startLock);
  if (startCount > 0) --startCount;
}

static_assert(std::is_same_v<decltype(&Ordinal_37), QXUPDATE_Start_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_40), QXUPDATE_Construct_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_117), QXUPDATE_Ready_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_126), QXUPDATE_Busy_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_68), QXUPDATE_Stop_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_67), QXUPDATE_ConfigChanged_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_66), QXUPDATE_ProxyChanged_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_36), QXUPDATE_Finish_Fn>);
