/*
 * Builds a fresh install folder for each call by copying the named files from productDir() into
 * the emulated machine's scratch area, and names the folders of damaged libraries under
 * BROKEN_MODULES_DIR.
 */
#include "install_folder.h"

#include "test_paths.h"

std::filesystem::path InstallFolderTest::makeInstallFolder(std::initializer_list<const char*> productFiles) {
  // The counter is incremented first, so folders are numbered from 1: "install dir 1", "install
  // dir 2".
  const std::filesystem::path folder = machine.scratch() / ("install dir " + std::to_string(++folders_));
  std::filesystem::create_directories(folder);
  for (const char* name : productFiles) std::filesystem::copy_file(productDir() / name, folder / name);
  return folder;
}

// Appending an empty path adds a trailing separator only when one is missing: "/a" becomes "/a/",
// and "/a/" stays "/a/".
std::string InstallFolderTest::withSeparator(const std::filesystem::path& folder) { return (folder / "").string(); }

std::filesystem::path InstallFolderTest::brokenFolder(const char* name) {
  return std::filesystem::path(BROKEN_MODULES_DIR) / name;
}
