// The states of the print library in an install folder that a print meets one after another:
// missing, damaged, then put back, with whether a print succeeds in each.
#pragma once

#include "test_paths.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

struct PrintLibraryCase {
  const char* name;
  std::function<void()> prepare;  // brings the folder into this state
  bool printed;
};

inline std::vector<PrintLibraryCase> PrintLibraryCases(const std::filesystem::path& folder) {
  const std::filesystem::path library = folder / "OrvPrint.so";
  return {
      {"no print library", [] {}, false},
      {"a damaged print library", [library] { std::ofstream(library) << "not a library"; }, false},
      {"the print library put back",
       [library] {
         std::filesystem::copy_file(productDir() / "OrvPrint.so", library,
                                    std::filesystem::copy_options::overwrite_existing);
       },
       true},
  };
}
