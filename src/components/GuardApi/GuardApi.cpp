// The resident-protection library. Its lists live in "GuardApi.dat" beside the library and
// are read afresh by each call, so a list filled by the resident monitor shows at once in
// the console; changes are made under the lock file "GuardApi.lck" and written atomically.
// A damaged data file reads as empty lists and is kept as "GuardApi.dat.bad" when the next
// change replaces it.
#include "interfaces/GuardApi.h"

#include "ComponentFiles.h"
#include "GuardStore.h"
#include "interfaces/RecordBytes.h"
#include "platform/folders.h"
#include "platform/library.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>
#include <set>
#include <type_traits>

namespace {

using guardstore::Lists;

// Process-wide state that every export reaches under lock: whether OrvRes_Initialize has succeeded
// and which handles are open. Handles exist only in this process, while the lists are shared with
// other processes through the data file.
struct State {
  std::mutex lock;
  bool initialized = false;
  std::set<std::uint32_t> handles;
  std::uint32_t nextHandle = 1;
};

// A function-local static, so the state is built on first use and every call sees the same
// instance.
State& state() {
  static State s;
  return s;
}

// The data file sits in the library's own folder, so every caller that loads this library shares
// it.
std::filesystem::path dataFile() { return componentfiles::ownModuleFolder() / "GuardApi.dat"; }

// Reads the lists; false when the file exists but is damaged (the lists are then empty).
bool readLists(Lists& lists) {
  std::vector<std::uint8_t> bytes;
  // The lists are reset first, so a missing or damaged file leaves them empty rather than holding
  // the caller's earlier contents.
  lists = Lists();
  const auto result = componentfiles::readFile(dataFile(), guardstore::kMaxFileSize, bytes);
  // A missing file means nothing has been recorded yet; it counts as success with empty lists.
  if (result == platform::kFileNotFound) return true;
  // Any read error other than a missing file is reported as damage, just as a failed decode is;
  // this includes a file above kMaxFileSize.
  return result == platform::kSuccess && guardstore::decode(bytes, lists);
}

// Only checks that the handle is open in this process; the lookup runs under the state lock, and
// the lock is released before the caller goes on.
int32_t checkHandle(std::uint32_t handle) {
  State& s = state();
  std::lock_guard guard(s.lock);
  return s.handles.count(handle) ? ORVRES_OK : ORVRES_ERR_INVALID_HANDLE;
}

// Runs a change of the lists under the cross-process lock and writes them when change
// returns ORVRES_OK.
int32_t changeLists(const std::function<int32_t(Lists&)>& change) {
  const std::filesystem::path file = dataFile();
  // The lock file takes the data file's name plus ".lck" and serialises the read-modify-write
  // between processes. If the lock cannot be taken, the change is refused with a write fault and
  // nothing is read.
  componentfiles::FileLock lock(file.string() + ".lck");
  if (!lock.held()) return ORVRES_ERR_WRITE_FAULT;
  Lists lists;
  // A damaged file is moved aside to ".bad" before the change, so the replace below does not
  // overwrite it; a failed rename is ignored. Because this runs before change, a change that then
  // fails leaves no data file, and the next read sees empty lists.
  if (!readLists(lists)) {
    std::error_code ec;
    std::filesystem::rename(file, file.string() + ".bad", ec);
  }
  const int32_t result = change(lists);
  // A change that returns an error writes nothing, so the lists on disk stay as they were, apart
  // from a damaged file moved aside above.
  if (result != ORVRES_OK) return result;
  // The whole file is re-encoded from the changed lists and replaced in one call; only a failure
  // of that call becomes a write fault.
  return platform::replaceFile(file, guardstore::encode(lists)) == platform::kSuccess ? ORVRES_OK
                                                                                      : ORVRES_ERR_WRITE_FAULT;
}

// Shared by both id-list exports; the list argument picks the member of Lists to read. Callers use
// two calls: first with null ids to learn the count, then with a buffer of at least that many.
// Example: with 3 entries and *count of 2, the call sets *count to 3, returns
// ORVRES_ERR_BUFFER_TOO_SMALL and leaves ids untouched.
template <typename Entry>
int32_t listIds(std::uint32_t handle, const std::vector<Entry> Lists::*list, ORVRES_ID* ids, std::uint32_t* count) {
  if (const int32_t h = checkHandle(handle); h != ORVRES_OK) return h;
  if (!count) return ORVRES_ERR_INVALID_PARAMETER;
  Lists lists;
  // The result is ignored because a damaged file reads as empty lists and so gives a count of 0.
  readLists(lists);
  const std::vector<Entry>& entries = lists.*list;
  const auto n = static_cast<std::uint32_t>(entries.size());
  if (!ids) {
    *count = n;
    return ORVRES_OK;
  }
  if (*count < n) {
    *count = n;
    return ORVRES_ERR_BUFFER_TOO_SMALL;
  }
  // Ids are turned from the stored 16 bytes back into four words, in file order.
  for (std::uint32_t i = 0; i < n; ++i) ids[i] = guardstore::fromId(entries[i].id);
  *count = n;
  return ORVRES_OK;
}

// A linear search by id that returns null when nothing matches. The returned pointer points into
// entries and is valid only until that vector changes.
template <typename Entry>
const Entry* findEntry(const std::vector<Entry>& entries, const ORVRES_ID& id) {
  const guardstore::Id key = guardstore::toId(id);
  auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.id == key; });
  return it == entries.end() ? nullptr : &*it;
}

// Ids are {serial, ORVRES_INIT_CONSTANT, 0, 0}. The serial comes from the lists and is advanced
// there, so changeLists saves it with them. Example: nextSerial 7 gives id words 7,
// ORVRES_INIT_CONSTANT, 0, 0 and leaves nextSerial at 8. A damaged file resets the lists, so
// serials then restart at 1.
guardstore::Id newId(Lists& lists) {
  ORVRES_ID id{{lists.nextSerial++, ORVRES_INIT_CONSTANT, 0, 0}};
  return guardstore::toId(id);
}

}  // namespace

// The block must have the exact length and hold that size in its first word. It must also carry
// the matching interface version, end in a zero byte, and hold a non-empty name with a NUL within
// ORVRES_INIT_NAME_SIZE bytes. Success only sets the process-wide flag, and no call clears it
// again.
ORVAN_EXPORT int32_t OrvRes_Initialize(const uint8_t* block, uint32_t length, uint32_t constant) {
  if (!block || length != ORVRES_INIT_SIZE || constant != ORVRES_INIT_CONSTANT) return ORVRES_ERR_INVALID_PARAMETER;
  if (recordGetU32(block, 0) != ORVRES_INIT_SIZE ||
      recordGetU32(block, ORVRES_INIT_VERSION_OFFSET) != ORVRES_INTERFACE_VERSION || block[ORVRES_INIT_SIZE - 1] != 0)
    return ORVRES_ERR_INVALID_PARAMETER;
  const auto* name = reinterpret_cast<const char*>(block + ORVRES_INIT_NAME_OFFSET);
  const void* end = std::memchr(name, 0, ORVRES_INIT_NAME_SIZE);
  // end == name means the name's first byte is the NUL, so the name is empty.
  if (!end || end == name) return ORVRES_ERR_INVALID_PARAMETER;
  State& s = state();
  std::lock_guard guard(s.lock);
  s.initialized = true;
  return ORVRES_OK;
}

// Only console mode is accepted, and a prior successful OrvRes_Initialize is required.
ORVAN_EXPORT int32_t OrvRes_Open(int32_t mode, uint32_t* handle) {
  if (!handle || mode != ORVRES_MODE_CONSOLE) return ORVRES_ERR_INVALID_PARAMETER;
  State& s = state();
  std::lock_guard guard(s.lock);
  if (!s.initialized) return ORVRES_ERR_NOT_INITIALIZED;
  while (s.nextHandle == 0 || s.handles.count(s.nextHandle)) ++s.nextHandle;
  *handle = s.nextHandle++;
  // The loop above skips 0 and every handle still open. So after nextHandle wraps past 0xFFFFFFFF,
  // handle 0 is never issued and no open handle is issued twice.
  s.handles.insert(*handle);
  return ORVRES_OK;
}

// Closing an unknown or already closed handle reports ORVRES_ERR_INVALID_HANDLE.
ORVAN_EXPORT int32_t OrvRes_Close(uint32_t handle) {
  State& s = state();
  std::lock_guard guard(s.lock);
  return s.handles.erase(handle) ? ORVRES_OK : ORVRES_ERR_INVALID_HANDLE;
}

ORVAN_EXPORT int32_t OrvRes_GetStatus(uint32_t handle, uint8_t* record) {
  if (const int32_t h = checkHandle(handle); h != ORVRES_OK) return h;
  // The caller's record carries its own size in its first word, and that size must equal
  // ORVRES_STATUS_SIZE; the record exports below follow the same rule.
  if (!record || recordGetU32(record, 0) != ORVRES_STATUS_SIZE) return ORVRES_ERR_INVALID_PARAMETER;
  Lists lists;
  // A damaged file reads as empty lists, so all three counts become 0.
  readLists(lists);
  recordPutU32(record, ORVRES_STATUS_TECHNOLOGY_VERSION_OFFSET, ORVRES_TECHNOLOGY_VERSION);
  recordPutU32(record, ORVRES_STATUS_SUSPICIOUS_COUNT_OFFSET, static_cast<uint32_t>(lists.suspicious.size()));
  recordPutU32(record, ORVRES_STATUS_ATTACK_COUNT_OFFSET, static_cast<uint32_t>(lists.attacks.size()));
  recordPutU32(record, ORVRES_STATUS_EXCLUDED_COUNT_OFFSET, static_cast<uint32_t>(lists.excluded.size()));
  return ORVRES_OK;
}

ORVAN_EXPORT int32_t OrvRes_GetSuspiciousProcessList(uint32_t handle, ORVRES_ID* ids, uint32_t* count) {
  return listIds(handle, &Lists::suspicious, ids, count);
}

ORVAN_EXPORT int32_t OrvRes_GetBoAttackList(uint32_t handle, ORVRES_ID* ids, uint32_t* count) {
  return listIds(handle, &Lists::attacks, ids, count);
}

ORVAN_EXPORT int32_t OrvRes_GetSuspiciousProcessInfo(uint32_t handle, const ORVRES_ID* id, uint8_t* record) {
  if (const int32_t h = checkHandle(handle); h != ORVRES_OK) return h;
  if (!id || !record || recordGetU32(record, 0) != ORVRES_SP_SIZE || recordGetU32(record, ORVRES_SP_MASK_OFFSET) == 0)
    return ORVRES_ERR_INVALID_PARAMETER;
  Lists lists;
  readLists(lists);
  const auto* entry = findEntry(lists.suspicious, *id);
  if (!entry) return ORVRES_ERR_NOT_FOUND;
  // The mask must be non-zero, but the copy does not consult it. Every byte of the stored record
  // from offset 8 on is copied, and the caller's first 8 bytes stay as they were.
  std::memcpy(record + 8, entry->record.data() + 8, ORVRES_SP_SIZE - 8);
  return ORVRES_OK;
}

ORVAN_EXPORT int32_t OrvRes_SetSuspiciousProcessInfo(uint32_t handle, const ORVRES_ID* id, const uint8_t* record) {
  if (const int32_t h = checkHandle(handle); h != ORVRES_OK) return h;
  if (!id || !record || recordGetU32(record, 0) != ORVRES_SP_SIZE) return ORVRES_ERR_INVALID_PARAMETER;
  const uint32_t mask = recordGetU32(record, ORVRES_SP_MASK_OFFSET);
  constexpr uint32_t kWritable = ORVRES_SP_FIELD_STATUS | ORVRES_SP_FIELD_TIME_SENT;
  // Only the status and time-sent fields may be written, and at least one of them must be named.
  // Any other mask bit rejects the whole call before the lock is taken.
  if (mask == 0 || (mask & ~kWritable) != 0) return ORVRES_ERR_INVALID_PARAMETER;
  return changeLists([&](Lists& lists) {
    // findEntry returns a const pointer, but the entry lives in the non-const lists handed to the
    // change, so it is modified in place and written with them.
    auto* entry = const_cast<guardstore::Suspicious*>(findEntry(lists.suspicious, *id));
    if (!entry) return ORVRES_ERR_NOT_FOUND;
    if (mask & ORVRES_SP_FIELD_STATUS)
      recordPutU32(entry->record.data(), ORVRES_SP_STATUS_OFFSET, recordGetU32(record, ORVRES_SP_STATUS_OFFSET));
    if (mask & ORVRES_SP_FIELD_TIME_SENT)
      recordPutU64(entry->record.data(), ORVRES_SP_TIME_SENT_OFFSET, recordGetU64(record, ORVRES_SP_TIME_SENT_OFFSET));
    return ORVRES_OK;
  });
}

// Works like OrvRes_GetSuspiciousProcessInfo, for attack records of ORVRES_BO_SIZE bytes.
ORVAN_EXPORT int32_t OrvRes_GetBoAttackInfo(uint32_t handle, const ORVRES_ID* id, uint8_t* record) {
  if (const int32_t h = checkHandle(handle); h != ORVRES_OK) return h;
  if (!id || !record || recordGetU32(record, 0) != ORVRES_BO_SIZE || recordGetU32(record, ORVRES_BO_MASK_OFFSET) == 0)
    return ORVRES_ERR_INVALID_PARAMETER;
  Lists lists;
  readLists(lists);
  const auto* entry = findEntry(lists.attacks, *id);
  if (!entry) return ORVRES_ERR_NOT_FOUND;
  std::memcpy(record + 8, entry->record.data() + 8, ORVRES_BO_SIZE - 8);
  return ORVRES_OK;
}

ORVAN_EXPORT int32_t OrvRes_GetExcludedProcess(uint32_t handle, char* buffer, uint32_t* bytes, uint32_t* flags,
                                               uint32_t* count) {
  if (const int32_t h = checkHandle(handle); h != ORVRES_OK) return h;
  // bytes and count are always required; buffer and flags must be given together or both left
  // null.
  if (!bytes || !count || (!buffer) != (!flags)) return ORVRES_ERR_INVALID_PARAMETER;
  Lists lists;
  readLists(lists);
  uint32_t needed = 0;
  // Each path needs its own bytes plus a closing NUL. Example: the paths "a" and "bc" give needed
  // 5 and count 2.
  for (const auto& e : lists.excluded) needed += static_cast<uint32_t>(e.path.size() + 1);
  const auto n = static_cast<uint32_t>(lists.excluded.size());
  // Without a buffer the call is a size query: it fills in the needed bytes and count and returns
  // ORVRES_ERR_MORE_DATA, not ORVRES_OK.
  if (!buffer) {
    *bytes = needed;
    *count = n;
    return ORVRES_ERR_MORE_DATA;
  }
  if (*bytes < needed || *count < n) {
    *bytes = needed;
    *count = n;
    return ORVRES_ERR_BUFFER_TOO_SMALL;
  }
  // Paths are packed back to back, each ending in a NUL, and flags[i] belongs to the i-th path.
  char* at = buffer;
  for (uint32_t i = 0; i < n; ++i) {
    const std::string& path = lists.excluded[i].path;
    std::memcpy(at, path.c_str(), path.size() + 1);
    at += path.size() + 1;
    flags[i] = lists.excluded[i].flag;
  }
  *bytes = needed;
  *count = n;
  return ORVRES_OK;
}

ORVAN_EXPORT int32_t OrvRes_SetExcludedProcessList(uint32_t handle, uint32_t kind, uint32_t count,
                                                   const uint8_t* entries) {
  if (const int32_t h = checkHandle(handle); h != ORVRES_OK) return h;
  // Only the one accepted list kind passes, and count is capped at kMaxEntries before any entry is
  // read.
  if (kind != ORVRES_EXCLUDED_LIST_KIND || count > guardstore::kMaxEntries || (count && !entries))
    return ORVRES_ERR_INVALID_PARAMETER;
  std::vector<std::string> paths;
  for (uint32_t i = 0; i < count; ++i) {
    // Entries are fixed slots of ORVRES_EXCLUDED_ENTRY_SIZE bytes. Each path must be non-empty and
    // have its NUL within the first ORVRES_EXCLUDED_PATH_MAX + 1 bytes. All slots are checked
    // before the lock is taken, so one bad slot leaves the list unchanged.
    const auto* path = reinterpret_cast<const char*>(entries + std::size_t{i} * ORVRES_EXCLUDED_ENTRY_SIZE);
    const void* end = std::memchr(path, 0, ORVRES_EXCLUDED_PATH_MAX + 1);
    if (!end || end == path) return ORVRES_ERR_INVALID_PARAMETER;
    paths.emplace_back(path, static_cast<const char*>(end));
  }
  return changeLists([&](Lists& lists) {
    // Only entries with flag 0 are replaced: flag 1 entries are kept, and the new paths are
    // appended after them with flag 0. The size check runs after the removal, so it counts only
    // the kept entries plus the new ones.
    std::erase_if(lists.excluded, [](const guardstore::Excluded& e) { return e.flag == 0; });
    if (lists.excluded.size() + paths.size() > guardstore::kMaxEntries) return ORVRES_ERR_INVALID_PARAMETER;
    for (std::string& p : paths) lists.excluded.push_back({0, std::move(p)});
    return ORVRES_OK;
  });
}

ORVAN_EXPORT int32_t OrvRes_AddSuspiciousProcess(uint32_t handle, const uint8_t* record, ORVRES_ID* id) {
  if (const int32_t h = checkHandle(handle); h != ORVRES_OK) return h;
  if (!record || !id || recordGetU32(record, 0) != ORVRES_SP_SIZE) return ORVRES_ERR_INVALID_PARAMETER;
  return changeLists([&](Lists& lists) {
    // A full list refuses the add with an invalid-parameter error rather than a separate code.
    if (lists.suspicious.size() >= guardstore::kMaxEntries) return ORVRES_ERR_INVALID_PARAMETER;
    guardstore::Suspicious entry{newId(lists), std::vector<uint8_t>(record, record + ORVRES_SP_SIZE)};
    // The stored copy's mask word is cleared, whatever the caller put there.
    recordPutU32(entry.record.data(), ORVRES_SP_MASK_OFFSET, 0);
    *id = guardstore::fromId(entry.id);
    lists.suspicious.push_back(std::move(entry));
    return ORVRES_OK;
  });
}

ORVAN_EXPORT int32_t OrvRes_AddBoAttack(uint32_t handle, const uint8_t* record, ORVRES_ID* id) {
  if (const int32_t h = checkHandle(handle); h != ORVRES_OK) return h;
  if (!record || !id || recordGetU32(record, 0) != ORVRES_BO_SIZE) return ORVRES_ERR_INVALID_PARAMETER;
  return changeLists([&](Lists& lists) {
    if (lists.attacks.size() >= guardstore::kMaxEntries) return ORVRES_ERR_INVALID_PARAMETER;
    guardstore::Attack entry{newId(lists), std::vector<uint8_t>(record, record + ORVRES_BO_SIZE)};
    // As for suspicious programs, the stored attack record's mask word is cleared.
    recordPutU32(entry.record.data(), ORVRES_BO_MASK_OFFSET, 0);
    *id = guardstore::fromId(entry.id);
    lists.attacks.push_back(std::move(entry));
    return ORVRES_OK;
  });
}

ORVAN_EXPORT int32_t OrvRes_DeleteSuspiciousProcess(uint32_t handle, const ORVRES_ID* id) {
  if (const int32_t h = checkHandle(handle); h != ORVRES_OK) return h;
  if (!id) return ORVRES_ERR_INVALID_PARAMETER;
  return changeLists([&](Lists& lists) {
    const guardstore::Id key = guardstore::toId(*id);
    // Every entry with this id is removed. ORVRES_ERR_NOT_FOUND comes back only when none matched,
    // and then nothing is written.
    return std::erase_if(lists.suspicious, [&](const auto& e) { return e.id == key; }) ? ORVRES_OK
                                                                                       : ORVRES_ERR_NOT_FOUND;
  });
}

ORVAN_EXPORT int32_t OrvRes_AddExcludedProcess(uint32_t handle, const char* path, uint32_t flag) {
  if (const int32_t h = checkHandle(handle); h != ORVRES_OK) return h;
  // The path must be non-empty and at most kMaxPathBytes bytes long, and flag must be 0 or 1. The
  // same path may be added more than once.
  if (!path || !*path || flag > 1 || std::strlen(path) > guardstore::kMaxPathBytes) return ORVRES_ERR_INVALID_PARAMETER;
  return changeLists([&](Lists& lists) {
    if (lists.excluded.size() >= guardstore::kMaxEntries) return ORVRES_ERR_INVALID_PARAMETER;
    lists.excluded.push_back({flag, path});
    return ORVRES_OK;
  });
}

// These checks fail the build if an export's signature differs from the function pointer type
// declared for it in the interface header.
static_assert(std::is_same_v<decltype(&OrvRes_Initialize), OrvRes_Initialize_Fn>);
static_assert(std::is_same_v<decltype(&OrvRes_Open), OrvRes_Open_Fn>);
static_assert(std::is_same_v<decltype(&OrvRes_Close), OrvRes_Close_Fn>);
static_assert(std::is_same_v<decltype(&OrvRes_GetStatus), OrvRes_GetStatus_Fn>);
static_assert(std::is_same_v<decltype(&OrvRes_GetSuspiciousProcessList), OrvRes_GetSuspiciousProcessList_Fn>);
static_assert(std::is_same_v<decltype(&OrvRes_GetBoAttackList), OrvRes_GetBoAttackList_Fn>);
static_assert(std::is_same_v<decltype(&OrvRes_GetSuspiciousProcessInfo), OrvRes_GetSuspiciousProcessInfo_Fn>);
static_assert(std::is_same_v<decltype(&OrvRes_SetSuspiciousProcessInfo), OrvRes_SetSuspiciousProcessInfo_Fn>);
static_assert(std::is_same_v<decltype(&OrvRes_GetBoAttackInfo), OrvRes_GetBoAttackInfo_Fn>);
static_assert(std::is_same_v<decltype(&OrvRes_GetExcludedProcess), OrvRes_GetExcludedProcess_Fn>);
static_assert(std::is_same_v<decltype(&OrvRes_SetExcludedProcessList), OrvRes_SetExcludedProcessList_Fn>);
static_assert(std::is_same_v<decltype(&OrvRes_AddSuspiciousProcess), OrvRes_AddSuspiciousProcess_Fn>);
static_assert(std::is_same_v<decltype(&OrvRes_AddBoAttack), OrvRes_AddBoAttack_Fn>);
static_assert(std::is_same_v<decltype(&OrvRes_DeleteSuspiciousProcess), OrvRes_DeleteSuspiciousProcess_Fn>);
static_assert(std::is_same_v<decltype(&OrvRes_AddExcludedProcess), OrvRes_AddExcludedProcess_Fn>);
