// Puts downloaded files in place as one set. Each new file waits in the work folder's
// "Staging" (same file system as the install folder, checked); the old files get a second
// name in "Backup"; a journal listing every target is written and flushed; then each staged
// file is renamed over its target and the folders are flushed. Removing the journal is the
// moment the new set counts as installed. A process killed before that moment leaves the
// journal, and recover() (run before every update, under the update lock) puts the old files
// back and removes the new ones that had no old file; after it only backups are left, which
// recover() removes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

namespace qxupdate {

struct Replacement {
  std::filesystem::path relative;  // target, from the install folder
  std::filesystem::path staged;    // complete, flushed file in the staging folder
};

// Steps an install passes ("backups", "journal", "replaced", "flushed", "committed"); tests
// stop a process there.
using Checkpoint = std::function<void(std::string_view step)>;

class Installer {
 public:
  Installer(std::filesystem::path installFolder, std::filesystem::path workFolder);

  std::filesystem::path stagingFolder() const { return work_ / "Staging"; }
  // Empties the staging folder and makes it; 0 or an engine code.
  std::int32_t prepareStaging();
  // Finishes or rolls back what an interrupted install left; 0 or an engine code.
  std::int32_t recover();
  // Installs the whole set or nothing; 0 or an engine code. Call recover() before staging.
  std::int32_t install(const std::vector<Replacement>& files, const Checkpoint& checkpoint = {});

 private:
  std::int32_t rollBack(const std::vector<std::filesystem::path>& targets, const std::vector<bool>& hadOld);

  std::filesystem::path install_;
  std::filesystem::path work_;
};

// Flushes a file or folder to disk; false on failure.
bool syncPath(const std::filesystem::path& path);
// The engine code for a failed file operation (errno): no space, no permission, or
// `otherwise`.
std::int32_t fileErrorCode(int error, std::int32_t otherwise);

}  // namespace qxupdate
