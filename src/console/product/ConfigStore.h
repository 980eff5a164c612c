// The console's binding of the configuration store "ZirCfg.dll" (interfaces/ZirCfg.h).
//
// Load once at start-up: the library is loaded from the program's folder (or the folder or
// path given), every required export is resolved, and the default handle is opened; a
// missing export or a zero handle unloads it again. Unload closes the default handle, frees
// the library and forgets every entry point. While unbound, every forwarding function
// returns kConfigNotAvailable (numbers read as 0, texts and lists as empty) and touches no
// output. All values go through the default handle.
//
// The functions may be called from the self-diagnosis thread too: the store locks its values
// itself; load and unload run on the user-interface thread while no other thread uses it.
#pragma once

#include "product/ConfigKeys.h"

#include "interfaces/ZirCfg.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ConfigStore {

inline constexpr std::int32_t kConfigNotAvailable = -10;

// folderOrPath: null or empty for the program's folder; a folder ending with the separator
// ("ZirCfg.dll" is appended); any other text is the library's full path. 0 when bound (also
// when it already was), otherwise an error code.
int Load(const char* folderOrPath = nullptr);
void Unload();
bool Loaded();
ZIRCFG_HANDLE DefaultHandle();  // 0 while unbound

// ZirCFG_ReadConfigFile(default, 0, none): 0 or ZIRCFG_READ_DEFAULTS (8) are usable settings.
std::int32_t ReadConfigFile();
std::int32_t SaveConfigFile();
std::int32_t GetDefaultConfig();
std::uint32_t GetConfigState();  // 0 while unbound

std::uint32_t GetDWORD(std::uint32_t group, std::uint32_t value);
inline std::uint32_t GetDWORD(const ConfigKey& key) { return GetDWORD(key.group, key.value); }
std::int32_t SetDWORD(std::uint32_t group, std::uint32_t value, std::uint32_t newValue);
inline std::int32_t SetDWORD(const ConfigKey& key, std::uint32_t newValue) {
  return SetDWORD(key.group, key.value, newValue);
}
// The text of the value (copied, the library's buffer handed back); nullopt when the value
// holds no text or the store is unbound.
std::optional<std::string> GetString(std::uint32_t group, std::uint32_t value);
std::int32_t SetString(std::uint32_t group, std::uint32_t value, const std::string& text);
// The text list of the value; nullopt when the value holds no list or the store is unbound.
std::optional<std::vector<std::string>> GetArray(std::uint32_t group, std::uint32_t value);
// An empty list is stored as the library's empty list (a null array).
std::int32_t SetArray(std::uint32_t group, std::uint32_t value, const std::vector<std::string>& items);

struct StructArray {
  std::uint32_t itemSize = 0;
  std::vector<std::uint8_t> bytes;  // count * itemSize bytes
  std::uint32_t count() const { return itemSize ? static_cast<std::uint32_t>(bytes.size() / itemSize) : 0; }
};
std::optional<StructArray> GetStructArray(std::uint32_t group, std::uint32_t value);
std::int32_t SetStructArray(std::uint32_t group, std::uint32_t value, const void* items, std::uint32_t itemSize,
                            std::uint32_t count);

// Optional data functions: kConfigNotAvailable when the library lacks them.
std::int32_t DeleteValue(std::uint32_t group, std::uint32_t value);
std::int32_t GetValueKind(std::uint32_t group, std::uint32_t value);

}  // namespace ConfigStore
