/*
 * Carries out a journaled install and its undo with POSIX file calls. The journal is a header
 * line, then one "0\t<path>" or "1\t<path>" line per file in install order. Line k belongs to the
 * k-th file, whose old copy, if it had one, is the hard link Backup/k. install writes the backups,
 * then the journal, then renames. rollBack undoes renames using the same index, and recover turns
 * a leftover journal back into the two lists rollBack needs.
 */
#include "Installer.h"

#include "ComponentFiles.h"
#include "interfaces/QXUPDATE.h"
#include "platform/folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace qxupdate {

namespace {

constexpr std::string_view kJournalHeader = "ORVJOURNAL\t1\n";
constexpr std::size_t kMaxJournal = 64 * 1024;

// lstat does not follow links, so a link whose target is gone still counts as present.
bool present(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0;
}

// A journal target is relative, inside the install folder.
bool safeRelative(const fs::path& p) {
  // "lib/a.so" passes; "../a", "/etc/a", "./a" and "lib/" (whose last part is empty) fail.
  if (p.empty() || p.is_absolute()) return false;
  for (const fs::path& part : p)
    if (part == ".." || part == "." || part.empty()) return false;
  return true;
}

// Empties folder but keeps it; every error, including a missing folder, is ignored.
void removeFolderContents(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ignored;
    fs::remove_all(it->path(), ignored);
  }
}

}  // namespace

bool syncPath(const fs::path& path) {
  // One read-only open serves both files and folders for fsync.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// ENOSPC gives QXUPDATE_ERR_DISK_FULL, EROFS gives QXUPDATE_ERR_NO_PERMISSION, and any error in
// neither group gives otherwise.
std::int32_t fileErrorCode(int error, std::int32_t otherwise) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return QXUPDATE_ERR_DISK_FULL;
    case EACCES:
    case EPERM:
    case EROFS: return QXUPDATE_ERR_NO_PERMISSION;
    default: return otherwise;
  }
}

Installer::Installer(fs::path installFolder, fs::path workFolder)
    : install_(std::move(installFolder)), work_(std::move(workFolder)) {}

std::int32_t Installer::prepareStaging() {
  std::error_code ec;
  fs::create_directories(stagingFolder(), ec);
  if (ec) return fileErrorCode(ec.value(), QXUPDATE_ERR_STAGING);
  removeFolderContents(stagingFolder());
  struct stat staging {
  }, target{};
  if (::stat(stagingFolder().c_str(), &staging) != 0 || ::stat(install_.c_str(), &target) != 0)
    return QXUPDATE_ERR_STAGING;
  // rename cannot move a file between file systems, so a staging folder on another device is
  // refused here rather than failing at replace time.
  return staging.st_dev == target.st_dev ? 0 : QXUPDATE_ERR_OTHER_FILE_SYSTEM;
}

std::int32_t Installer::recover() {
  const fs::path journal = work_ / "Install.journal";
  std::vector<std::uint8_t> bytes;
  const platform::ErrorCode read = componentfiles::readFile(journal, kMaxJournal, bytes);
  if (read == platform::kSuccess) {
    std::vector<fs::path> targets;
    std::vector<bool> hadOld;
    const std::string text(bytes.begin(), bytes.end());
    bool valid = text.rfind(kJournalHeader, 0) == 0;
    for (std::size_t pos = kJournalHeader.size(); valid && pos < text.size();) {
      const std::size_t end = text.find('\n', pos);
      // "1\tbin/app" gives hadOld true and target bin/app. A final newline ends the loop cleanly,
      // but an empty line in the middle is shorter than 3 and makes the journal invalid.
      const std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
      pos = end == std::string::npos ? text.size() : end + 1;
      if (line.size() < 3 || (line[0] != '0' && line[0] != '1') || line[1] != '\t' || !safeRelative(line.substr(2))) {
        valid = false;
        break;
      }
      hadOld.push_back(line[0] == '1');
      targets.emplace_back(line.substr(2));
    }
    // A journal is written whole or not at all; one that does not read is not ours.
    if (!valid) return QXUPDATE_ERR_JOURNAL;
    if (const std::int32_t code = rollBack(targets, hadOld)) return code;
  } else if (read != platform::kFileNotFound && read != platform::kPathNotFound) {
    return QXUPDATE_ERR_JOURNAL;
  }
  // Reached only when no journal is left, so backups and staged files are no longer needed.
  removeFolderContents(work_ / "Backup");
  removeFolderContents(stagingFolder());
  return 0;
}

std::int32_t Installer::rollBack(const std::vector<fs::path>& targets, const std::vector<bool>& hadOld) {
  std::int32_t result = 0;
  std::set<fs::path> folders;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const fs::path target = install_ / targets[i];
    // The backup name is the file's index, the same name install gave the link.
    const fs::path backup = work_ / "Backup" / std::to_string(i);
    folders.insert(target.parent_path());
    // When hadOld is false the target did not exist before, so whatever is there now is the new
    // file and is deleted; ENOENT counts as done.
    if (hadOld[i]) {
      // The backup is the old file under a second name; renaming it back restores it (and
      // does nothing when the target was never replaced).
      if (present(backup) && ::rename(backup.c_str(), target.c_str()) != 0) result = QXUPDATE_ERR_ROLLBACK;
    } else if (present(target) && ::unlink(target.c_str()) != 0 && errno != ENOENT) {
      result = QXUPDATE_ERR_ROLLBACK;
    }
  }
  for (const fs::path& folder : folders) syncPath(folder);
  // On failure the journal stays, so the next recover() attempts the same rollback again.
  if (result != 0) return result;
  std::error_code ec;
  fs::remove(work_ / "Install.journal", ec);
  syncPath(work_);
  return ec ? QXUPDATE_ERR_ROLLBACK : 0;
}

std::int32_t Installer::install(const std::vector<Replacement>& files, const Checkpoint& checkpoint) {
  auto step = [&](std::string_view name) {
    if (checkpoint) checkpoint(name);
  };
  const fs::path backups = work_ / "Backup";
  std::error_code ec;
  fs::create_directories(backups, ec);
  if (ec) return fileErrorCode(ec.value(), QXUPDATE_ERR_BACKUP);

  std::vector<fs::path> targets;
  std::vector<bool> hadOld;
  std::string journal(kJournalHeader);
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!safeRelative(files[i].relative)) return QXUPDATE_ERR_UNKNOWN_FILE;
    const fs::path target = install_ / files[i].relative;
    struct stat st {};
    bool old = false;
    // lstat reports a link at the target as not regular instead of following it.
    if (::lstat(target.c_str(), &st) == 0) {
      if (!S_ISREG(st.st_mode)) return QXUPDATE_ERR_NOT_REGULAR;
      old = true;
    } else if (errno != ENOENT) {
      return fileErrorCode(errno, QXUPDATE_ERR_BACKUP);
    }
    // The target's folder must be the real one, not a link leading elsewhere, and writable
    // (a folder without any write bit counts as read-only even for the superuser).
    struct stat folder {};
    if (::lstat(target.parent_path().c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))
      return QXUPDATE_ERR_NOT_REGULAR;
    if ((folder.st_mode & 0222) == 0 || ::access(target.parent_path().c_str(), W_OK) != 0) {
      removeFolderContents(backups);
      return QXUPDATE_ERR_NO_PERMISSION;
    }
    if (old) {
      const fs::path backup = backups / std::to_string(i);
      // The hard link gives the old file a second name while it stays at its target, so the target
      // is never missing; link fails across file systems.
      if (::link(target.c_str(), backup.c_str()) != 0) {
        const int error = errno;
        removeFolderContents(backups);
        return fileErrorCode(error, QXUPDATE_ERR_BACKUP);
      }
      // The new file takes the old one's permission bits.
      ::chmod(files[i].staged.c_str(), st.st_mode & 07777);
    }
    targets.push_back(files[i].relative);
    hadOld.push_back(old);
    journal += old ? "1\t" : "0\t";
    journal += files[i].relative.string();
    journal += '\n';
  }
  // Backups are flushed before the journal is written, so a journal on disk names only links made
  // earlier.
  syncPath(backups);
  step("backups");

  const platform::ErrorCode written =
      platform::replaceFile(work_ / "Install.journal",
                            std::span(reinterpret_cast<const std::uint8_t*>(journal.data()), journal.size()), 0600);
  if (written != platform::kSuccess) {
    removeFolderContents(backups);
    return QXUPDATE_ERR_JOURNAL;
  }
  step("journal");

  std::set<fs::path> folders;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const fs::path target = install_ / files[i].relative;
    if (::rename(files[i].staged.c_str(), target.c_str()) != 0) {
      const std::int32_t code = fileErrorCode(errno, QXUPDATE_ERR_REPLACE);
      const std::int32_t restored = rollBack(targets, hadOld);
      // A failed rollback outranks the rename error, because it leaves files needing repair.
      return restored != 0 ? restored : code;
    }
    folders.insert(target.parent_path());
    step("replaced");
  }
  for (const fs::path& folder : folders) {
    if (!syncPath(folder)) {
      const std::int32_t restored = rollBack(targets, hadOld);
      return restored != 0 ? restored : QXUPDATE_ERR_FLUSH;
    }
  }
  step("flushed");

  // Removing the journal is the commit; if that fails, the new set is rolled back.
  fs::remove(work_ / "Install.journal", ec);
  if (ec) {
    const std::int32_t restored = rollBack(targets, hadOld);
    return restored != 0 ? restored : QXUPDATE_ERR_JOURNAL;
  }
  syncPath(work_);
  step("committed");
  removeFolderContents(backups);
  return 0;
}

}  // namespace qxupdate
