/*
 * Binds the web-exclusion library lazily. The first call to library() creates the one wrapper and
 * pairs each of the six entry-point pointers with its exported name. Load, Unload and Loaded act
 * on that wrapper, and GetDataDate calls through the bound pointer.
 */
#include "services/WebExclusionLibrary.h"

#include "interfaces/Webx_cfg.h"
#include "services/LibraryWrapper.h"
#include "services/ProductEnvironment.h"

namespace WebExclusionLibrary {

namespace {

WEBX_CFG_GetDataWebExcl_Fn pGetDataWebExcl = nullptr;
WEBX_CFG_AplicarWebExcl_Fn pAplicarWebExcl = nullptr;
WEBX_CFG_SetKeyValueIni_Fn pSetKeyValueIni = nullptr;
WEBX_CFG_SetKeyValueIniEx_Fn pSetKeyValueIniEx = nullptr;
WEBX_CFG_GetCfg_Fn pGetCfg = nullptr;
WEBX_CFG_SetCfg_Fn pSetCfg = nullptr;

LibraryWrapper& library() {
  static LibraryWrapper lib("Webx_cfg.dll");
  // The static lambda runs once, on the first call, so repeated calls never bind again.
  static const bool bound = [] {
    lib.bind("WEBX_CFG_GetDataWebExcl", pGetDataWebExcl);
    lib.bind("WEBX_CFG_AplicarWebExcl", pAplicarWebExcl);
    lib.bind("WEBX_CFG_SetKeyValueIni", pSetKeyValueIni);
    lib.bind("WEBX_CFG_SetKeyValueIniEx", pSetKeyValueIniEx);
    lib.bind("WEBX_CFG_GetCfg", pGetCfg);
    lib.bind("WEBX_CFG_SetCfg", pSetCfg);
    return true;
  }();
  (void)bound;
  return lib;
}

}  // namespace

int Load(const std::string& folder) {
  LibraryWrapper& lib = library();
  // An already loaded library returns 0 without reloading, even when a different folder is given.
  if (lib.loaded()) return 0;
  if (!folder.empty()) return lib.load(folder.c_str());
  const std::string path = ProductFilePath(lib.fileName().c_str());
  // No install folder path gives kModuleNotFound, without trying a load.
  return path.empty() ? static_cast<int>(platform::kModuleNotFound) : lib.load(path.c_str());
}

void Unload() { library().unload(); }

bool Loaded() { return library().loaded(); }

int GetDataDate(std::uint8_t* systemTime, char* text, int size) {
  // -1 is what the call returns while the library is not loaded.
  return library().call(-1, pGetDataWebExcl, systemTime, text, size);
}

}  // namespace WebExclusionLibrary
