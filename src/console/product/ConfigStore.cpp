/*
 * Loads the configuration-store library and forwards each store operation to it through one shared
 * default handle. A function-local LibraryWrapper is created on first use, and at that moment
 * every export name is paired with the function pointer it fills. Load gives the wrapper open and
 * close callbacks, so the default handle is opened when the library loads and closed when it
 * unloads. The getters copy the texts, lists and struct arrays the library returns into standard
 * containers, then hand the buffers back to the matching free function. Each call passes a
 * fallback first argument: kConfigNotAvailable for status codes, and 0 or null for data.
 */
#include "product/ConfigStore.h"

#include "services/LibraryWrapper.h"
#include "services/RegistryIni.h"

namespace ConfigStore {

namespace {

// These entry points start null and are filled only through the pairings made in library().
ZirCFG_Open_Fn pOpen = nullptr;
ZirCFG_Close_Fn pClose = nullptr;
ZirCFG_ReadConfigFile_Fn pReadConfigFile = nullptr;
ZirCFG_SaveConfigFile_Fn pSaveConfigFile = nullptr;
ZirCFG_GetDefaultConfig_Fn pGetDefaultConfig = nullptr;
ZirCFG_GetConfigState_Fn pGetConfigState = nullptr;
ZirCFG_GetDWORD_Fn pGetDWORD = nullptr;
ZirCFG_GetString_Fn pGetString = nullptr;
ZirCFG_GetArray_Fn pGetArray = nullptr;
ZirCFG_SetDWORD_Fn pSetDWORD = nullptr;
ZirCFG_SetString_Fn pSetString = nullptr;
ZirCFG_SetArray_Fn pSetArray = nullptr;
ZirCFG_FreeArray_Fn pFreeArray = nullptr;
ZirCFG_FreeString_Fn pFreeString = nullptr;
ZirCFG_SetStructArray_Fn pSetStructArray = nullptr;
ZirCFG_GetStructArray_Fn pGetStructArray = nullptr;
ZirCFG_FreeStructArray_Fn pFreeStructArray = nullptr;
// Optional data functions.
ZirCFG_GetValueKind_Fn pGetValueKind = nullptr;
ZirCFG_DeleteValue_Fn pDeleteValue = nullptr;
ZirCFG_GetValueCount_Fn pGetValueCount = nullptr;
ZirCFG_GetValueAt_Fn pGetValueAt = nullptr;
ZirCFG_GetConfigFilePath_Fn pGetConfigFilePath = nullptr;
ZirCFG_IsSecretValue_Fn pIsSecretValue = nullptr;
ZirCFG_Reload_Fn pReload = nullptr;

// Zero means no handle is open. The open callback sets it, and the close callback, Load's failure
// path and Unload clear it.
ZIRCFG_HANDLE defaultHandle = 0;

LibraryWrapper& library() {
  // This is a function-local static, so it is built on the first call from any function here, and
  // C++ makes that initialisation run once even when several threads call at the same time.
  static LibraryWrapper lib("ZirCfg.dll");
  // This lambda runs at most once and pairs each export with its pointer. The seven exports given
  // false as third argument are the optional data functions.
  static const bool bound = [] {
    LibraryWrapper& l = lib;
    l.bind("ZirCFG_Open", pOpen);
    l.bind("ZirCFG_Close", pClose);
    l.bind("ZirCFG_ReadConfigFile", pReadConfigFile);
    l.bind("ZirCFG_SaveConfigFile", pSaveConfigFile);
    l.bind("ZirCFG_GetDefaultConfig", pGetDefaultConfig);
    l.bind("ZirCFG_GetConfigState", pGetConfigState);
    l.bind("ZirCFG_GetDWORD", pGetDWORD);
    l.bind("ZirCFG_GetString", pGetString);
    l.bind("ZirCFG_GetArray", pGetArray);
    l.bind("ZirCFG_SetDWORD", pSetDWORD);
    l.bind("ZirCFG_SetString", pSetString);
    l.bind("ZirCFG_SetArray", pSetArray);
    l.bind("ZirCFG_FreeArray", pFreeArray);
    l.bind("ZirCFG_FreeString", pFreeString);
    l.bind("ZirCFG_SetStructArray", pSetStructArray);
    l.bind("ZirCFG_GetStructArray", pGetStructArray);
    l.bind("ZirCFG_FreeStructArray", pFreeStructArray);
    l.bind("ZirCFG_GetValueKind", pGetValueKind, false);
    l.bind("ZirCFG_DeleteValue", pDeleteValue, false);
    l.bind("ZirCFG_GetValueCount", pGetValueCount, false);
    l.bind("ZirCFG_GetValueAt", pGetValueAt, false);
    l.bind("ZirCFG_GetConfigFilePath", pGetConfigFilePath, false);
    l.bind("ZirCFG_IsSecretValue", pIsSecretValue, false);
    l.bind("ZirCFG_Reload", pReload, false);
    return true;
  }();
  (void)bound;
  return lib;
}

}  // namespace

int Load(const char* folderOrPath) {
  LibraryWrapper& lib = library();
  // A second Load returns 0 without touching the handle, so the open callback does not run twice.
  if (lib.loaded()) return 0;
  const std::string where = FolderOrProgramFolder(folderOrPath);
  LibraryWrapper::Options options;
  options.open = [] {
    defaultHandle = pOpen();
    // A zero handle counts as a failed open, and the header states that the library is then
    // unloaded again.
    return defaultHandle != 0;
  };
  options.close = [] {
    // Only a handle that was opened is closed, and the variable is zeroed either way so a later
    // close does nothing.
    if (defaultHandle) pClose(defaultHandle);
    defaultHandle = 0;
  };
  const int result = lib.load(where.c_str(), options);
  // A failed load must not leave a handle value from a partial open behind for the forwarding
  // functions to pass on.
  if (result != 0) defaultHandle = 0;
  return result;
}

void Unload() {
  library().unload();
  // The handle is cleared here as well, so it reads 0 after Unload whatever the wrapper did with
  // the close callback.
  defaultHandle = 0;
}

bool Loaded() { return library().loaded(); }

// While unbound this reports 0 even if the variable still held a value.
ZIRCFG_HANDLE DefaultHandle() { return Loaded() ? defaultHandle : 0; }

std::int32_t ReadConfigFile() {
  return library().call(kConfigNotAvailable, pReadConfigFile, defaultHandle, 0u, nullptr);
}

std::int32_t SaveConfigFile() { return library().call(kConfigNotAvailable, pSaveConfigFile, defaultHandle, 0u); }

std::int32_t GetDefaultConfig() { return library().call(kConfigNotAvailable, pGetDefaultConfig, defaultHandle); }

// The fallback here is 0, not kConfigNotAvailable, so an unbound store looks like a state with no
// flags set.
std::uint32_t GetConfigState() { return library().call(0u, pGetConfigState, defaultHandle); }

std::uint32_t GetDWORD(std::uint32_t group, std::uint32_t value) {
  // An unbound store reads 0, which matches the defaultValue of every key listed in config_keys.
  return library().call(0u, pGetDWORD, defaultHandle, group, value);
}

std::int32_t SetDWORD(std::uint32_t group, std::uint32_t value, std::uint32_t newValue) {
  return library().call(kConfigNotAvailable, pSetDWORD, defaultHandle, group, value, newValue);
}

std::optional<std::string> GetString(std::uint32_t group, std::uint32_t value) {
  char* text = library().call(static_cast<char*>(nullptr), pGetString, defaultHandle, group, value);
  if (!text) return std::nullopt;
  // The text must be copied before the buffer goes back to pFreeString on the next line;
  // afterwards the pointer belongs to the library again.
  std::string copy(text);
  library().call(0, pFreeString, text);
  return copy;
}

std::int32_t SetString(std::uint32_t group, std::uint32_t value, const std::string& text) {
  return library().call(kConfigNotAvailable, pSetString, defaultHandle, group, value, text.c_str());
}

std::optional<std::vector<std::string>> GetArray(std::uint32_t group, std::uint32_t value) {
  char** array = library().call(static_cast<char**>(nullptr), pGetArray, defaultHandle, group, value);
  if (!array) return std::nullopt;
  std::vector<std::string> items;
  // The library's array ends at its first null entry. A non-null array whose first entry is null
  // gives an empty vector, not nullopt.
  for (std::size_t i = 0; array[i]; ++i) items.emplace_back(array[i]);
  // The free function takes the address of the array pointer, not the pointer itself.
  library().call(0, pFreeArray, &array);
  return items;
}

std::int32_t SetArray(std::uint32_t group, std::uint32_t value, const std::vector<std::string>& items) {
  // The pointers borrow the strings' storage, which lives as long as items does, so the array is
  // valid for the whole call. For example, {"a", "b"} becomes {a, b, null}, three slots as
  // reserved.
  std::vector<const char*> array;
  array.reserve(items.size() + 1);
  for (const std::string& item : items) array.push_back(item.c_str());
  array.push_back(nullptr);
  return library().call(kConfigNotAvailable, pSetArray, defaultHandle, group, value,
                        items.empty() ? nullptr : array.data());
}

std::optional<StructArray> GetStructArray(std::uint32_t group, std::uint32_t value) {
  void* items = nullptr;
  std::uint32_t itemSize = 0, count = 0;
  // Any status other than ZIRCFG_OK, including the unbound fallback, gives nullopt and skips the
  // free call.
  if (library().call(kConfigNotAvailable, pGetStructArray, defaultHandle, group, value, &items, &itemSize, &count) !=
      ZIRCFG_OK)
    return std::nullopt;
  StructArray result;
  result.itemSize = itemSize;
  if (items) {
    const auto* bytes = static_cast<const std::uint8_t*>(items);
    // itemSize is widened to size_t before the multiply, so a large count cannot wrap the 32-bit
    // product. For example, itemSize 12 and count 3 copy 36 bytes, and StructArray::count() gives
    // back 36 / 12 = 3.
    result.bytes.assign(bytes, bytes + std::size_t{itemSize} * count);
  }
  // The free call runs even when the library returned a null buffer with an OK status, which
  // leaves bytes empty but keeps itemSize.
  library().call(0, pFreeStructArray, &items);
  return result;
}

std::int32_t SetStructArray(std::uint32_t group, std::uint32_t value, const void* items, std::uint32_t itemSize,
                            std::uint32_t count) {
  // The caller's buffer is passed as it stands; the store reads itemSize * count bytes from it.
  return library().call(kConfigNotAvailable, pSetStructArray, defaultHandle, group, value, items, itemSize, count);
}

std::int32_t DeleteValue(std::uint32_t group, std::uint32_t value) {
  // pDeleteValue stays null when the library lacks this optional export. The fallback passed for
  // that case is kConfigNotAvailable.
  return library().call(kConfigNotAvailable, pDeleteValue, defaultHandle, group, value);
}

// pGetValueKind is optional like pDeleteValue, with the same kConfigNotAvailable fallback.
std::int32_t GetValueKind(std::uint32_t group, std::uint32_t value) {
  return library().call(kConfigNotAvailable, pGetValueKind, defaultHandle, group, value);
}

}  // namespace ConfigStore
