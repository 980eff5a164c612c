// The trace-clean subsystem's saved copies of registry values (see RegistryCopy.h for where
// and how a copy is kept). The other trace-clean calls are in Subsystems.cpp.
#include "AnalysisSystem.h"
#include "RegistryCopy.h"

#include "interfaces/RecordBytes.h"
#include "platform/library.h"
#include "platform/registry.h"

#include <cstring>
#include <optional>

namespace {

using platform::RegKey;
using platform::RegRoot;

// The record of a request, its root and texts, checked before anything is read or written.
struct CopyRequest {
  // Points into the caller's record; reads and writes of the entry go straight to that memory.
  std::uint8_t* entry = nullptr;
  RegRoot root = RegRoot::CurrentUser;
  std::string subkey;
  std::string valueName;
  // Names the copy under kRegistryCopiesKey; for example, subkey "Run" and value name "Foo" give
  // "Run\Foo".
  std::string copyName;  // "<subkey>\<value name>"
};

// The text of a field, when it ends with its NUL inside the field.
std::optional<std::string> fieldText(const std::uint8_t* entry, std::size_t offset, std::size_t size) {
  const auto* text = reinterpret_cast<const char*>(entry + offset);
  // A field of size bytes with no NUL gives length == size and is rejected rather than read past.
  const std::size_t length = strnlen(text, size);
  if (length == size) return std::nullopt;
  return std::string(text, length);
}

void putFieldText(std::uint8_t* entry, std::size_t offset, const std::string& text) {
  // The text is cut to QSKAS_BSE_TEXT_SIZE - 1 bytes and the rest of the field is zero-filled, so
  // the field always ends with a NUL.
  const std::size_t length = std::min(text.size(), std::size_t{QSKAS_BSE_TEXT_SIZE - 1});
  std::memcpy(entry + offset, text.data(), length);
  std::memset(entry + offset + length, 0, QSKAS_BSE_TEXT_SIZE - length);
}

std::optional<CopyRequest> requestOf(const _SCS_REGISTRY_INFO* info) {
  // Only the registry kind with a record is accepted, and only the current-user and local-machine
  // roots.
  if (!info || info->kind != QSKAS_SCS_REGISTRY_KIND || !info->entry) return std::nullopt;
  CopyRequest request;
  request.entry = info->entry;
  const std::uint32_t root = recordGetU32(request.entry, QSKAS_BSE_ROOT);
  if (root == QSKAS_HKEY_CURRENT_USER)
    request.root = RegRoot::CurrentUser;
  else if (root == QSKAS_HKEY_LOCAL_MACHINE)
    request.root = RegRoot::LocalMachine;
  else
    return std::nullopt;
  auto subkey = fieldText(request.entry, QSKAS_BSE_SUBKEY, QSKAS_BSE_TEXT_SIZE);
  auto valueName = fieldText(request.entry, QSKAS_BSE_VALUE_NAME, QSKAS_BSE_TEXT_SIZE);
  // The subkey must be non-empty, but an empty value name is allowed.
  if (!subkey || !valueName || subkey->empty()) return std::nullopt;
  request.subkey = std::move(*subkey);
  request.valueName = std::move(*valueName);
  request.copyName = request.subkey + "\\" + request.valueName;
  return request;
}

// The checks every call shares; on failure the reason is the handle's last error.
int checkedRequest(AS_HANDLE handle, const _SCS_REGISTRY_INFO* info, AnalysisSystem*& system,
                   std::optional<CopyRequest>& request) {
  system = systemOf(handle);
  if (!system) return QSKAS_ERR_INVALID_HANDLE;
  // The lock covers only the checks. It is released on return, and the registry work that follows
  // runs without it.
  std::lock_guard lock(system->lock);
  int result = QSKAS_OK;
  if (!system->traceCleanOpen)
    result = QSKAS_SCS_NOT_INITIALIZED;
  else if (!(request = requestOf(info)))
    result = QSKAS_SCS_BAD_REQUEST;
  if (result != QSKAS_OK) system->lastError = result;
  return result;
}

// Takes the lock again only to record the error after registry work that ran unlocked.
int failed(AnalysisSystem* system, int error) {
  std::lock_guard lock(system->lock);
  system->lastError = error;
  return error;
}

}  // namespace

ORVAN_EXPORT int SCS_InitializeTraceCleanSubsystem(AS_HANDLE handle, const char*, int) {
  AnalysisSystem* system = systemOf(handle);
  if (!system) return QSKAS_ERR_INVALID_HANDLE;
  std::lock_guard lock(system->lock);
  // Only sets the flag, so a second call changes nothing; the other arguments are ignored.
  system->traceCleanOpen = true;
  return QSKAS_OK;
}

ORVAN_EXPORT void SCS_FreeTraceCleanSubsystem(AS_HANDLE handle) {
  if (AnalysisSystem* system = systemOf(handle)) {
    std::lock_guard lock(system->lock);
    system->traceCleanOpen = false;
  }
}

// The reason of the last failed call on this handle (of any subsystem).
ORVAN_EXPORT int SCS_GetLastError(AS_HANDLE handle) {
  AnalysisSystem* system = systemOf(handle);
  if (!system) return QSKAS_ERR_INVALID_HANDLE;
  std::lock_guard lock(system->lock);
  return system->lastError;
}

ORVAN_EXPORT int SCS_GetRegistryInfo(AS_HANDLE handle, _SCS_REGISTRY_INFO* info) {
  AnalysisSystem* system = nullptr;
  std::optional<CopyRequest> request;
  if (int result = checkedRequest(handle, info, system, request); result != QSKAS_OK) return result;
  RegKey key;
  std::vector<std::uint8_t> bytes;
  // Reads at most 4096 bytes; the largest valid copy is 4 + 4 + 4 × (4 + 519) = 2100 bytes, so no
  // valid copy is cut short.
  if (RegKey::open(request->root, qskas::kRegistryCopiesKey, platform::RegAccess::Read, key) != platform::kSuccess ||
      key.readBinary(request->copyName, bytes, 4096) != platform::kSuccess)
    return failed(system, QSKAS_SCS_NO_COPY);
  // A copy of another entry under the same name (a value name holding "\") is no copy.
  const std::optional<qskas::RegistryCopy> copy = qskas::decodeRegistryCopy(bytes);
  // A copy that fails to decode is reported the same way as a missing one, QSKAS_SCS_NO_COPY.
  if (!copy || copy->subkey != request->subkey || copy->valueName != request->valueName)
    return failed(system, QSKAS_SCS_NO_COPY);
  // The record is written only after every check has passed, so a failed call leaves it as it was.
  std::uint8_t* entry = request->entry;
  recordPutU32(entry, QSKAS_BSE_MISSING, copy->missing ? 1 : 0);
  putFieldText(entry, QSKAS_BSE_VALUE, copy->value);
  putFieldText(entry, QSKAS_BSE_DEFAULT, copy->defaultValue);
  // The pending field is always cleared on a successful read.
  recordPutU32(entry, QSKAS_BSE_PENDING, 0);
  return QSKAS_OK;
}

ORVAN_EXPORT int SCS_StoreRegistryInfo(AS_HANDLE handle, _SCS_REGISTRY_INFO* info) {
  AnalysisSystem* system = nullptr;
  std::optional<CopyRequest> request;
  if (int result = checkedRequest(handle, info, system, request); result != QSKAS_OK) return result;
  qskas::RegistryCopy copy;
  // Any nonzero flag is stored as missing.
  copy.missing = recordGetU32(request->entry, QSKAS_BSE_MISSING) != 0;
  copy.subkey = request->subkey;
  copy.valueName = request->valueName;
  auto value = fieldText(request->entry, QSKAS_BSE_VALUE, QSKAS_BSE_TEXT_SIZE);
  auto defaultValue = fieldText(request->entry, QSKAS_BSE_DEFAULT, QSKAS_BSE_TEXT_SIZE);
  // The value and the default must each end with a NUL inside their fields.
  if (!value || !defaultValue) return failed(system, QSKAS_SCS_BAD_REQUEST);
  copy.value = std::move(*value);
  copy.defaultValue = std::move(*defaultValue);
  const std::vector<std::uint8_t> bytes = qskas::encodeRegistryCopy(copy);
  RegKey key;
  // Encoding returns empty when the subkey, value name, value or default is longer than 519 bytes,
  // and that is reported as a failed write.
  if (bytes.empty() || RegKey::create(request->root, qskas::kRegistryCopiesKey, key) != platform::kSuccess ||
      key.writeBinary(request->copyName, bytes.data(), bytes.size()) != platform::kSuccess)
    return failed(system, QSKAS_SCS_WRITE_FAILED);
  return QSKAS_OK;
}
