/*
 * Creates private work folders through mkdtemp, and checks that a configuration file can only have
 * been written by its owner. The check looks at the file with lstat and then at the folder that
 * holds it.
 */
#include "platform/privatefolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace platform {

std::filesystem::path makePrivateFolder(const std::filesystem::path& folder, const std::string& prefix) {
  std::string pattern = (folder / (prefix + "XXXXXX")).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) return {};
  return std::filesystem::path(buffer.data());
}

bool isWritableOnlyByOwner(const std::filesystem::path& path) {
  struct stat file {};
  if (lstat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return false;
  if (file.st_uid != geteuid() && file.st_uid != 0) return false;
  if (file.st_mode & (S_IWGRP | S_IWOTH)) return false;
  struct stat parent {};
  // A bare file name has an empty parent path, so stat fails and the file is rejected.
  if (stat(path.parent_path().c_str(), &parent) != 0) return false;
  const bool othersWrite = parent.st_mode & (S_IWGRP | S_IWOTH);
  return !othersWrite || (parent.st_mode & S_ISVTX);
}

}  // namespace platform
