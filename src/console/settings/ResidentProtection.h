// The console's binding of the resident-protection library "GuardApi.dll"
// (interfaces/GuardApi.h), one per process.
//
// Bind: already bound succeeds at once; otherwise the library is loaded from the program's
// folder (or the folder given, ending with the separator), every OrvRes_ entry point is
// resolved and OrvRes_Initialize is called with the console's 77-byte initialisation block;
// a missing entry point or a non-zero initialisation unloads it again. Bind and Unbind run
// while the process holds the named mutex ORVRES_BIND_MUTEX_PREFIX + its process id in eight
// lower-case hex digits.
//
// Every operation returns 0 on success, kNotBound (-10) while unbound, kEntryMissing (1)
// when its entry point is missing, else the library's code; outputs are untouched unless 0.
// Calls may run on the suspicious-program count thread while the user-interface thread
// unbinds: an unbind waits for calls in flight, and calls after it answer kNotBound.
#pragma once

#include "interfaces/GuardApi.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ResidentProtection {

inline constexpr std::int32_t kNotBound = -10;
inline constexpr std::int32_t kEntryMissing = 1;

std::int32_t Bind(const char* folder = nullptr);
void Unbind();
bool Bound();

// The name of the binding mutex of this process.
std::string BindMutexName();
// The 77-byte initialisation block the console passes to OrvRes_Initialize.
std::array<std::uint8_t, ORVRES_INIT_SIZE> InitializationBlock();

std::int32_t Open(std::uint32_t* handle);  // OrvRes_Open(5, handle)
std::int32_t Close(std::uint32_t handle);
std::int32_t GetStatus(std::uint32_t handle, std::uint8_t* record);
std::int32_t GetSuspiciousProcessList(std::uint32_t handle, ORVRES_ID* ids, std::uint32_t* count);
std::int32_t GetBoAttackList(std::uint32_t handle, ORVRES_ID* ids, std::uint32_t* count);
std::int32_t GetSuspiciousProcessInfo(std::uint32_t handle, const ORVRES_ID& id, std::uint8_t* record);
std::int32_t SetSuspiciousProcessInfo(std::uint32_t handle, const ORVRES_ID& id, const std::uint8_t* record);
std::int32_t GetBoAttackInfo(std::uint32_t handle, const ORVRES_ID& id, std::uint8_t* record);
std::int32_t GetExcludedProcess(std::uint32_t handle, char* buffer, std::uint32_t* bytes, std::uint32_t* flags,
                                std::uint32_t* count);
std::int32_t SetExcludedProcessList(std::uint32_t handle, std::uint32_t count, const std::uint8_t* entries);

// Conveniences over the calls above.
// The identifiers of a list through the count-then-fetch protocol.
std::int32_t SuspiciousProcessIds(std::uint32_t handle, std::vector<ORVRES_ID>& ids);
std::int32_t BoAttackIds(std::uint32_t handle, std::vector<ORVRES_ID>& ids);
struct ExcludedProcess {
  std::string path;
  std::uint32_t flag = 0;
};
std::int32_t ExcludedProcesses(std::uint32_t handle, std::vector<ExcludedProcess>& out);
// Builds the 268-byte entries of a path list (paths longer than 260 bytes are refused with
// ORVRES_ERR_INVALID_PARAMETER) and sends it.
std::int32_t SetExcludedProcesses(std::uint32_t handle, const std::vector<std::string>& paths);

}  // namespace ResidentProtection
