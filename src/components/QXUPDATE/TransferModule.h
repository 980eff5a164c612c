// The engine's downloads and their checks (libcurl, OpenSSL's libcrypto, libsodium) are a
// module of their own, "QxUpdateTransfer.dll" beside the engine, which the engine loads on
// its first run. A process that only starts the engine and reads its figures (the console at
// every start) maps none of those libraries. Both sides are built together from this folder,
// so the boundary carries the engine's own C++ types.
#pragma once

#include "UpdateRun.h"

namespace qxupdate {

inline constexpr const char* kTransferModule = "QxUpdateTransfer.dll";

// Makes libcurl and libsodium ready; called once, on the loading thread, before any run.
using TransferStartFn = bool (*)();
inline constexpr const char* kTransferStart = "QxUpdateTransfer_Start";

// runUpdate.
using TransferRunFn = void (*)(const RunSettings& settings, const RunControl& control, RunStatuses& statuses);
inline constexpr const char* kTransferRun = "QxUpdateTransfer_Run";

}  // namespace qxupdate
