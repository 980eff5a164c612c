/*
 * Opens an installed product's configuration store by loading its library, resolving its entry
 * points, opening a handle and reading the file. The set, save and close functions are kept as
 * void* and cast back on use; setAndSave needs a successful open, and the destructor closes the
 * handle before freeing the library.
 */
#include "product_config.h"

#include "interfaces/ZirCfg.h"
#include "platform/library.h"

ProductConfig::~ProductConfig() {
  // The handle is closed while the library that holds close_ is still loaded.
  if (handle_ && close_) reinterpret_cast<ZirCFG_Close_Fn>(close_)(handle_);
  if (module_) platform::freeLibrary(static_cast<platform::ModuleHandle>(module_));
}

bool ProductConfig::open(const std::filesystem::path& installFolder, std::string& error) {
  auto module = platform::loadLibrary((installFolder / "ZirCfg.dll").string(), platform::LoadFlags::AlteredSearchPath);
  if (!module) {
    error = "ZirCfg.dll does not load from " + installFolder.string();
    return false;
  }
  // module_ is stored at once so the destructor frees the library even when a later step fails.
  module_ = module;
  const auto openFn = platform::resolveAs<ZirCFG_Open_Fn>(module, "ZirCFG_Open");
  const auto readFn = platform::resolveAs<ZirCFG_ReadConfigFile_Fn>(module, "ZirCFG_ReadConfigFile");
  const auto setFn = platform::resolveAs<ZirCFG_SetDWORD_Fn>(module, "ZirCFG_SetDWORD");
  const auto saveFn = platform::resolveAs<ZirCFG_SaveConfigFile_Fn>(module, "ZirCFG_SaveConfigFile");
  const auto closeFn = platform::resolveAs<ZirCFG_Close_Fn>(module, "ZirCFG_Close");
  // ZirCFG_Close is optional: without it the destructor leaves the handle open.
  if (!openFn || !readFn || !setFn || !saveFn) {
    error = "ZirCfg.dll lacks an entry point";
    return false;
  }
  set_ = reinterpret_cast<void*>(setFn);
  save_ = reinterpret_cast<void*>(saveFn);
  close_ = reinterpret_cast<void*>(closeFn);
  handle_ = openFn();
  if (!handle_) {
    error = "ZirCFG_Open gave no handle";
    return false;
  }
  const std::int32_t read = readFn(handle_, 0, nullptr);
  // ZIRCFG_READ_DEFAULTS counts as success, the case where no file exists and defaults are used.
  if (read != ZIRCFG_OK && read != ZIRCFG_READ_DEFAULTS) {
    error = "ZirCFG_ReadConfigFile failed with " + std::to_string(read);
    return false;
  }
  return true;
}

bool ProductConfig::setAndSave(std::uint32_t group, std::uint32_t value, std::uint32_t number) {
  if (!handle_) return false;
  // The && makes the save run only after the set succeeded.
  return reinterpret_cast<ZirCFG_SetDWORD_Fn>(set_)(handle_, group, value, number) == ZIRCFG_OK &&
         reinterpret_cast<ZirCFG_SaveConfigFile_Fn>(save_)(handle_, 0) == ZIRCFG_OK;
}
