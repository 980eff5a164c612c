// The hand-written wrapper of a product library: one load that resolves every listed export
// into its pointer (or releases the library again), one unload, and forwarding calls that
// answer a fixed not-available value while the library is not loaded.
//
//   LibraryWrapper gLib("KvMerger.dll");
//   Merge_Fn pMerge = nullptr;                       // one pointer per export
//   gLib.bind("Merge", pMerge);                      // once, before load
//   gLib.load(nullptr);                              // 0 on success
//   int Merge(int a) { return gLib.call(-10, pMerge, a); }
#pragma once

#include "platform/library.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class LibraryWrapper {
 public:
  explicit LibraryWrapper(std::string fileName) : fileName_(std::move(fileName)) {}
  ~LibraryWrapper() { unload(); }
  LibraryWrapper(const LibraryWrapper&) = delete;
  LibraryWrapper& operator=(const LibraryWrapper&) = delete;

  // Registers an export; a missing required one makes load fail, an optional one stays null.
  template <class Fn>
  void bind(const char* exportName, Fn*& slot, bool required = true) {
    exports_.push_back({exportName, required, [&slot](void* address) { slot = reinterpret_cast<Fn*>(address); }});
  }

  struct Options {
    bool retryBareName = false;   // when the path fails, load the file name through the normal search
    std::function<bool()> open;   // the library's own open/initialise call; false fails the load
    std::function<void()> close;  // its close/finalise call, made by unload after a successful open
  };

  // folderOrPath: a folder ending with the separator (the file name is appended), a full path,
  // or null/empty for the install folder. Returns 0 on success (also when already loaded),
  // otherwise the platform error code.
  int load(const char* folderOrPath, const Options& options);
  int load(const char* folderOrPath) { return load(folderOrPath, Options()); }
  void unload();
  bool loaded() const { return module_ != nullptr; }
  platform::ModuleHandle module() const { return module_; }
  const std::string& fileName() const { return fileName_; }

  // Calls the export when loaded and resolved, else returns notAvailable.
  template <class R, class Fn, class... Args>
  R call(R notAvailable, Fn* function, Args&&... args) const {
    if (!module_ || !function) return notAvailable;
    return static_cast<R>(function(std::forward<Args>(args)...));
  }
  // For exports without a result.
  template <class Fn, class... Args>
  void callVoid(Fn* function, Args&&... args) const {
    if (module_ && function) function(std::forward<Args>(args)...);
  }

 private:
  struct Export {
    const char* name;
    bool required;
    std::function<void(void*)> assign;
  };
  void clearPointers();

  std::string fileName_;
  std::vector<Export> exports_;
  platform::ModuleHandle module_ = nullptr;
  std::function<void()> close_;
};

// `folderOrPath` itself, or the running program's own folder with its separator when it is
// null or empty: where the console's bindings look for their library by default.
std::string FolderOrProgramFolder(const char* folderOrPath);
