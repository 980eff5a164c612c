/*
 * Finds the current user's data folder and prepares it on first run. GetUserDataDir tries the
 * local application data folder, then the registry's Shell Folders value, then the install
 * folder's "UserData", and adds the company and product folders. GetUserSvmPath and
 * PrepareUserDataDir build on that result. When the folder or its "user.svm" is missing,
 * PrepareUserDataDir clears the per-user keys, creates the folders with CreateFolderPath and
 * copies the installed "user.svm". It then creates the per-user keys on every call.
 */
#include "services/UserData.h"

#include "platform/folders.h"
#include "services/BufferText.h"
#include "services/MachineProbes.h"
#include "services/ProductEnvironment.h"
#include "services/RegistryIni.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const char* kShellFoldersKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

bool folderExists(const std::string& path) {
  std::error_code ec;
  // The error_code overload turns a missing or unreadable path into false instead of an exception.
  return !path.empty() && fs::is_directory(path, ec);
}

bool pathExists(const std::string& path) {
  std::error_code ec;
  // symlink_status makes a link count as present even when its target is gone.
  return !path.empty() && fs::exists(fs::symlink_status(path, ec));
}

void deletePerUserKeys() {
  platform::regDeleteKey(RegRoot::CurrentUser, kProductUpdatesRegKey);
  platform::regDeleteKey(RegRoot::CurrentUser, kProductRegKey);
}

}  // namespace

bool GetSpecialFolder(char* out, std::size_t size, int folderId, int) {
  // The buffer is emptied first, so every false return leaves it empty.
  EmptyBuffer(out, size);
  if (!out || size < kMaxPath) return false;
  platform::SpecialFolder which;
  if (!platform::specialFolderFromId(folderId, which)) return false;
  const fs::path folder = platform::specialFolder(which);
  return !folder.empty() && CopyPathToBuffer(out, size, folder.string());
}

bool GetUserDataDir(char* out, std::size_t size, const char* companyFolder, const char* productFolder) {
  EmptyBuffer(out, size);
  if (!out || size == 0) return false;
  char found[kMaxPath] = "";
  // If local application data fails, is empty or is not an existing folder, the Shell Folders
  // value is read instead: "Common AppData" on NT and "AppData" otherwise.
  if (!GetSpecialFolder(found, sizeof found, kFolderLocalAppData, 0) || !found[0] || !folderExists(found))
    RegReadString(RegRoot::CurrentUser, kShellFoldersKey, IsNtPlatform() ? "Common AppData" : "AppData", found,
                  sizeof found);
  bool ok = false;
  if (found[0] && folderExists(found)) {
    std::string folder = found;
    if (companyFolder && *companyFolder && productFolder && *productFolder) {
      // The 3 covers the backslash, the separator and the terminator. For example, with size 260,
      // a 200-character folder and 20 + 37 characters of names reach 260 and fail.
      if (folder.size() + std::strlen(companyFolder) + std::strlen(productFolder) + 3 >= size) return false;
      folder = EnsureTrailingBackslash(folder) + companyFolder + kPathSeparator + productFolder;
    }
    ok = CopyPathToBuffer(out, size, folder);
  } else {
    ok = GetProductFilePath(out, "UserData", size);
  }
  if (!ok) return false;
  // The trailing backslash is added in place within size. If it doesn't fit, the path is discarded
  // rather than returned without it.
  if (!EnsureTrailingBackslash(out, size)) {
    EmptyBuffer(out, size);
    return false;
  }
  return true;
}

bool GetUserSvmPath(char* out, std::size_t size, const char* productFolder) {
  if (!GetUserDataDir(out, size, kCompanyFolder, productFolder)) return false;
  // 8 characters for "user.svm" plus the terminator, with one to spare.
  if (size < std::strlen(out) + 10) {
    EmptyBuffer(out, size);
    return false;
  }
  std::strcat(out, "user.svm");
  return true;
}

void CreateFolderPath(const char* base, const char* relative) {
  if (!base || !*base || !relative || !*relative) return;
  std::string baseText = base;
  std::string rest = relative;
  while (true) {
    const std::string full = EnsureTrailingBackslash(baseText) + rest;
    // Creation errors are ignored. A component that could not be created fails the base check in
    // the next round and ends the walk.
    if (baseText.size() + rest.size() > kMaxPath || !folderExists(baseText) || pathExists(full)) return;
    const auto cut = rest.find(kPathSeparator);
    std::error_code ec;
    // No separator left, or only a trailing one, means rest is the last component. For example,
    // base A with "B<sep>C" creates A<sep>B, then A<sep>B<sep>C.
    if (cut == std::string::npos || cut + 1 >= rest.size()) {
      fs::create_directory(full, ec);
      return;
    }
    const std::string first = EnsureTrailingBackslash(baseText) + rest.substr(0, cut);
    if (!pathExists(first)) fs::create_directory(first, ec);
    baseText = first;
    rest = rest.substr(cut + 1);
  }
}

bool PrepareUserDataDir(const char* productFolder) {
  const bool haveProduct = productFolder && *productFolder;
  char dataDir[kMaxPath];
  // The result is ignored. On failure dataDir is empty, which the next check treats as a missing
  // folder.
  GetUserDataDir(dataDir, sizeof dataDir, kCompanyFolder, productFolder);
  const std::string data = dataDir;
  if (!folderExists(data)) {
    deletePerUserKeys();
    if (haveProduct) {
      const auto at = data.find(kCompanyFolder);
      // The text before the separator ahead of the company folder is the existing base. The
      // company folder and what follows it are created one part at a time.
      if (at != std::string::npos && at > 0 && data[at - 1] == kPathSeparator)
        CreateFolderPath(data.substr(0, at - 1).c_str(), data.substr(at).c_str());
    }
  }
  // Under 250 characters, the path with "user.svm" stays below 258 characters.
  if (haveProduct && !data.empty() && data.size() < 250) {
    const std::string target = data + "user.svm";
    if (!pathExists(target)) {
      deletePerUserKeys();
      const std::string source = ProductFilePath("user.svm");
      std::error_code ec;
      // The error_code overloads and skip_existing mean that a missing source or a failed copy is
      // silently left as it is.
      if (!source.empty() && fs::is_regular_file(source, ec))
        fs::copy_file(source, target, fs::copy_options::skip_existing, ec);
    }
  }
  RegCreateKeyPath(RegRoot::CurrentUser, kCompanyRegKey);
  RegCreateKeyPath(RegRoot::CurrentUser, kProductRegKey);
  return RegCreateKeyPath(RegRoot::CurrentUser, kProductUpdatesRegKey);
}
