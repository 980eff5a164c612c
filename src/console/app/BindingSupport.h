// What the hand-written library bindings of the shell build on: the shared wrapper of a
// product library (services/LibraryWrapper.h) and the product environment's folder and
// registry helpers. Until the shared services are part of the tree, a minimal stand-in with
// the same interface is compiled instead; it goes away by itself once they are.
#pragma once

#if __has_include("services/LibraryWrapper.h")
#include "services/LibraryWrapper.h"
#include "services/ProductEnvironment.h"
#include "services/RegistryIni.h"
#else
#include "platform/library.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

inline constexpr char kPathSeparator = '/';
inline constexpr std::size_t kMaxPath = 260;
inline constexpr const char* kFirewallRegKey = "SOFTWARE\\Orvan Software\\Firewall";

std::string EnsureTrailingBackslash(std::string path);
// HKLM REG_SZ value; false (buffer emptied) when missing or when it does not fit with its NUL.
bool RegReadString(const char* key, const char* valueName, char* out, std::size_t size);
// The shield's install folder with its separator, or null (buffer emptied).
char* GetShieldDir(char* out, std::size_t size);

class LibraryWrapper {
 public:
  explicit LibraryWrapper(std::string fileName) : fileName_(std::move(fileName)) {}
  ~LibraryWrapper() { unload(); }
  LibraryWrapper(const LibraryWrapper&) = delete;
  LibraryWrapper& operator=(const LibraryWrapper&) = delete;

  template <class Fn>
  void bind(const char* exportName, Fn*& slot, bool required = true) {
    exports_.push_back({exportName, required, [&slot](void* address) { slot = reinterpret_cast<Fn*>(address); }});
  }

  struct Options {
    bool retryBareName = false;
    std::function<bool()> open;
    std::function<void()> close;
  };

  int load(const char* folderOrPath, const Options& options);
  int load(const char* folderOrPath) { return load(folderOrPath, Options()); }
  void unload();
  bool loaded() const { return module_ != nullptr; }

  template <class R, class Fn, class... Args>
  R call(R notAvailable, Fn* function, Args&&... args) const {
    if (!module_ || !function) return notAvailable;
    return static_cast<R>(function(std::forward<Args>(args)...));
  }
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
#endif
