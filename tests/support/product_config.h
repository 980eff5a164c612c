// The configuration store of an installed product, opened through its "ZirCfg.dll" as any
// other program of the product would: tests change switches behind the back of the resident
// monitor or the console.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

class ProductConfig {
 public:
  ProductConfig() = default;
  ~ProductConfig();
  ProductConfig(const ProductConfig&) = delete;
  ProductConfig& operator=(const ProductConfig&) = delete;

  // Loads the library from `installFolder`, opens a handle and reads the file (its defaults
  // when there is none). False with a reason in `error`.
  bool open(const std::filesystem::path& installFolder, std::string& error);
  bool isOpen() const { return handle_ != 0; }
  // Sets (group, value) := number and saves the file; false when either call fails.
  bool setAndSave(std::uint32_t group, std::uint32_t value, std::uint32_t number);

 private:
  void* module_ = nullptr;
  std::uint32_t handle_ = 0;
  void* set_ = nullptr;
  void* save_ = nullptr;
  void* close_ = nullptr;
};
