/*
 * Wraps the GuardApi.dll entry points behind functions that check the binding and the entry point
 * before each call. library() hands every entry-point name and its file-scope pointer to the
 * wrapper's bind once, on its first call. Bind and Unbind hold the process's named binding mutex
 * and callLock exclusively while they load or unload. Every other call goes through forward, which
 * holds callLock shared, so an unbind waits for calls in flight. The list helpers turn the
 * library's size-then-fill calls into vectors.
 */
#include "settings/ResidentProtection.h"

#include "interfaces/RecordBytes.h"
#include "platform/process.h"
#include "platform/sync.h"
#include "services/LibraryWrapper.h"
#include "services/RegistryIni.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <shared_mutex>

namespace ResidentProtection {

namespace {

OrvRes_Initialize_Fn pInitialize = nullptr;
OrvRes_Open_Fn pOpen = nullptr;
OrvRes_Close_Fn pClose = nullptr;
OrvRes_GetStatus_Fn pGetStatus = nullptr;
OrvRes_GetSuspiciousProcessList_Fn pGetSuspiciousProcessList = nullptr;
OrvRes_GetBoAttackList_Fn pGetBoAttackList = nullptr;
OrvRes_GetSuspiciousProcessInfo_Fn pGetSuspiciousProcessInfo = nullptr;
OrvRes_SetSuspiciousProcessInfo_Fn pSetSuspiciousProcessInfo = nullptr;
OrvRes_GetBoAttackInfo_Fn pGetBoAttackInfo = nullptr;
OrvRes_GetExcludedProcess_Fn pGetExcludedProcess = nullptr;
OrvRes_SetExcludedProcessList_Fn pSetExcludedProcessList = nullptr;
// Configuration entry points the console resolves but never calls.
OrvRes_AddSuspiciousProcess_Fn pAddSuspiciousProcess = nullptr;
OrvRes_AddBoAttack_Fn pAddBoAttack = nullptr;
OrvRes_DeleteSuspiciousProcess_Fn pDeleteSuspiciousProcess = nullptr;
OrvRes_AddExcludedProcess_Fn pAddExcludedProcess = nullptr;

// Calls in flight hold it shared; binding and unbinding hold it exclusively.
std::shared_mutex callLock;

// The static locals make the wrapper's construction and the bind calls run once, even with
// concurrent first calls, by the C++ rules for static locals.
LibraryWrapper& library() {
  static LibraryWrapper lib("GuardApi.dll");
  static const bool bound = [] {
    lib.bind("OrvRes_Initialize", pInitialize);
    lib.bind("OrvRes_Open", pOpen);
    lib.bind("OrvRes_Close", pClose);
    lib.bind("OrvRes_GetStatus", pGetStatus);
    lib.bind("OrvRes_GetSuspiciousProcessList", pGetSuspiciousProcessList);
    lib.bind("OrvRes_GetBoAttackList", pGetBoAttackList);
    lib.bind("OrvRes_GetSuspiciousProcessInfo", pGetSuspiciousProcessInfo);
    lib.bind("OrvRes_SetSuspiciousProcessInfo", pSetSuspiciousProcessInfo);
    lib.bind("OrvRes_GetBoAttackInfo", pGetBoAttackInfo);
    lib.bind("OrvRes_GetExcludedProcess", pGetExcludedProcess);
    lib.bind("OrvRes_SetExcludedProcessList", pSetExcludedProcessList);
    lib.bind("OrvRes_AddSuspiciousProcess", pAddSuspiciousProcess);
    lib.bind("OrvRes_AddBoAttack", pAddBoAttack);
    lib.bind("OrvRes_DeleteSuspiciousProcess", pDeleteSuspiciousProcess);
    lib.bind("OrvRes_AddExcludedProcess", pAddExcludedProcess);
    return true;
  }();
  (void)bound;
  return lib;
}

// Holds the process's binding mutex for the scope.
class BindingMutex {
 public:
  // owned_ is true only when the mutex exists and the wait did not fail, so the destructor
  // releases only what was acquired. Any wait result other than Failed counts as owned. Bind and
  // Unbind build this before taking callLock, so the order is always named mutex, then callLock.
  BindingMutex() : mutex_(platform::createMutex(BindMutexName(), false)) {
    owned_ = mutex_.valid() && mutex_.wait(platform::kInfinite) != platform::WaitResult::Failed;
  }
  ~BindingMutex() {
    if (owned_) mutex_.release();
  }

 private:
  platform::Mutex mutex_;
  bool owned_ = false;
};

template <typename Fn, typename... Args>
std::int32_t forward(Fn* const& function, Args... args) {
  std::shared_lock guard(callLock);
  if (!library().loaded()) return kNotBound;
  if (!function) return kEntryMissing;
  return function(args...);
}

template <std::int32_t (*List)(std::uint32_t, ORVRES_ID*, std::uint32_t*)>
std::int32_t fetchIds(std::uint32_t handle, std::vector<ORVRES_ID>& ids) {
  std::uint32_t count = 0;
  std::int32_t result = List(handle, nullptr, &count);
  if (result != ORVRES_OK) return result;
  std::vector<ORVRES_ID> fetched(count);
  if (count) {
    result = List(handle, fetched.data(), &count);
    if (result != ORVRES_OK) return result;
    fetched.resize(count);
  }
  ids = std::move(fetched);
  return ORVRES_OK;
}

}  // namespace

std::string BindMutexName() {
  // Eight hex digits plus the NUL; the mask keeps the id to 32 bits so it never needs more. A
  // process id of 1234 gives "000004d2".
  char pid[9];
  std::snprintf(pid, sizeof pid, "%08lx", platform::currentProcessId() & 0xFFFFFFFFul);
  return std::string(ORVRES_BIND_MUTEX_PREFIX) + pid;
}

std::array<std::uint8_t, ORVRES_INIT_SIZE> InitializationBlock() {
  // The block starts all zeros; offset 0 holds the block's own size, and the client name is copied
  // with its NUL, so every byte not written stays zero.
  std::array<std::uint8_t, ORVRES_INIT_SIZE> block{};
  recordPutU32(block.data(), 0, ORVRES_INIT_SIZE);
  recordPutU32(block.data(), ORVRES_INIT_VERSION_OFFSET, ORVRES_INTERFACE_VERSION);
  static constexpr char kClient[] = "AVBase";
  std::memcpy(block.data() + ORVRES_INIT_NAME_OFFSET, kClient, sizeof kClient);
  recordPutU32(block.data(), ORVRES_INIT_PID_OFFSET, static_cast<std::uint32_t>(platform::currentProcessId()));
  return block;
}

// An already loaded library returns 0 without reloading. Otherwise the result is the wrapper's
// load result for the folder FolderOrProgramFolder returns.
std::int32_t Bind(const char* folder) {
  BindingMutex held;
  std::unique_lock guard(callLock);
  LibraryWrapper& lib = library();
  if (lib.loaded()) return 0;
  const std::string where = FolderOrProgramFolder(folder);
  LibraryWrapper::Options options;
  // The callback calls pInitialize, so it relies on the entry points being resolved before the
  // wrapper runs it.
  options.open = [] {
    const auto block = InitializationBlock();
    return pInitialize(block.data(), ORVRES_INIT_SIZE, ORVRES_INIT_CONSTANT) == ORVRES_OK;
  };
  return lib.load(where.c_str(), options);
}

// The exclusive lock waits until every forward call holding callLock shared has returned; calls
// after the unload answer kNotBound.
void Unbind() {
  BindingMutex held;
  std::unique_lock guard(callLock);
  library().unload();
}

bool Bound() {
  std::shared_lock guard(callLock);
  return library().loaded();
}

std::int32_t Open(std::uint32_t* handle) { return forward(pOpen, ORVRES_MODE_CONSOLE, handle); }

std::int32_t Close(std::uint32_t handle) { return forward(pClose, handle); }

std::int32_t GetStatus(std::uint32_t handle, std::uint8_t* record) { return forward(pGetStatus, handle, record); }

std::int32_t GetSuspiciousProcessList(std::uint32_t handle, ORVRES_ID* ids, std::uint32_t* count) {
  return forward(pGetSuspiciousProcessList, handle, ids, count);
}

std::int32_t GetBoAttackList(std::uint32_t handle, ORVRES_ID* ids, std::uint32_t* count) {
  return forward(pGetBoAttackList, handle, ids, count);
}

std::int32_t GetSuspiciousProcessInfo(std::uint32_t handle, const ORVRES_ID& id, std::uint8_t* record) {
  return forward(pGetSuspiciousProcessInfo, handle, &id, record);
}

std::int32_t SetSuspiciousProcessInfo(std::uint32_t handle, const ORVRES_ID& id, const std::uint8_t* record) {
  return forward(pSetSuspiciousProcessInfo, handle, &id, record);
}

std::int32_t GetBoAttackInfo(std::uint32_t handle, const ORVRES_ID& id, std::uint8_t* record) {
  return forward(pGetBoAttackInfo, handle, &id, record);
}

std::int32_t GetExcludedProcess(std::uint32_t handle, char* buffer, std::uint32_t* bytes, std::uint32_t* flags,
                                std::uint32_t* count) {
  return forward(pGetExcludedProcess, handle, buffer, bytes, flags, count);
}

std::int32_t SetExcludedProcessList(std::uint32_t handle, std::uint32_t count, const std::uint8_t* entries) {
  // The list kind is fixed here; callers pass only the count and the packed entries.
  return forward(pSetExcludedProcessList, handle, ORVRES_EXCLUDED_LIST_KIND, count, entries);
}

std::int32_t SuspiciousProcessIds(std::uint32_t handle, std::vector<ORVRES_ID>& ids) {
  return fetchIds<GetSuspiciousProcessList>(handle, ids);
}

std::int32_t BoAttackIds(std::uint32_t handle, std::vector<ORVRES_ID>& ids) {
  return fetchIds<GetBoAttackList>(handle, ids);
}

// The size query must answer ORVRES_ERR_MORE_DATA with the sizes, or ORVRES_OK with a zero count
// for an empty list. Any other answer is returned as is with out untouched, and so is ORVRES_OK
// with a non-zero count.
std::int32_t ExcludedProcesses(std::uint32_t handle, std::vector<ExcludedProcess>& out) {
  // The list may grow between the size query and the read: the read is tried again, and what
  // it reports is only ever read within what was allocated for it.
  constexpr int kTries = 3;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    std::uint32_t bytes = 0, count = 0;
    std::int32_t result = GetExcludedProcess(handle, nullptr, &bytes, nullptr, &count);
    if (result == ORVRES_OK && count == 0) {
      out.clear();
      return ORVRES_OK;
    }
    if (result != ORVRES_ERR_MORE_DATA) return result;
    const std::uint32_t allocatedBytes = bytes, allocatedCount = count;
    // The extra zero byte and flag keep data() valid for a zero size and leave a NUL after the
    // last byte the library may write.
    std::vector<char> buffer(std::size_t(allocatedBytes) + 1, '\0');
    std::vector<std::uint32_t> flags(std::size_t(allocatedCount) + 1, 0);
    result = GetExcludedProcess(handle, buffer.data(), &bytes, flags.data(), &count);
    if (result == ORVRES_ERR_MORE_DATA) continue;
    if (result != ORVRES_OK) return result;
    // The lengths the second call reports are clamped, so parsing never passes the allocation even
    // if the list grew.
    bytes = std::min(bytes, allocatedBytes);
    count = std::min(count, allocatedCount);
    // The paths follow one another, each ended by its NUL, within the bytes reported.
    std::vector<ExcludedProcess> list;
    std::size_t at = 0;
    // With bytes 12 and "a.exe\0b.exe\0", the first path has length 5 and at becomes 6; the second
    // also has length 5, at becomes 12 and the loop ends. flags[i] pairs with the i-th path; fewer
    // paths than count end the loop at bytes.
    for (std::uint32_t i = 0; i < count && at < bytes; ++i) {
      const std::size_t length = strnlen(buffer.data() + at, bytes - at);
      list.push_back({std::string(buffer.data() + at, length), flags[i]});
      at += length + 1;
    }
    out = std::move(list);
    return ORVRES_OK;
  }
  // Three growths in a row give up, with out untouched.
  return ORVRES_ERR_MORE_DATA;
}

std::int32_t SetExcludedProcesses(std::uint32_t handle, const std::vector<std::string>& paths) {
  // Each entry is zero-filled, and the path is copied without its NUL, so the zero bytes after it
  // end it.
  std::vector<std::uint8_t> entries(paths.size() * ORVRES_EXCLUDED_ENTRY_SIZE, 0);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::string& path = paths[i];
    // One bad path refuses the whole list before anything is sent.
    if (path.empty() || path.size() > ORVRES_EXCLUDED_PATH_MAX || path.find('\0') != std::string::npos)
      return ORVRES_ERR_INVALID_PARAMETER;
    std::memcpy(entries.data() + i * ORVRES_EXCLUDED_ENTRY_SIZE, path.data(), path.size());
  }
  // An empty list is sent as count 0 with a null pointer, which clears the user's entries.
  return SetExcludedProcessList(handle, static_cast<std::uint32_t>(paths.size()),
                                entries.empty() ? nullptr : entries.data());
}

}  // namespace ResidentProtection
