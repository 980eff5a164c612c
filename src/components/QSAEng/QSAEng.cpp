// The news-channel library: lists the channels recorded in the user's channels file. It does
// not go on the network itself; the product's updater writes the file through
// IPA_ConfigurarCanales.
#include "interfaces/QSAEng.h"

#include "ChannelFile.h"
#include "ComponentFiles.h"
#include "platform/folders.h"
#include "platform/library.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <type_traits>

namespace {

// These are proxy settings kept for the library's lifetime. IPA_ConfigurarProxy and IPA_Finalizar
// are the only code here that touches them, and both hold lock while doing so.
struct Proxy {
  std::mutex lock;
  std::string address, user, password;
  uint32_t port = 0;
};

// This is a function-local static, built on the first call; C++ makes that construction safe when
// two threads call at once.
Proxy& proxy() {
  static Proxy p;
  return p;
}

std::filesystem::path channelsFile(const char* folder) { return std::filesystem::path(folder) / IPA_CHANNELS_FILE; }

// Rejects a null or empty folder and any path longer than 4096 bytes.
bool validFolder(const char* folder) { return folder && *folder && std::strlen(folder) <= 4096; }

// Reads the channels; false when the file exists but cannot be read.
bool readChannels(const char* folder, std::vector<qsaeng::Channel>& out) {
  std::vector<std::uint8_t> bytes;
  const auto result = componentfiles::readFile(channelsFile(folder), IPA_MAX_FILE_SIZE, bytes);
  // No file yet means no channels, which is a success with an empty list.
  if (result == platform::kFileNotFound) {
    out.clear();
    return true;
  }
  if (result != platform::kSuccess) return false;
  // parseChannels drops lines it cannot use, so a partly damaged file still yields its good
  // channels.
  out = qsaeng::parseChannels({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  return true;
}

// Copies text with its terminating zero. The field size is not checked here, so this relies on
// parseChannels keeping only names and addresses that fit.
void putText(std::uint8_t* entry, std::size_t offset, const std::string& text) {
  std::memcpy(entry + offset, text.c_str(), text.size() + 1);
}

// On entry *count is the table's capacity in entries; on success it is how many were filled. With
// 5 channels and *count 3, three entries are written and *count stays 3. Any failure returns 0 and
// leaves *count as it was.
int32_t fillTable(const char* folder, std::uint8_t* table, std::uint32_t* count) {
  if (!validFolder(folder) || !table || !count) return 0;
  std::vector<qsaeng::Channel> channels;
  if (!readChannels(folder, channels)) return 0;
  const std::size_t n = std::min<std::size_t>({channels.size(), std::size_t{*count}, std::size_t{IPA_MAX_CHANNELS}});
  for (std::size_t i = 0; i < n; ++i) {
    std::uint8_t* entry = table + i * IPA_CHANNEL_ENTRY_SIZE;
    // Zeroing the entry first leaves the bytes after each string zero instead of the buffer's old
    // contents.
    std::memset(entry, 0, IPA_CHANNEL_ENTRY_SIZE);
    putText(entry, IPA_CHANNEL_NAME_OFFSET, channels[i].name);
    putText(entry, IPA_CHANNEL_ADDRESS_OFFSET, channels[i].address);
  }
  *count = static_cast<std::uint32_t>(n);
  return 1;
}

}  // namespace

ORVAN_EXPORT int32_t IPA_Inicializar(void) { return 1; }

// A null argument is stored as an empty string, and each call replaces all four settings.
ORVAN_EXPORT int32_t IPA_ConfigurarProxy(const char* address, uint32_t port, const char* user, const char* password) {
  Proxy& p = proxy();
  std::lock_guard guard(p.lock);
  p.address = address ? address : "";
  p.port = port;
  p.user = user ? user : "";
  p.password = password ? password : "";
  return 1;
}

ORVAN_EXPORT void IPA_Finalizar(void) {
  Proxy& p = proxy();
  std::lock_guard guard(p.lock);
  p.address.clear();
  p.user.clear();
  p.password.clear();
  p.port = 0;
}

// Both strings must end within their field sizes, or the call fails before writing. A count of 0
// with a null table writes the file for an empty list.
ORVAN_EXPORT int32_t IPA_ConfigurarCanales(const char* userDataFolder, const uint8_t* table, uint32_t count) {
  if (!validFolder(userDataFolder) || count > IPA_MAX_CHANNELS || (count && !table)) return 0;
  std::vector<qsaeng::Channel> channels;
  for (uint32_t i = 0; i < count; ++i) {
    const auto* entry = reinterpret_cast<const char*>(table + std::size_t{i} * IPA_CHANNEL_ENTRY_SIZE);
    const char* name = entry + IPA_CHANNEL_NAME_OFFSET;
    const char* address = entry + IPA_CHANNEL_ADDRESS_OFFSET;
    if (!std::memchr(name, 0, IPA_CHANNEL_NAME_SIZE) || !std::memchr(address, 0, IPA_CHANNEL_ADDRESS_SIZE)) return 0;
    channels.push_back({name, address});
  }
  // Only what reads back the same is written.
  const std::string text = qsaeng::formatChannels(channels);
  // A channel that parsing would skip, such as one with a non-web address, makes the read-back
  // list shorter. The whole call then returns 0 and the file is left as it was.
  if (qsaeng::parseChannels(text) != channels) return 0;
  return platform::replaceFile(channelsFile(userDataFolder),
                               {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}) == platform::kSuccess
             ? 1
             : 0;
}

ORVAN_EXPORT int32_t IPA_ObtenerEstadoCanales(const char* userDataFolder, uint8_t* table, uint32_t* count) {
  return fillTable(userDataFolder, table, count);
}

ORVAN_EXPORT int32_t IPA_ObtenerEstadoCanalesEx(const IPA_CHANNEL_REQUEST* request, uint8_t* table, uint32_t* count,
                                                int32_t mode) {
  // Both accepted modes fill the same table.
  if (!request || (mode != 1 && mode != 2)) return 0;
  return fillTable(request->userDataFolder, table, count);
}

ORVAN_EXPORT int32_t IPA_ObtenerHistoricoCanales(const char* userDataFolder, uint8_t* table, uint32_t* count) {
  return fillTable(userDataFolder, table, count);
}

ORVAN_EXPORT int32_t IPA_GetLastInetStatus(void) { return 0; }

// std::filesystem::remove reports no error for a file that is absent, so uninstalling twice
// returns 1 both times.
ORVAN_EXPORT int32_t IPA_UnInstallQSAEngine(const char* userDataFolder) {
  if (!validFolder(userDataFolder)) return 0;
  std::error_code ec;
  std::filesystem::remove(channelsFile(userDataFolder), ec);
  return ec ? 0 : 1;
}

// Each export must have exactly the type of its alias in the interface header, so a changed
// signature stops the build.
static_assert(std::is_same_v<decltype(&IPA_Inicializar), IPA_Inicializar_Fn>);
static_assert(std::is_same_v<decltype(&IPA_ConfigurarProxy), IPA_ConfigurarProxy_Fn>);
static_assert(std::is_same_v<decltype(&IPA_Finalizar), IPA_Finalizar_Fn>);
static_assert(std::is_same_v<decltype(&IPA_ConfigurarCanales), IPA_ConfigurarCanales_Fn>);
static_assert(std::is_same_v<decltype(&IPA_ObtenerEstadoCanales), IPA_ObtenerEstadoCanales_Fn>);
static_assert(std::is_same_v<decltype(&IPA_ObtenerEstadoCanalesEx), IPA_ObtenerEstadoCanalesEx_Fn>);
static_assert(std::is_same_v<decltype(&IPA_ObtenerHistoricoCanales), IPA_ObtenerHistoricoCanales_Fn>);
static_assert(std::is_same_v<decltype(&IPA_GetLastInetStatus), IPA_GetLastInetStatus_Fn>);
static_assert(std::is_same_v<decltype(&IPA_UnInstallQSAEngine), IPA_UnInstallQSAEngine_Fn>);
