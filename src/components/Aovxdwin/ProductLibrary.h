// A product library the monitor loads from the install folder.
#pragma once

#include "platform/library.h"

#include <filesystem>
#include <string_view>

namespace aovxd {

// A product library loaded from the install folder, released on destruction.
class ProductLibrary {
 public:
  ProductLibrary() = default;
  ~ProductLibrary();
  ProductLibrary(const ProductLibrary&) = delete;
  ProductLibrary& operator=(const ProductLibrary&) = delete;

  bool load(const std::filesystem::path& folder, std::string_view productName);
  bool loaded() const { return module_ != nullptr; }
  template <typename Fn>
  Fn get(std::string_view name) const {
    return module_ ? platform::resolveAs<Fn>(module_, name) : nullptr;
  }
  void release();

 private:
  platform::ModuleHandle module_ = nullptr;
};

}  // namespace aovxd
