/*
 * Loads the firewall control library at run time and keeps one connection to it in file-scope
 * state shared by Bind, Release and Connected. library() creates the wrapper on first use and
 * hands it every entry point's name and pointer once. Bind loads the library from the registry
 * folder and opens the connection, and Release closes and unloads. Connected reports whether both
 * the load and the connection are in place.
 */
#include "settings/FirewallBinding.h"

#include "interfaces/OrvFireC.h"
#include "services/LibraryWrapper.h"
#include "services/ProductEnvironment.h"
#include "services/RegistryIni.h"

namespace FirewallBinding {

namespace {

constexpr const char* kFileName = "OrvFireC.dll";

ORVF_InitConnection_Fn pInitConnection = nullptr;
ORVF_ReleaseConnection_Fn pReleaseConnection = nullptr;
ORVF_GetMode_Fn pGetMode = nullptr;
ORVF_SetMode_Fn pSetMode = nullptr;
ORVF_GetApplicationRuleCount_Fn pGetApplicationRuleCount = nullptr;
ORVF_GetApplicationRule_Fn pGetApplicationRule = nullptr;
ORVF_SetApplicationRule_Fn pSetApplicationRule = nullptr;
ORVF_DeleteApplicationRule_Fn pDeleteApplicationRule = nullptr;
ORVF_GetSystemRuleCount_Fn pGetSystemRuleCount = nullptr;
ORVF_GetSystemRule_Fn pGetSystemRule = nullptr;
ORVF_SetSystemRule_Fn pSetSystemRule = nullptr;
ORVF_GetWifiProtection_Fn pGetWifiProtection = nullptr;
ORVF_SetWifiProtection_Fn pSetWifiProtection = nullptr;
ORVF_GetNetBiosSharing_Fn pGetNetBiosSharing = nullptr;
ORVF_SetNetBiosSharing_Fn pSetNetBiosSharing = nullptr;
ORVF_GetReportCount_Fn pGetReportCount = nullptr;
ORVF_ClearReport_Fn pClearReport = nullptr;
ORVF_GetApplicationStatus_Fn pGetApplicationStatus = nullptr;
ORVF_SelfDiagnosis_Fn pSelfDiagnosis = nullptr;
ORVF_GetLastError_Fn pGetLastError = nullptr;

// Non-null only between a successful ORVF_InitConnection and the next Release or failed Bind.
ORVF_CONNECTION connection = nullptr;

LibraryWrapper& library() {
  static LibraryWrapper lib(kFileName);
  // Runs once, on the first call, because it initialises a function-local static; so every name
  // reaches the wrapper before Bind's first load.
  static const bool bound = [] {
    lib.bind("ORVF_InitConnection", pInitConnection);
    lib.bind("ORVF_ReleaseConnection", pReleaseConnection);
    lib.bind("ORVF_GetMode", pGetMode);
    lib.bind("ORVF_SetMode", pSetMode);
    lib.bind("ORVF_GetApplicationRuleCount", pGetApplicationRuleCount);
    lib.bind("ORVF_GetApplicationRule", pGetApplicationRule);
    lib.bind("ORVF_SetApplicationRule", pSetApplicationRule);
    lib.bind("ORVF_DeleteApplicationRule", pDeleteApplicationRule);
    lib.bind("ORVF_GetSystemRuleCount", pGetSystemRuleCount);
    lib.bind("ORVF_GetSystemRule", pGetSystemRule);
    lib.bind("ORVF_SetSystemRule", pSetSystemRule);
    lib.bind("ORVF_GetWifiProtection", pGetWifiProtection);
    lib.bind("ORVF_SetWifiProtection", pSetWifiProtection);
    lib.bind("ORVF_GetNetBiosSharing", pGetNetBiosSharing);
    lib.bind("ORVF_SetNetBiosSharing", pSetNetBiosSharing);
    lib.bind("ORVF_GetReportCount", pGetReportCount);
    lib.bind("ORVF_ClearReport", pClearReport);
    lib.bind("ORVF_GetApplicationStatus", pGetApplicationStatus);
    lib.bind("ORVF_SelfDiagnosis", pSelfDiagnosis);
    lib.bind("ORVF_GetLastError", pGetLastError);
    return true;
  }();
  (void)bound;
  return lib;
}

}  // namespace

std::string FirewallFolder() {
  char folder[kMaxPath + 1];
  // A failed read and an empty value both give an empty folder; otherwise the result ends in a
  // separator, so a stored C:\Fw gives C:\Fw\.
  if (!RegReadString(kFirewallRegKey, "PATH", folder, sizeof folder) || !folder[0]) return {};
  return EnsureTrailingBackslash(std::string(folder));
}

std::int32_t Bind() {
  LibraryWrapper& lib = library();
  // Already loaded and connected: return 1 without loading again.
  if (lib.loaded() && connection) return 1;
  const std::string folder = FirewallFolder();
  LibraryWrapper::Options options;
  options.retryBareName = true;
  // With an empty folder the first attempt is the bare file name, and retryBareName falls back to
  // it after a failed full path. Any non-zero result from load means failure.
  if (lib.load((folder + kFileName).c_str(), options) != 0) return 0;
  const std::int32_t connected = pInitConnection(&connection, folder.c_str());
  // A refused connection unloads the library, so the next Bind starts with a fresh load instead of
  // returning early.
  if (!connected) {
    connection = nullptr;
    lib.unload();
  }
  return connected;
}

void Release() {
  LibraryWrapper& lib = library();
  // The release entry point is called only when a connection exists; the state is cleared and the
  // library unloaded either way.
  if (lib.loaded() && connection) pReleaseConnection(connection);
  connection = nullptr;
  lib.unload();
}

bool Connected() { return library().loaded() && connection != nullptr; }

}  // namespace FirewallBinding
