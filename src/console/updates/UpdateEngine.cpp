#include "updates/UpdateEngine.h"

#include "services/LibraryWrapper.h"
#include "services/RegistryIni.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace UpdateEngine {

namespace {

// Ordinal N is exported as the symbol "Ordinal_<N>".
QXUPDATE_Finish_Fn pFinish = nullptr;
QXUPDATE_Start_Fn pStart = nullptr;
QXUPDATE_Construct_Fn pConstruct = nullptr;
QXUPDATE_ProxyChanged_Fn pProxyChanged = nullptr;
QXUPDATE_ConfigChanged_Fn pConfigChanged = nullptr;
QXUPDATE_Stop_Fn pStop = nullptr;
QXUPDATE_Ready_Fn pReady = nullptr;
QXUPDATE_Busy_Fn pBusy = nullptr;

LibraryWrapper& library() {
  static LibraryWrapper lib("QXUPDATE.DLL");
  static const bool bound = [] {
    lib.bind("Ordinal_36", pFinish);
    lib.bind("Ordinal_37", pStart);
    lib.bind("Ordinal_40", pConstruct);
    lib.bind("Ordinal_66", pProxyChanged);
    lib.bind("Ordinal_67", pConfigChanged);
    lib.bind("Ordinal_68", pStop);
    lib.bind("Ordinal_117", pReady);
    lib.bind("Ordinal_126", pBusy);
    return true;
  }();
  (void)bound;
  return lib;
}

}  // namespace

int Load(const char* folderOrPath) {
  const std::string where = FolderOrProgramFolder(folderOrPath);
  return library().load(where.c_str());
}

void Unload() { library().unload(); }

bool Loaded() { return library().loaded(); }

std::int32_t Start() { return library().call(kNotAvailable, pStart, 1); }

void* CreateObject(ZIRCFG_HANDLE configuration) {
  if (!Loaded() || !pConstruct) return nullptr;
  void* block = std::calloc(1, QXUPDATE_OBJECT_SIZE);
  if (!block) return nullptr;
  void* object = pConstruct(block, configuration);
  if (!object) std::free(block);
  return object;
}

void DestroyObject(void*& object) {
  if (!object) return;
  if (Loaded()) qxupdateDestroyObject(object);
  std::free(object);
  object = nullptr;
}

bool Ready(void* object) { return object && library().call(0, pReady, object) != 0; }

bool Busy(void* object) { return object && library().call(0, pBusy, object) != 0; }

void Stop(void* object) {
  if (object) library().callVoid(pStop, object);
}

void ConfigurationChanged(void* object) {
  if (object) library().callVoid(pConfigChanged, object);
}

void ProxyChanged(void* object) {
  if (object) library().callVoid(pProxyChanged, object);
}

void Finish() { library().callVoid(pFinish); }

}  // namespace UpdateEngine
