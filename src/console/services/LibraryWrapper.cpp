/*
 * Loads a product library, binds each registered export into its caller's pointer and runs an
 * optional open callback, undoing all of it when any step fails. unload runs the saved close
 * callback, nulls the pointers and frees the module.
 */
#include "services/LibraryWrapper.h"

#include "services/ProductEnvironment.h"

// A second load while a module is held returns 0 without rebinding anything.
int LibraryWrapper::load(const char* folderOrPath, const Options& options) {
  if (module_) return 0;
  std::string path;
  if (folderOrPath && *folderOrPath) {
    path = folderOrPath;
    if (path.back() == kPathSeparator) path += fileName_;
  } else {
    const std::string folder = InstallFolder();
    path = folder.empty() ? fileName_ : folder + fileName_;
  }
  platform::ModuleHandle module = platform::loadLibrary(path, platform::LoadFlags::AlteredSearchPath);
  if (!module && options.retryBareName) module = platform::loadLibrary(fileName_, platform::LoadFlags::Standard);
  if (!module) {
    const platform::ErrorCode code = platform::lastError();
    // When the platform reports no error code, kModuleNotFound is returned so a failure never
    // reads as 0.
    return code ? static_cast<int>(code) : static_cast<int>(platform::kModuleNotFound);
  }
  for (const Export& e : exports_) {
    void* address = platform::resolveSymbol(module, e.name);
    if (!address && e.required) {
      // Exports assigned earlier in the loop are reset too, so no pointer outlives the freed
      // module.
      clearPointers();
      platform::freeLibrary(module);
      return static_cast<int>(platform::kProcNotFound);
    }
    e.assign(address);
  }
  if (options.open && !options.open()) {
    clearPointers();
    platform::freeLibrary(module);
    // Masking off the top bit keeps the returned int non-negative.
    return static_cast<int>(platform::kUnexpected & 0x7FFFFFFF);
  }
  close_ = options.close;
  module_ = module;
  return 0;
}

void LibraryWrapper::unload() {
  if (!module_) return;
  // close_ runs before the pointers are cleared and the module freed, so it can still reach the
  // exports.
  if (close_) close_();
  close_ = nullptr;
  clearPointers();
  platform::freeLibrary(module_);
  module_ = nullptr;
}

void LibraryWrapper::clearPointers() {
  for (const Export& e : exports_) e.assign(nullptr);
}

std::string FolderOrProgramFolder(const char* folderOrPath) {
  if (folderOrPath && *folderOrPath) return folderOrPath;
  return EnsureTrailingBackslash(platform::programPath().parent_path().string());
}
