/*
 * Loads the shield library once per process and keeps its entry points in file-level pointers that
 * library() binds by name, so SetExempted can call through them. Load tries the bare name with a
 * bare-name retry, then the folder GetShieldDir reads, and records the outcome in the platform's
 * last error. The close option set in Load calls ORVSHLD_Finalize when that entry point was bound.
 */
#include "shell/ShieldLibrary.h"

#include "interfaces/ORVSHLD.h"
#include "platform/error.h"
#include "services/LibraryWrapper.h"
#include "services/ProductEnvironment.h"
#include "services/RegistryIni.h"

#include <string>

namespace ShieldLibrary {

namespace {

constexpr const char* kFileName = "ORVSHLD.DLL";

ORVSHLD_SetExempted_Fn pSetExempted = nullptr;
QSFRP_AddProtection_Fn pAddProtection = nullptr;
QSFRP_RemoveProtection_Fn pRemoveProtection = nullptr;
ORVSHLD_SetNotificationCallback_Fn pSetNotificationCallback = nullptr;
ORVSHLD_Finalize_Fn pFinalize = nullptr;
ORVSHLD_0001_Fn p0001 = nullptr;
ORVSHLD_0002_Fn p0002 = nullptr;

LibraryWrapper& library() {
  static LibraryWrapper lib(kFileName);
  // The static lambda runs on the first call only, so the seven names are registered once, before
  // any load; the two passed false are the optional entry points.
  static const bool bound = [] {
    lib.bind("ORVSHLD_SetExempted", pSetExempted);
    lib.bind("QSFRP_AddProtection", pAddProtection);
    lib.bind("QSFRP_RemoveProtection", pRemoveProtection);
    lib.bind("ORVSHLD_SetNotificationCallback", pSetNotificationCallback);
    lib.bind("ORVSHLD_Finalize", pFinalize);
    lib.bind("ORVSHLD_0001", p0001, false);
    lib.bind("ORVSHLD_0002", p0002, false);
    return true;
  }();
  (void)bound;
  return lib;
}

}  // namespace

bool Load() {
  LibraryWrapper& lib = library();
  // A Load while the library is already loaded returns true without loading it again.
  if (lib.loaded()) return true;
  LibraryWrapper::Options options;
  options.close = [] {
    if (pFinalize) pFinalize();
  };
  // The bare name, then the standard search.
  LibraryWrapper::Options first = options;
  first.retryBareName = true;
  int result = lib.load(kFileName, first);
  if (result != 0) {
    char folder[kMaxPath + 4];
    // When the install folder cannot be read, the bare name is tried once more, this time without
    // the retry flag.
    if (GetShieldDir(folder, sizeof folder))
      result = lib.load(folder, options);
    else
      result = lib.load(kFileName, options);
  }
  platform::setLastError(result == 0 ? platform::kSuccess : platform::kUnexpected);
  return result == 0;
}

void Unload() { library().unload(); }

bool Loaded() { return library().loaded(); }

std::int32_t SetExempted(std::int32_t kind, std::int32_t on) { return library().call(0, pSetExempted, kind, on); }

}  // namespace ShieldLibrary
