// The configuration store library. One set of values per process, guarded by one lock, so
// the console's threads may read it while another changes it. Files live beside the library:
//   ZirCfg.dat         the store (StoreFormat.h), replaced atomically by each save
//   ZirCfgDefault.dat  the installed defaults, read when the store does not exist yet
//   ZirCfg.key         the per-install key of the secret texts (SecretCipher.h), mode 0600,
//                      made once under the lock through a temporary file and a link
//   ZirCfg.lck         serialises saves of several processes
// A save merges: it re-reads the file under the lock and writes only the values this
// process changed since its last read or save on top, so two programs saving different
// values do not undo each other.
#include "interfaces/ZirCfg.h"

#include "ComponentFiles.h"
#include "SecretCipher.h"
#include "StoreFormat.h"
#include "platform/folders.h"
#include "platform/library.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <type_traits>

namespace {

using zircfg::Key;
using zircfg::Kind;
using zircfg::Value;
using zircfg::Values;

constexpr const char* kStoreFile = "ZirCfg.dat";
constexpr const char* kDefaultsFile = "ZirCfgDefault.dat";
constexpr const char* kKeyFile = "ZirCfg.key";
constexpr const char* kLockFile = "ZirCfg.lck";

struct Store {
  std::mutex lock;
  bool loaded = false;
  bool fromDefaults = false;
  Values values;
  std::map<Key, bool> pending;  // changed since the last read or save: true set, false deleted
  std::set<ZIRCFG_HANDLE> handles;
  ZIRCFG_HANDLE nextHandle = 1;
};

Store& store() {
  static Store s;
  return s;
}

std::filesystem::path fileBeside(const char* name) { return componentfiles::ownModuleFolder() / name; }

bool validHandle(const Store& s, ZIRCFG_HANDLE h) { return h == 0 || s.handles.count(h) != 0; }

std::optional<zircfg::SecretKey> readKey() {
  std::vector<std::uint8_t> bytes;
  zircfg::SecretKey key{};
  if (componentfiles::readFile(fileBeside(kKeyFile), key.size() + 1, bytes, componentfiles::Links::Refuse) !=
          platform::kSuccess ||
      bytes.size() != key.size())
    return std::nullopt;
  std::copy(bytes.begin(), bytes.end(), key.begin());
  return key;
}

// Called under the store's file lock, so a key file of the wrong size (left by a creation
// that was killed in an older version) cannot be one being written: it is replaced.
std::optional<zircfg::SecretKey> readOrCreateKey() {
  if (auto key = readKey()) return key;
  zircfg::SecretKey fresh{};
  if (!zircfg::randomBytes(fresh)) return std::nullopt;
  const std::filesystem::path file = fileBeside(kKeyFile);
  auto result = platform::createFileOnce(file, fresh, 0600);
  if (result == platform::kFileExists) {
    if (auto key = readKey()) return key;
    result = platform::replaceFile(file, fresh, 0600);  // replaces a link, never follows it
  }
  if (result == platform::kSuccess) return fresh;
  return std::nullopt;
}

// Sealed secrets are opened with the key; ones that do not open stay sealed (and are written
// back as they are) so that a missing key file loses nothing. True when one was sealed the
// legacy way.
bool openSecrets(Values& values) {
  std::optional<zircfg::SecretKey> key;
  bool keyRead = false;
  bool legacy = false;
  for (auto& [k, v] : values) {
    if (v.kind != Kind::Secret) continue;
    if (v.bytes.empty()) {
      v = Value::ofText("");
      continue;
    }
    if (!keyRead) {
      key = readKey();
      keyRead = true;
    }
    if (!key) continue;
    if (auto opened = zircfg::openSecret(*key, v.bytes)) {
      legacy = legacy || opened->legacy;
      v = Value::ofText(std::move(opened->text));
    }
  }
  return legacy;
}

bool sealSecrets(Values& values) {
  std::optional<zircfg::SecretKey> key;
  for (auto& [k, v] : values) {
    if (!zircfg::isSecretValue(k) || v.kind != Kind::Text) continue;
    Value sealed;
    sealed.kind = Kind::Secret;
    if (!v.text.empty()) {
      if (!key) key = readOrCreateKey();
      if (!key) return false;  // never fall back to writing the text in clear
      sealed.bytes = zircfg::sealSecret(*key, v.text);
      if (sealed.bytes.empty()) return false;
    }
    v = std::move(sealed);
  }
  return true;
}

// Files a save or key creation killed half-way left behind; only removed under the lock.
void removeStaleTemporaries() {
  std::error_code error;
  const std::filesystem::path folder = componentfiles::ownModuleFolder();
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    for (const char* file : {kStoreFile, kKeyFile}) {
      if (platform::TempFile::isTempName(name, std::string(".") + file + ".")) {
        std::error_code ignored;
        std::filesystem::remove(it->path(), ignored);
      }
    }
  }
}

int32_t loadFile(const char* name, Values& out, bool* legacy = nullptr) {
  std::vector<std::uint8_t> bytes;
  const auto read = componentfiles::readFile(fileBeside(name), zircfg::kMaxFileSize, bytes);
  if (read == platform::kFileNotFound) return ZIRCFG_ERR_FILE_NOT_FOUND;
  if (read != platform::kSuccess) return ZIRCFG_ERR_INVALID_DATA;
  Values values;
  if (!zircfg::decode(bytes, values)) return ZIRCFG_ERR_INVALID_DATA;
  const bool sealedTheOldWay = openSecrets(values);
  if (legacy) *legacy = sealedTheOldWay;
  out = std::move(values);
  return ZIRCFG_OK;
}

// Writes the store file as `values` say, secrets sealed; the caller holds the file lock.
bool writeStore(Values values) {
  removeStaleTemporaries();
  return sealSecrets(values) &&
         platform::replaceFile(fileBeside(kStoreFile), zircfg::encode(values)) == platform::kSuccess;
}

// Seals again, the current way, secrets an earlier version sealed; the file is otherwise
// written as it stands. Left for a later save when this process may not write it.
void resealLegacySecrets() {
  componentfiles::FileLock fileLock(fileBeside(kLockFile));
  if (!fileLock.held()) return;
  Values values;
  bool legacy = false;
  if (loadFile(kStoreFile, values, &legacy) == ZIRCFG_OK && legacy) writeStore(std::move(values));
}

void applyPending(const Store& s, Values& base) {
  for (const auto& [key, present] : s.pending) {
    if (present)
      base[key] = s.values.at(key);
    else
      base.erase(key);
  }
}

int32_t setValue(ZIRCFG_HANDLE h, std::uint32_t group, std::uint32_t value, Value v) {
  if (!zircfg::withinBounds(v)) return ZIRCFG_ERR_INVALID_PARAMETER;
  Store& s = store();
  std::lock_guard guard(s.lock);
  if (!validHandle(s, h)) return ZIRCFG_ERR_INVALID_HANDLE;
  const Key key{group, value};
  s.values[key] = std::move(v);
  s.pending[key] = true;
  return ZIRCFG_OK;
}

// Runs f on the value when it exists and has the kind; returns f's result or fallback.
template <typename F, typename R>
R withValue(ZIRCFG_HANDLE h, std::uint32_t group, std::uint32_t value, Kind kind, R fallback, F f) {
  Store& s = store();
  std::lock_guard guard(s.lock);
  if (!validHandle(s, h)) return fallback;
  auto it = s.values.find(Key{group, value});
  if (it == s.values.end() || it->second.kind != kind) return fallback;
  return f(it->second);
}

char* copyText(const std::string& text) {
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

}  // namespace

ORVAN_EXPORT ZIRCFG_HANDLE ZirCFG_Open(void) {
  Store& s = store();
  std::lock_guard guard(s.lock);
  while (s.nextHandle == 0 || s.handles.count(s.nextHandle)) ++s.nextHandle;
  const ZIRCFG_HANDLE h = s.nextHandle++;
  s.handles.insert(h);
  return h;
}

ORVAN_EXPORT int32_t ZirCFG_Close(ZIRCFG_HANDLE handle) {
  Store& s = store();
  std::lock_guard guard(s.lock);
  return s.handles.erase(handle) ? ZIRCFG_OK : ZIRCFG_ERR_INVALID_HANDLE;
}

ORVAN_EXPORT int32_t ZirCFG_ReadConfigFile(ZIRCFG_HANDLE handle, uint32_t flags, const char* path) {
  Store& s = store();
  std::lock_guard guard(s.lock);
  if (!validHandle(s, handle)) return ZIRCFG_ERR_INVALID_HANDLE;
  if (flags != 0 || path != nullptr) return ZIRCFG_ERR_INVALID_PARAMETER;
  Values values;
  bool legacy = false;
  int32_t result = loadFile(kStoreFile, values, &legacy);
  if (result == ZIRCFG_OK && legacy) resealLegacySecrets();
  bool fromDefaults = false;
  if (result == ZIRCFG_ERR_FILE_NOT_FOUND) {
    const int32_t defaults = loadFile(kDefaultsFile, values);
    if (defaults != ZIRCFG_OK) return defaults;
    result = ZIRCFG_READ_DEFAULTS;
    fromDefaults = true;
  } else if (result != ZIRCFG_OK) {
    return result;
  }
  // Sets not saved yet are kept on top of what the file says.
  applyPending(s, values);
  s.values = std::move(values);
  s.loaded = true;
  s.fromDefaults = fromDefaults;
  return result;
}

ORVAN_EXPORT int32_t ZirCFG_SaveConfigFile(ZIRCFG_HANDLE handle, uint32_t flags) {
  Store& s = store();
  std::lock_guard guard(s.lock);
  if (!validHandle(s, handle)) return ZIRCFG_ERR_INVALID_HANDLE;
  if (flags != 0) return ZIRCFG_ERR_INVALID_PARAMETER;
  componentfiles::FileLock fileLock(fileBeside(kLockFile));
  if (!fileLock.held()) return ZIRCFG_ERR_WRITE_FAULT;

  Values base;
  if (loadFile(kStoreFile, base) == ZIRCFG_OK || (!s.loaded && loadFile(kDefaultsFile, base) == ZIRCFG_OK)) {
    applyPending(s, base);
  } else {
    base = s.values;  // nothing usable on disk: our view is the whole store
  }
  if (!writeStore(base)) return ZIRCFG_ERR_WRITE_FAULT;
  s.values = std::move(base);
  s.pending.clear();
  s.loaded = true;
  s.fromDefaults = false;
  return ZIRCFG_OK;
}

ORVAN_EXPORT int32_t ZirCFG_GetDefaultConfig(ZIRCFG_HANDLE handle) {
  Store& s = store();
  std::lock_guard guard(s.lock);
  if (!validHandle(s, handle)) return ZIRCFG_ERR_INVALID_HANDLE;
  Values defaults;
  const int32_t result = loadFile(kDefaultsFile, defaults);
  if (result != ZIRCFG_OK) return result;
  for (const auto& entry : s.values) s.pending[entry.first] = false;
  for (const auto& entry : defaults) s.pending[entry.first] = true;
  s.values = std::move(defaults);
  s.loaded = true;
  return ZIRCFG_OK;
}

ORVAN_EXPORT uint32_t ZirCFG_GetConfigState(ZIRCFG_HANDLE handle) {
  Store& s = store();
  std::lock_guard guard(s.lock);
  if (!validHandle(s, handle)) return 0;
  return (s.loaded ? ZIRCFG_STATE_LOADED : 0u) | (s.pending.empty() ? 0u : ZIRCFG_STATE_CHANGED) |
         (s.fromDefaults ? ZIRCFG_STATE_DEFAULTS : 0u);
}

ORVAN_EXPORT uint32_t ZirCFG_GetDWORD(ZIRCFG_HANDLE handle, uint32_t group, uint32_t value) {
  return withValue(handle, group, value, Kind::Dword, 0u, [](const Value& v) { return v.number; });
}

ORVAN_EXPORT char* ZirCFG_GetString(ZIRCFG_HANDLE handle, uint32_t group, uint32_t value) {
  return withValue(handle, group, value, Kind::Text, static_cast<char*>(nullptr),
                   [](const Value& v) { return copyText(v.text); });
}

ORVAN_EXPORT char** ZirCFG_GetArray(ZIRCFG_HANDLE handle, uint32_t group, uint32_t value) {
  return withValue(handle, group, value, Kind::List, static_cast<char**>(nullptr), [](const Value& v) {
    // One block: the pointer array, then the texts it points to.
    std::size_t bytes = (v.list.size() + 1) * sizeof(char*);
    for (const std::string& item : v.list) bytes += item.size() + 1;
    char** array = static_cast<char**>(std::malloc(bytes));
    if (!array) return array;
    char* text = reinterpret_cast<char*>(array + v.list.size() + 1);
    for (std::size_t i = 0; i < v.list.size(); ++i) {
      std::memcpy(text, v.list[i].c_str(), v.list[i].size() + 1);
      array[i] = text;
      text += v.list[i].size() + 1;
    }
    array[v.list.size()] = nullptr;
    return array;
  });
}

ORVAN_EXPORT int32_t ZirCFG_SetDWORD(ZIRCFG_HANDLE handle, uint32_t group, uint32_t value, uint32_t newValue) {
  return setValue(handle, group, value, Value::dword(newValue));
}

ORVAN_EXPORT int32_t ZirCFG_SetString(ZIRCFG_HANDLE handle, uint32_t group, uint32_t value, const char* text) {
  return setValue(handle, group, value, Value::ofText(text ? text : ""));
}

ORVAN_EXPORT int32_t ZirCFG_SetArray(ZIRCFG_HANDLE handle, uint32_t group, uint32_t value, const char* const* array) {
  std::vector<std::string> items;
  for (std::size_t i = 0; array && array[i]; ++i) {
    if (i >= zircfg::kMaxListItems) return ZIRCFG_ERR_INVALID_PARAMETER;
    items.emplace_back(array[i]);
  }
  return setValue(handle, group, value, Value::ofList(std::move(items)));
}

ORVAN_EXPORT int32_t ZirCFG_FreeArray(char*** array) {
  if (!array) return ZIRCFG_ERR_INVALID_PARAMETER;
  std::free(*array);
  *array = nullptr;
  return ZIRCFG_OK;
}

ORVAN_EXPORT int32_t ZirCFG_FreeString(char* text) {
  std::free(text);
  return ZIRCFG_OK;
}

ORVAN_EXPORT int32_t ZirCFG_SetStructArray(ZIRCFG_HANDLE handle, uint32_t group, uint32_t value, const void* items,
                                           uint32_t itemSize, uint32_t count) {
  if (itemSize == 0 || itemSize > zircfg::kMaxItemSize || (count != 0 && !items) ||
      static_cast<std::uint64_t>(itemSize) * count > zircfg::kMaxBlobSize)
    return ZIRCFG_ERR_INVALID_PARAMETER;
  const auto* bytes = static_cast<const std::uint8_t*>(items);
  return setValue(handle, group, value,
                  Value::ofStruct(itemSize, std::vector<std::uint8_t>(bytes, bytes + std::size_t{itemSize} * count)));
}

ORVAN_EXPORT int32_t ZirCFG_GetStructArray(ZIRCFG_HANDLE handle, uint32_t group, uint32_t value, void** items,
                                           uint32_t* itemSize, uint32_t* count) {
  if (!items || !itemSize || !count) return ZIRCFG_ERR_INVALID_PARAMETER;
  return withValue(handle, group, value, Kind::Struct, int32_t{ZIRCFG_ERR_NOT_FOUND}, [&](const Value& v) -> int32_t {
    void* block = nullptr;
    if (!v.bytes.empty()) {
      block = std::malloc(v.bytes.size());
      if (!block) return platform::kNotEnoughMemory;
      std::memcpy(block, v.bytes.data(), v.bytes.size());
    }
    *items = block;
    *itemSize = v.itemSize;
    *count = static_cast<uint32_t>(v.bytes.size() / v.itemSize);
    return ZIRCFG_OK;
  });
}

ORVAN_EXPORT int32_t ZirCFG_FreeStructArray(void** items) {
  if (!items) return ZIRCFG_ERR_INVALID_PARAMETER;
  std::free(*items);
  *items = nullptr;
  return ZIRCFG_OK;
}

// Optional data functions.

ORVAN_EXPORT int32_t ZirCFG_GetValueKind(ZIRCFG_HANDLE handle, uint32_t group, uint32_t value) {
  Store& s = store();
  std::lock_guard guard(s.lock);
  if (!validHandle(s, handle)) return ZIRCFG_KIND_NONE;
  auto it = s.values.find(Key{group, value});
  if (it == s.values.end()) return ZIRCFG_KIND_NONE;
  switch (it->second.kind) {
    case Kind::Dword: return ZIRCFG_KIND_DWORD;
    case Kind::Text:
    case Kind::Secret: return ZIRCFG_KIND_STRING;
    case Kind::List: return ZIRCFG_KIND_ARRAY;
    case Kind::Struct: return ZIRCFG_KIND_STRUCT_ARRAY;
  }
  return ZIRCFG_KIND_NONE;
}

ORVAN_EXPORT int32_t ZirCFG_DeleteValue(ZIRCFG_HANDLE handle, uint32_t group, uint32_t value) {
  Store& s = store();
  std::lock_guard guard(s.lock);
  if (!validHandle(s, handle)) return ZIRCFG_ERR_INVALID_HANDLE;
  if (!s.values.erase(Key{group, value})) return ZIRCFG_ERR_NOT_FOUND;
  s.pending[Key{group, value}] = false;
  return ZIRCFG_OK;
}

ORVAN_EXPORT uint32_t ZirCFG_GetValueCount(ZIRCFG_HANDLE handle) {
  Store& s = store();
  std::lock_guard guard(s.lock);
  return validHandle(s, handle) ? static_cast<uint32_t>(s.values.size()) : 0u;
}

ORVAN_EXPORT int32_t ZirCFG_GetValueAt(ZIRCFG_HANDLE handle, uint32_t index, uint32_t* group, uint32_t* value) {
  Store& s = store();
  std::lock_guard guard(s.lock);
  if (!validHandle(s, handle)) return ZIRCFG_ERR_INVALID_HANDLE;
  if (!group || !value) return ZIRCFG_ERR_INVALID_PARAMETER;
  if (index >= s.values.size()) return ZIRCFG_ERR_NOT_FOUND;
  auto it = std::next(s.values.begin(), index);
  *group = it->first.group;
  *value = it->first.value;
  return ZIRCFG_OK;
}

ORVAN_EXPORT int32_t ZirCFG_GetConfigFilePath(ZIRCFG_HANDLE handle, char* buffer, uint32_t* size) {
  if (!size) return ZIRCFG_ERR_INVALID_PARAMETER;
  const std::string path = fileBeside(kStoreFile).string();
  const uint32_t needed = static_cast<uint32_t>(path.size() + 1);
  const uint32_t room = *size;
  *size = needed;
  if (!buffer || room < needed) return ZIRCFG_ERR_INVALID_PARAMETER;
  std::memcpy(buffer, path.c_str(), needed);
  return ZIRCFG_OK;
}

ORVAN_EXPORT int32_t ZirCFG_IsSecretValue(uint32_t group, uint32_t value) {
  return zircfg::isSecretValue(Key{group, value}) ? 1 : 0;
}

ORVAN_EXPORT int32_t ZirCFG_Reload(ZIRCFG_HANDLE handle) {
  {
    Store& s = store();
    std::lock_guard guard(s.lock);
    if (!validHandle(s, handle)) return ZIRCFG_ERR_INVALID_HANDLE;
    s.pending.clear();
  }
  return ZirCFG_ReadConfigFile(handle, 0, nullptr);
}

// The exports keep the types the interface header declares.
static_assert(std::is_same_v<decltype(&ZirCFG_Open), ZirCFG_Open_Fn>);
static_assert(std::is_same_v<decltype(&ZirCFG_Close), ZirCFG_Close_Fn>);
static_assert(std::is_same_v<decltype(&ZirCFG_ReadConfigFile), ZirCFG_ReadConfigFile_Fn>);
static_assert(std::is_same_v<decltype(&ZirCFG_SaveConfigFile), ZirCFG_SaveConfigFile_Fn>);
static_assert(std::is_same_v<decltype(&ZirCFG_GetDefaultConfig), ZirCFG_GetDefaultConfig_Fn>);
static_assert(std::is_same_v<decltype(&ZirCFG_GetConfigState), ZirCFG_GetConfigState_Fn>);
static_assert(std::is_same_v<decltype(&ZirCFG_GetDWORD), ZirCFG_GetDWORD_Fn>);
static_assert(std::is_same_v<decltype(&ZirCFG_GetString), ZirCFG_GetString_Fn>);
static_assert(std::is_same_v<decltype(&ZirCFG_GetArray), ZirCFG_GetArray_Fn>);
static_assert(std::is_same_v<decltype(&ZirCFG_SetDWORD), ZirCFG_SetDWORD_Fn>);
static_assert(std::is_same_v<decltype(&ZirCFG_SetString), ZirCFG_SetString_Fn>);
static_assert(std::is_same_v<decltype(&ZirCFG_SetArray), ZirCFG_SetArray_Fn>);
static_assert(std::is_same_v<decltype(&ZirCFG_FreeArray), ZirCFG_FreeArray_Fn>);
static_assert(std::is_same_v<decltype(&ZirCFG_FreeString), ZirCFG_FreeString_Fn>);
static_assert(std::is_same_v<decltype(&ZirCFG_SetStructArray), ZirCFG_SetStructArray_Fn>);
static_assert(std::is_same_v<decltype(&ZirCFG_GetStructArray), ZirCFG_GetStructArray_Fn>);
static_assert(std::is_same_v<decltype(&ZirCFG_FreeStructArray), ZirCFG_FreeStructArray_Fn>);
static_assert(std::is_same_v<decltype(&ZirCFG_GetValueKind), ZirCFG_GetValueKind_Fn>);
static_assert(std::is_same_v<decltype(&ZirCFG_DeleteValue), ZirCFG_DeleteValue_Fn>);
static_assert(std::is_same_v<decltype(&ZirCFG_GetValueCount), ZirCFG_GetValueCount_Fn>);
static_assert(std::is_same_v<decltype(&ZirCFG_GetValueAt), ZirCFG_GetValueAt_Fn>);
static_assert(std::is_same_v<decltype(&ZirCFG_GetConfigFilePath), ZirCFG_GetConfigFilePath_Fn>);
static_assert(std::is_same_v<decltype(&ZirCFG_IsSecretValue), ZirCFG_IsSecretValue_Fn>);
static_assert(std::is_same_v<decltype(&ZirCFG_Reload), ZirCFG_Reload_Fn>);
