// A fresh install folder for one test: copies of built product files inside the test's
// emulated machine, so each test loads its own library instance and keeps its own data files.
#pragma once

#include "temp_machine.h"

#include <filesystem>
#include <initializer_list>
#include <string>

class InstallFolderTest : public TempMachineTest {
 protected:
  // Creates "<scratch>/install dir N/" with the given host files of the product folder.
  std::filesystem::path makeInstallFolder(std::initializer_list<const char*> productFiles);
  // The same folder with a trailing separator, as the bindings take it.
  static std::string withSeparator(const std::filesystem::path& folder);
  // A folder holding only the damaged library of that name (see broken_modules.cpp).
  static std::filesystem::path brokenFolder(const char* name);

 private:
  int folders_ = 0;
};
