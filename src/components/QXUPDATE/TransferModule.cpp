// The module "QxUpdateTransfer.dll": the engine's runs (see TransferModule.h).
#include "TransferModule.h"

#include "Keys.h"
#include "platform/library.h"

#include <type_traits>

// True only when both libcurl's global init and the crypto library are ready; cryptoReady is not
// called when libcurl fails.
ORVAN_EXPORT bool QxUpdateTransfer_Start() { return qxupdate::transferLibraryReady() && qxupdate::cryptoReady(); }

ORVAN_EXPORT void QxUpdateTransfer_Run(const qxupdate::RunSettings& settings, const qxupdate::RunControl& control,
                                       qxupdate::RunStatuses& statuses) {
  statuses = qxupdate::runUpdate(settings, control);
}

// The asserts keep the exported functions' types identical to the pointer types declared for
// loading them, so a changed signature fails to build.
static_assert(std::is_same_v<decltype(&QxUpdateTransfer_Start), qxupdate::TransferStartFn>);
static_assert(std::is_same_v<decltype(&QxUpdateTransfer_Run), qxupdate::TransferRunFn>);
