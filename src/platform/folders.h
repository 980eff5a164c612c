// Special folders of the emulated user, temporary files and whole-file replacement.
#pragma once

#include "platform/error.h"

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace platform {

enum class SpecialFolder {
  LocalAppData,   // userFolder()/AppData/Local (folder id 28)
  AppData,        // userFolder()/AppData/Roaming (folder id 26)
  CommonAppData,  // machineFolder()/ProgramData (folder id 35)
  Personal,       // userFolder()/Documents (folder id 5)
};

// The folder, created when missing (the user's ones 0700). Ids the console passes (28, 26,
// 35, 5) map with specialFolderFromId; other ids have no folder.
std::filesystem::path specialFolder(SpecialFolder which);
bool specialFolderFromId(int id, SpecialFolder& out);

// The temporary folder ($TMPDIR, else /tmp).
std::filesystem::path tempFolder();

// A new file "<prefix><12 random letters and digits>.tmp" in a folder, created exclusively,
// without following links, mode 0600, and kept open: it is written through its descriptor
// and either committed under its final name or removed when the object goes. The descriptor
// stays open after a commit until the object goes (a lock on it can outlive the commit).
class TempFile {
 public:
  static constexpr std::size_t kRandomLength = 12;

  // Invalid (lastError() set) when the folder cannot be opened or no file can be made.
  TempFile(const std::filesystem::path& folder, const std::string& prefix);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  bool valid() const { return fd_ >= 0 && !failed_; }
  int fd() const { return fd_; }
  std::filesystem::path path() const { return folder_ / name_; }

  bool write(std::span<const std::uint8_t> data);
  // Flushes the file, gives it `mode` and renames it over `name` in the same folder (a link
  // there is replaced, never followed), then flushes the folder.
  bool commit(const std::string& name, mode_t mode);
  // The same, but the final name is taken only when nothing has it (kFileExists otherwise).
  bool commitNew(const std::string& name, mode_t mode);

  // True for a name this class makes with the prefix (for removing ones a crash left).
  static bool isTempName(const std::string& name, const std::string& prefix);

 private:
  bool prepare(mode_t mode);
  void discard();

  std::filesystem::path folder_;
  std::string name_;
  int dirFd_ = -1;
  int fd_ = -1;
  bool committed_ = false;
  bool failed_ = false;
};

// Replaces `file` with `data` so that a crash at any moment leaves either the old or the new
// file whole (TempFile in the same folder, flushed, renamed, folder flushed). The new file
// has exactly `mode`. kWriteFault (or the folder's error) when it fails; the old file stays.
ErrorCode replaceFile(const std::filesystem::path& file, std::span<const std::uint8_t> data, mode_t mode = 0644);

// Creates `file` with `data` and `mode` only when it does not exist yet, never leaving it
// partly written: kFileExists when another file has the name already.
ErrorCode createFileOnce(const std::filesystem::path& file, std::span<const std::uint8_t> data, mode_t mode);

}  // namespace platform
