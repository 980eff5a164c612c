/*
 * Loads the shield library for the first live CShldExent, asks it to exempt up to two kinds, and
 * undoes that and unloads it with the last one. g_shield and g_references are shared by all
 * objects. loadShield needs five entry points and takes two more if present.
 * SetMainWindowDestroyer must be called first for the destructor's one-time window teardown to
 * happen.
 */
#include "app/ShldExent.h"

#include "interfaces/ORVSHLD.h"
#include "platform/error.h"
#include "platform/library.h"
#include "platform/registry.h"

#include <string>

namespace {

struct ShieldLibrary {
  platform::ModuleHandle module = nullptr;
  ORVSHLD_SetExempted_Fn setExempted = nullptr;
  QSFRP_AddProtection_Fn addProtection = nullptr;
  QSFRP_RemoveProtection_Fn removeProtection = nullptr;
  ORVSHLD_SetNotificationCallback_Fn setNotificationCallback = nullptr;
  ORVSHLD_Finalize_Fn finalize = nullptr;
  ORVSHLD_0001_Fn optional1 = nullptr;
  ORVSHLD_0002_Fn optional2 = nullptr;
};

ShieldLibrary g_shield;
int g_references = 0;
bool g_mainWindowFreed = false;
std::function<bool()> g_terminating;
std::function<void()> g_destroyMainWindow;

// finalize is resolved last, so after a partial load it is null and skipped. Resetting g_shield
// makes libraryLoaded false again.
void unloadShield() {
  if (g_shield.module) {
    if (g_shield.finalize) g_shield.finalize();
    platform::freeLibrary(g_shield.module);
  }
  g_shield = ShieldLibrary{};
}

bool loadShield() {
  platform::ModuleHandle module = platform::loadLibrary("ORVSHLD.DLL");
  if (!module) {
    platform::RegKey key;
    std::string folder;
    if (platform::RegKey::open(platform::RegRoot::LocalMachine, "Software\\Orvan Software\\OrvShld",
                               platform::RegAccess::Read, key) == platform::kSuccess &&
        key.readString("InstallDir", folder) == platform::kSuccess && folder.size() < 260) {
      // C:\Shield becomes C:\Shield/ORVSHLD.DLL, a folder that already ends in a separator is kept
      // as it is, and an empty folder gives /ORVSHLD.DLL.
      if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) folder += '/';
      module = platform::loadLibrary(folder + "ORVSHLD.DLL");
    } else {
      module = platform::loadLibrary("ORVSHLD.DLL");
    }
  }
  if (!module) {
    platform::setLastError(platform::kUnexpected);
    return false;
  }
  g_shield.module = module;
  // The && chain stops at the first name that does not resolve, leaving the later pointers null.
  bool complete = (g_shield.setExempted = platform::resolveAs<ORVSHLD_SetExempted_Fn>(module, "ORVSHLD_SetExempted")) &&
                  (g_shield.addProtection = platform::resolveAs<QSFRP_AddProtection_Fn>(module, "QSFRP_AddProtection")) &&
                  (g_shield.removeProtection = platform::resolveAs<QSFRP_RemoveProtection_Fn>(module, "QSFRP_RemoveProtection")) &&
                  (g_shield.setNotificationCallback = platform::resolveAs<ORVSHLD_SetNotificationCallback_Fn>(module, "ORVSHLD_SetNotificationCallback")) &&
                  (g_shield.finalize = platform::resolveAs<ORVSHLD_Finalize_Fn>(module, "ORVSHLD_Finalize"));
  if (!complete) {
    unloadShield();
    platform::setLastError(platform::kUnexpected);
    return false;
  }
  g_shield.optional1 = platform::resolveAs<ORVSHLD_0001_Fn>(module, "ORVSHLD_0001");
  g_shield.optional2 = platform::resolveAs<ORVSHLD_0002_Fn>(module, "ORVSHLD_0002");
  platform::setLastError(platform::kSuccess);
  return true;
}

}  // namespace

void CShldExent::SetMainWindowDestroyer(std::function<bool()> terminating, std::function<void()> destroy) {
  g_terminating = std::move(terminating);
  g_destroyMainWindow = std::move(destroy);
}

bool CShldExent::libraryLoaded() { return g_shield.module != nullptr; }
int CShldExent::liveObjects() { return g_references; }

CShldExent::CShldExent(bool exemptKind0, bool exemptKind1) {
  // The count rises even when loading fails, so later objects neither retry the load nor exempt
  // anything. kind0_ and kind1_ count only the calls that returned nonzero.
  if (g_references == 0 && loadShield()) {
    if (exemptKind0 && g_shield.setExempted(0, 1) != 0) ++kind0_;
    if (exemptKind1 && g_shield.setExempted(1, 1) != 0) ++kind1_;
  }
  ++g_references;
}

CShldExent::~CShldExent() {
  try {
    // g_mainWindowFreed limits the destroyer to one call per process, made only while the
    // terminating callback reports true.
    if (g_terminating && g_terminating() && !g_mainWindowFreed) {
      g_mainWindowFreed = true;
      if (g_destroyMainWindow) g_destroyMainWindow();
    }
  } catch (...) {
  }
  // Separate try blocks let each step run even if an earlier one threw. Grants are withdrawn kind
  // 1 first, one call per successful grant, stopping when a call returns zero.
  try {
    while (kind1_ > 0 && g_shield.setExempted && g_shield.setExempted(1, 0) != 0) --kind1_;
  } catch (...) {
  }
  try {
    while (kind0_ > 0 && g_shield.setExempted && g_shield.setExempted(0, 0) != 0) --kind0_;
  } catch (...) {
  }
  try {
    // Checked before the decrement: a count of one means this is the last object.
    if (g_references == 1) unloadShield();
  } catch (...) {
  }
  --g_references;
}
