// The update engine "QXUPDATE.DLL": the ordinals of interfaces/QXUPDATE.h.
//
// The runs themselves are in the module "QxUpdateTransfer.dll" (TransferModule.h), loaded by
// the first run; start, the figures and the texts need none of it. start(1) prepares the
// engine's working folder "Updates" beside the library and finishes or rolls back an install
// that a killed process left. An engine object lives in the caller's block. Every run holds
// the lock file "Updates/Update.lck"; an automatic run also holds "Updates/Running.lck" for
// its whole duration, which busy() asks about, and stops when the request file
// "Updates/Stop.req" that stop() leaves appears.
#include "interfaces/QXUPDATE.h"

#include "ComponentFiles.h"
#include "EngineTexts.h"
#include "ProgressWindow.h"
#include "TransferModule.h"
#include "Vulnerabilities.h"
#include "platform/folders.h"
#include "platform/library.h"
#include "platform/registry.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <new>
#include <optional>
#include <thread>
#include <type_traits>

namespace fs = std::filesystem;

namespace {

// Together with the vtable pointer, marks a block as a live engine; destroyEngine clears it.
constexpr std::uint32_t kObjectMagic = 0x51585550;  // "QXUP"
// Looked up beside the engine through findProductFile, which gives an empty path when the file is
// absent.
constexpr const char* kPublicKeyFile = "OrvUpdate.pub";

// Configuration store values of the proxy (group 1).
constexpr std::uint32_t kUseProxy = 0x40001, kProxyPort = 0x40002, kProxyAuth = 0x40003;
// The address, user and password are read as strings through ConfigStore::text; the other three
// are read with getDword.
constexpr std::uint32_t kProxyAddress = 0x48003, kProxyUser = 0x48004, kProxyPassword = 0x48005;

// startCount counts start(1) calls not yet matched by finish; construct and ready refuse while it
// is 0.
std::mutex startLock;
int startCount = 0;

// The folder of the module that holds this code, so the install and work folders follow wherever
// the library was loaded from.
fs::path installFolder() { return componentfiles::ownModuleFolder(); }
fs::path workFolder() { return installFolder() / "Updates"; }

// The configuration store's functions, from the "ZirCfg.dll" beside the engine.
struct ConfigStore {
  // Loaded on the first proxy read and kept until destroyEngine releases it.
  platform::ModuleHandle module = nullptr;
  ZirCFG_GetDWORD_Fn getDword = nullptr;
  ZirCFG_GetString_Fn getString = nullptr;
  ZirCFG_FreeString_Fn freeString = nullptr;

  bool load() {
    if (module) return true;
    const fs::path file = platform::findProductFile(installFolder(), "ZirCfg.dll");
    if (file.empty()) return false;
    module = platform::loadLibrary(file.string(), platform::LoadFlags::AlteredSearchPath);
    if (!module) return false;
    getDword = platform::resolveAs<ZirCFG_GetDWORD_Fn>(module, "ZirCFG_GetDWORD");
    getString = platform::resolveAs<ZirCFG_GetString_Fn>(module, "ZirCFG_GetString");
    freeString = platform::resolveAs<ZirCFG_FreeString_Fn>(module, "ZirCFG_FreeString");
    return getDword && getString && freeString;
  }
  void release() {
    if (module) platform::freeLibrary(module);
    module = nullptr;
  }
  // Copies the store's string and hands the original back to the store's own free function; a null
  // result becomes empty.
  std::string text(ZIRCFG_HANDLE handle, std::uint32_t value) {
    char* raw = getString(handle, 1, value);
    std::string out = raw ? raw : "";
    if (raw) freeString(raw);
    return out;
  }
};

// Built with placement new in a caller-owned block of QXUPDATE_OBJECT_SIZE bytes; its first two
// fields let live() recognise it.
struct Engine {
  Engine(const QXUPDATE_OBJECT_VTABLE* table, ZIRCFG_HANDLE handle)
      : vtable(table), magic(kObjectMagic), configuration(handle) {}
  const QXUPDATE_OBJECT_VTABLE* vtable;
  std::uint32_t magic;
  ZIRCFG_HANDLE configuration;
  std::mutex lock;  // guards what follows
  ConfigStore store;
  // Cached after the first read; both change ordinals reset it, so the next run reads the store
  // again.
  std::optional<qxupdate::ProxySettings> proxy;  // read at the next run after a change
  std::atomic<std::uint32_t> configGeneration{0};
};
// Stops the build if Engine grows past the block the caller provides.
static_assert(sizeof(Engine) <= QXUPDATE_OBJECT_SIZE);

void destroyEngine(void* object);
constexpr QXUPDATE_OBJECT_VTABLE kEngineTable = {&destroyEngine};

// Refuses null, blocks never constructed and blocks already destroyed, by checking both the table
// address and the magic.
Engine* live(void* object) {
  auto* engine = static_cast<Engine*>(object);
  return engine && engine->vtable == &kEngineTable && engine->magic == kObjectMagic ? engine : nullptr;
}

void destroyEngine(void* object) {
  if (Engine* engine = live(object)) {
    engine->store.release();
    // Cleared before the destructor runs, so a second destroy or a later call on the same block is
    // refused by live().
    engine->magic = 0;
    engine->vtable = nullptr;
    engine->~Engine();
  }
}

bool started() {
  std::lock_guard guard(startLock);
  return startCount > 0;
}

// Opened read-only each time it is needed; nullopt when the product key cannot be opened.
std::optional<platform::RegKey> productKey() {
  platform::RegKey key;
  if (platform::RegKey::open(platform::RegRoot::LocalMachine, qxupdate::kProductKey, platform::RegAccess::Read, key) !=
      platform::kSuccess)
    return std::nullopt;
  return key;
}

// Reads all six values once, under engine.lock. When the store cannot be loaded,
// default-constructed settings are cached until a change ordinal resets the cache.
qxupdate::ProxySettings proxySettings(Engine& engine) {
  std::lock_guard guard(engine.lock);
  if (!engine.proxy) {
    qxupdate::ProxySettings p;
    if (engine.store.load()) {
      const ZIRCFG_HANDLE h = engine.configuration;
      p.use = engine.store.getDword(h, 1, kUseProxy) != 0;
      p.host = engine.store.text(h, kProxyAddress);
      p.port = engine.store.getDword(h, 1, kProxyPort);
      p.authenticate = engine.store.getDword(h, 1, kProxyAuth) != 0;
      p.user = engine.store.text(h, kProxyUser);
      p.password = engine.store.text(h, kProxyPassword);
    }
    engine.proxy = std::move(p);
  }
  return *engine.proxy;
}

qxupdate::RunSettings runSettings(Engine& engine) {
  qxupdate::RunSettings s;
  s.installFolder = installFolder();
  s.workFolder = workFolder();
  s.publicKeyFile = platform::findProductFile(s.installFolder, kPublicKeyFile);
  if (auto key = productKey()) {
    key->readString("UpdateServer", s.server, 4096);
    std::uint32_t stall = 0;
    if (key->readDword("UpdateStallSeconds", stall) == platform::kSuccess && stall >= 1 && stall <= 600)
      s.limits.stallSeconds = static_cast<long>(stall);
  }
  s.proxy = proxySettings(engine);
  return s;
}

// Heap copies made with malloc so that the caller can free them; null when the allocation fails.
char* ownedText(const std::string& text) {
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

// Frees the old text first, so the record's fields must hold malloc'd pointers or null.
void replaceText(char*& field, const std::string& text) {
  std::free(field);
  field = ownedText(text);
}

// Truncates to QXUPDATE_TEXT_SIZE - 1 bytes and always writes the terminator; a null out is
// ignored.
void copyText(char* out, const std::string& text) {
  if (!out) return;
  const std::size_t n = std::min<std::size_t>(text.size(), QXUPDATE_TEXT_SIZE - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

// Watches for the stop request of an automatic run, at most every 200 ms.
class StopWatch {
 public:
  explicit StopWatch(fs::path request) : request_(std::move(request)) {}
  // Once the request file has been seen, the answer stays true without looking again. Between
  // looks it answers false.
  bool requested() {
    if (stopped_) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastLook_ < std::chrono::milliseconds(200)) return false;
    lastLook_ = now;
    std::error_code ec;
    stopped_ = fs::exists(request_, ec);
    return stopped_;
  }

 private:
  fs::path request_;
  // Starts at the clock's epoch, so the first call looks at once.
  std::chrono::steady_clock::time_point lastLook_{};
  bool stopped_ = false;
};

// The run function of the transfer module, loaded and started by the first call and kept
// for the process's life (libcurl and OpenSSL are not made to be unloaded); null when the
// module is missing, damaged or cannot start (the next run tries again).
qxupdate::TransferRunFn transferRun() {
  // Both are static, so one load is shared by every engine and thread; the mutex keeps two first
  // runs from loading the module twice.
  static std::mutex lock;
  static qxupdate::TransferRunFn run = nullptr;
  std::lock_guard guard(lock);
  if (run) return run;
  const fs::path file = platform::findProductFile(installFolder(), qxupdate::kTransferModule);
  if (file.empty()) return nullptr;
  platform::ModuleHandle module = platform::loadLibrary(file.string(), platform::LoadFlags::AlteredSearchPath);
  if (!module) return nullptr;
  const auto start = platform::resolveAs<qxupdate::TransferStartFn>(module, qxupdate::kTransferStart);
  const auto found = platform::resolveAs<qxupdate::TransferRunFn>(module, qxupdate::kTransferRun);
  // A module that lacks either function, or whose start fails, is unloaded, and the null result
  // makes runLocked report QXUPDATE_ERR_NO_TRANSFER.
  if (!start || !found || !start()) {
    platform::freeLibrary(module);
    return nullptr;
  }
  run = found;
  return run;
}

// Called with the lock files held. Picks the cancel source by run kind: an automatic run stops on
// the request file, an on-demand run on the dialog's flag.
qxupdate::RunStatuses runLocked(Engine& engine, bool automatic) {
  const qxupdate::TransferRunFn run = transferRun();
  if (!run) {
    qxupdate::RunStatuses statuses;
    // Only signatures carries the error; the other statuses keep their defaults.
    statuses.signatures = QXUPDATE_ERR_NO_TRANSFER;
    return statuses;
  }
  const qxupdate::RunSettings settings = runSettings(engine);
  qxupdate::Progress progress;
  std::atomic<bool> cancel{false};
  StopWatch stop(workFolder() / "Stop.req");
  qxupdate::RunControl control;
  control.progress = &progress;
  if (automatic)
    control.cancelled = [&stop] { return stop.requested(); };
  else
    control.cancelled = [&cancel] { return cancel.load(); };

  qxupdate::RunStatuses statuses;
  // Automatic runs, and callers off the GUI thread, run in place with no window, so the cancel
  // flag of an on-demand run is never set there.
  if (automatic || !qxupdate::onGuiThread()) {
    run(settings, control, statuses);
    return statuses;
  }
  // The transfer runs on its own thread while the progress window keeps the GUI alive.
  std::atomic<bool> finished{false};
  // Captures the locals by reference; the join below keeps them alive until the worker ends.
  std::thread worker([&] {
    run(settings, control, statuses);
    finished = true;
  });
  qxupdate::showProgress(progress, cancel, finished);
  worker.join();
  return statuses;
}

}  // namespace

// Only mode 1 is accepted. It creates Updates, then tries Update.lck without waiting: holding the
// lock means no run is on, so a half-done install is recovered; otherwise recovery is left to the
// run that holds it.
ORVAN_ORDINAL_EXPORT(37) int32_t Ordinal_37(int32_t mode) {
  if (mode != 1) return platform::kInvalidParameter;
  std::error_code ec;
  const fs::path folder = workFolder();
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) return platform::kPathNotFound;
  {
    // An install a killed process left is finished or rolled back, unless a run is on.
    componentfiles::FileLock update(folder / "Update.lck", componentfiles::FileLock::Wait::No);
    if (update.held()) qxupdate::Installer(installFolder(), folder).recover();
  }
  // Counted only after the folder exists, so a failure to make the folder leaves the engine
  // unstarted.
  std::lock_guard guard(startLock);
  ++startCount;
  return 0;
}

ORVAN_ORDINAL_EXPORT(40) void* Ordinal_40(void* block, ZIRCFG_HANDLE configuration) {
  if (!block || !started()) return nullptr;
  // Refuses before start(1). The block stays owned by the caller, and the engine is torn down
  // through the table's destroyEngine.
  auto* engine = new (block) Engine(&kEngineTable, configuration);
  return engine;
}

ORVAN_ORDINAL_EXPORT(117) int32_t Ordinal_117(void* object) {
  std::error_code ec;
  // Ready needs a live object, a started engine and an existing work folder.
  return live(object) && started() && fs::is_directory(workFolder(), ec) ? 1 : 0;
}

// Busy means Running.lck exists and some other holder keeps it locked; a file left by a run that
// has ended can be locked here, and then counts as idle.
ORVAN_ORDINAL_EXPORT(126) int32_t Ordinal_126(void* object) {
  if (!live(object)) return 0;
  const fs::path lockFile = workFolder() / "Running.lck";
  std::error_code ec;
  if (!fs::exists(lockFile, ec)) return 0;
  return componentfiles::FileLock::tryLock(lockFile) ? 0 : 1;
}

ORVAN_ORDINAL_EXPORT(68) void Ordinal_68(void* object) {
  // Writes the request only while an automatic run holds Running.lck; that run notices it through
  // StopWatch.
  if (!live(object) || !Ordinal_126(object)) return;
  static constexpr std::uint8_t kRequest[] = {'s', 't', 'o', 'p', '\n'};
  platform::replaceFile(workFolder() / "Stop.req", kRequest);
}

ORVAN_ORDINAL_EXPORT(112) int32_t Ordinal_112(void* object, QXUPDATE_ACTUALIZACION_DATA* record) {
  Engine* engine = live(object);
  // The record's size field must match this build's struct exactly, and its kind must be one of
  // the two run kinds.
  if (!engine || !record || record->size != static_cast<int32_t>(sizeof(QXUPDATE_ACTUALIZACION_DATA)) ||
      (record->kind != QXUPDATE_RUN_ON_DEMAND && record->kind != QXUPDATE_RUN_AUTOMATIC))
    return QXUPDATE_RUN_BAD_RECORD;
  const bool automatic = record->kind == QXUPDATE_RUN_AUTOMATIC;
  const fs::path work = workFolder();
  std::optional<componentfiles::FileLock> running;
  if (automatic) {
    // An automatic run takes Running.lck for its whole length. A stop request left from before is
    // removed first, so it does not end this run at once.
    running.emplace(work / "Running.lck", componentfiles::FileLock::Wait::No);
    if (!running->held()) return QXUPDATE_RUN_AUTOMATIC_RUNNING;
    std::error_code ec;
    fs::remove(work / "Stop.req", ec);
  } else if (Ordinal_126(object)) {
    return QXUPDATE_RUN_AUTOMATIC_RUNNING;
  }
  componentfiles::FileLock update(work / "Update.lck", componentfiles::FileLock::Wait::No);
  // Update.lck is held by every run and by the recovery in start; failing to take it is reported
  // with the same busy code.
  if (!update.held()) return QXUPDATE_RUN_AUTOMATIC_RUNNING;

  const qxupdate::RunStatuses st = runLocked(*engine, automatic);
  if (automatic) {
    std::error_code ec;
    // Removed again so a request that arrived late does not stop the next automatic run.
    fs::remove(work / "Stop.req", ec);
  }
  record->signatureStatus = st.signatures;
  record->component4Status = st.component4;
  record->component5Status = st.component5;
  record->component6Status = st.component6;
  record->programStatus = st.program;
  record->helpStatus = st.help;
  // The text fields get new malloc'd strings, and their old values are freed.
  replaceText(record->newsAddress, st.news);
  std::string server;
  if (auto key = productKey()) key->readString("UpdateServer", server, 4096);
  // The second address is the configured server only when webAddress accepts it; otherwise it is
  // empty.
  replaceText(record->secondAddress, qxupdate::webAddress(server) ? server : std::string());
  return QXUPDATE_RUN_FINISHED;
}

ORVAN_ORDINAL_EXPORT(79)
int32_t Ordinal_79(void* object, int32_t* newCount, int32_t* totalCount, char* date, char* second) {
  if (!live(object)) return platform::kInvalidParameter;
  // second is always set to the empty text.
  copyText(second, "");
  // An installed update's manifest takes precedence over the figures of the shipped signature
  // file.
  if (const auto installed = qxupdate::installedManifest(workFolder())) {
    if (newCount) *newCount = static_cast<int32_t>(installed->newCount);
    if (totalCount) *totalCount = static_cast<int32_t>(installed->totalCount);
    copyText(date, installed->date);
    return 0;
  }
  // No update installed yet: the figures of the signature file shipped with the product.
  const qxupdate::ShippedSignatures shipped = qxupdate::shippedSignatures(installFolder());
  if (newCount) *newCount = 0;
  if (totalCount) *totalCount = static_cast<int32_t>(shipped.total);
  copyText(date, shipped.date);
  // An empty shipped date is reported as file not found, though the figures are still written.
  return shipped.date.empty() ? platform::kFileNotFound : 0;
}

ORVAN_ORDINAL_EXPORT(93) int32_t Ordinal_93(void* object, char* text) {
  if (!live(object)) return platform::kInvalidParameter;
  std::string version;
  if (const auto installed = qxupdate::installedManifest(workFolder())) version = installed->programVersion;
  // Falls back to the product key's Version only when no installed manifest gives one.
  if (version.empty())
    if (auto key = productKey()) key->readString("Version", version, QXUPDATE_TEXT_SIZE);
  copyText(text, version);
  return version.empty() ? platform::kFileNotFound : 0;
}

ORVAN_ORDINAL_EXPORT(94) int32_t Ordinal_94(void* object, char* text) {
  if (!live(object)) return platform::kInvalidParameter;
  std::string version;
  if (const auto installed = qxupdate::installedManifest(workFolder())) version = installed->helpVersion;
  copyText(text, version);
  // Unlike the program version, the help version has no fallback.
  return version.empty() ? platform::kFileNotFound : 0;
}

ORVAN_ORDINAL_EXPORT(76)
int32_t Ordinal_76(void* object, char** message, char** address, int32_t code, int32_t, int32_t) {
  if (!live(object) || !message || !address) return 0;
  // Returns 0 on bad arguments, 2 when an address is given and 1 for the message alone; both
  // strings are replaced with malloc'd text.
  const qxupdate::FailureText failure = qxupdate::failureText(code, qxupdate::spanish());
  std::string server;
  if (auto key = productKey()) key->readString("UpdateServer", server, 4096);
  const bool show = failure.showAddress && qxupdate::webAddress(server);
  replaceText(*message, failure.message);
  replaceText(*address, show ? server : std::string());
  return show ? 2 : 1;
}

ORVAN_ORDINAL_EXPORT(165) int32_t Ordinal_165(void* object, int32_t interactive) {
  if (!live(object)) return platform::kInvalidParameter;
  // A window may be shown only when it is asked for and the caller is on the GUI thread.
  return qxupdate::checkVulnerabilities(installFolder(), interactive != 0 && qxupdate::onGuiThread());
}

ORVAN_ORDINAL_EXPORT(67) void Ordinal_67(void* object) {
  if (Engine* engine = live(object)) {
    // Unlike the proxy change, this also bumps configGeneration; both drop the cached proxy so the
    // next run reads the store again.
    ++engine->configGeneration;
    std::lock_guard guard(engine->lock);
    engine->proxy.reset();
  }
}

ORVAN_ORDINAL_EXPORT(66) void Ordinal_66(void* object) {
  if (Engine* engine = live(object)) {
    std::lock_guard guard(engine->lock);
    engine->proxy.reset();
  }
}

ORVAN_ORDINAL_EXPORT(36) void Ordinal_36(void) {
  std::lock_guard guard(startLock);
  // Floors at 0, so an extra finish cannot make the count negative.
  if (startCount > 0) --startCount;
}

// These stop the build if an export's signature drifts from the typedefs in interfaces/QXUPDATE.h;
// 93 and 94 share one type.
static_assert(std::is_same_v<decltype(&Ordinal_37), QXUPDATE_Start_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_40), QXUPDATE_Construct_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_117), QXUPDATE_Ready_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_126), QXUPDATE_Busy_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_68), QXUPDATE_Stop_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_67), QXUPDATE_ConfigChanged_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_66), QXUPDATE_ProxyChanged_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_36), QXUPDATE_Finish_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_112), QXUPDATE_Run_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_79), QXUPDATE_SignatureData_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_93), QXUPDATE_Version_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_94), QXUPDATE_Version_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_76), QXUPDATE_FailureText_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_165), QXUPDATE_Vulnerabilities_Fn>);
