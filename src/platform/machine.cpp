/*
 * Locates the emulated machine's folders and refuses any that another user could change.
 * machineRoot, machineFolder, userFolder and sessionFolder all go through rootChain. rootChain
 * picks a root through rootPath and has checkedChain open each level below it with
 * openCheckedFolder, creating missing ones, so each check runs on an open descriptor. The
 * configuration beside the program is read and checked once per process by installedRoot.
 * productGroup caches the group that configuration names, and refusal consults it for root-owned
 * folders. Each refused folder is reported once on standard error.
 */
#include "platform/machine.h"

#include "platform/error.h"
#include "platform/ipc_files.h"
#include "platform/library.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

namespace platform {

namespace fs = std::filesystem;
using ipc::Fd;

namespace {

constexpr mode_t kSharedFolderMode = 0755;
constexpr mode_t kPrivateFolderMode = 0700;

// Says once per folder why it is refused, so a user sees the reason and not only "Access is denied".
void reportRefused(const fs::path& folder, const std::string& why) {
  // Guarded because any thread may hit a refusal. insert returns true only the first time a folder
  // is seen, so each folder is printed at most once per process.
  static std::mutex mutex;
  static auto* reported = new std::set<fs::path>();
  std::lock_guard<std::mutex> lock(mutex);
  if (reported->insert(folder).second)
    std::fprintf(stderr, "orvan: refusing the folder \"%s\": %s\n", folder.c_str(), why.c_str());
}

// Empty when the folder may be used: owned by this user or root, and nobody else may change
// its entries unless it is sticky (then only each entry's owner, the folder's owner and root
// may), or it is root's and only the product's group may (the machine's report and counters).
std::string refusal(const struct stat& st) {
  if (!S_ISDIR(st.st_mode)) return "it is not a folder";
  if (st.st_uid != ::getuid() && st.st_uid != ::geteuid() && st.st_uid != 0)
    return "it belongs to user " + std::to_string(st.st_uid);
  // A sticky folder, or one that neither group nor others may write, passes at once. Only
  // otherwise is productGroup consulted, so a root-owned 0775 folder of the product's group passes
  // and a non-sticky 0777 one never does.
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (st.st_mode & S_ISVTX) != 0) return {};
  gid_t group = 0;
  if ((st.st_mode & S_IWOTH) == 0 && st.st_uid == 0 && productGroup(group) && st.st_gid == group) return {};
  return "other users may change it";
}

fs::path homeFolder() {
  // secure_getenv hides $HOME under raised privileges, which leaves the password database. A
  // relative $HOME is ignored too.
  if (const char* home = ::secure_getenv("HOME"); home && *home == '/') return home;
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/')
    return found->pw_dir;
  return {};
}

// What kMachineRootConfig beside the running program says, read once per process.
struct InstalledRoot {
  // Set when the file exists but fails a check; rootPath then gives an empty root rather than the
  // user's folders.
  bool refused = false;
  MachineConfig config;  // empty root: no configuration file
};

InstalledRoot readInstalledRoot() {
  constexpr std::size_t kMaxConfigSize = 4096;
  const fs::path folder = programPath().parent_path();
  if (folder.empty()) return {};
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return {};
  // O_NOFOLLOW makes a link fail with ELOOP, and O_NONBLOCK keeps a FIFO from blocking the open.
  // Either case is then refused, since only ENOENT means there is no configuration.
  Fd file(::openat(dir.get(), kMachineRootConfig, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!file.valid() && errno == ENOENT) return {};
  const fs::path config = folder / kMachineRootConfig;
  struct stat folderStat {
  }, fileStat{};
  std::string why;
  // The folder's group and other write bits are rejected before refusal runs. Because of that,
  // refusal returns before calling productGroup, which would read installedRoot while it is still
  // initialising. refusal's reason drops its leading "it ", so "it belongs to user 5" becomes "its
  // folder belongs to user 5".
  if (!file.valid())
    why = "it cannot be opened";
  else if (::fstat(dir.get(), &folderStat) != 0 || ::fstat(file.get(), &fileStat) != 0)
    why = "it cannot be read";
  else if (!S_ISREG(fileStat.st_mode))
    why = "it is not a regular file";
  else if ((folderStat.st_mode & (S_IWGRP | S_IWOTH)) != 0)  // no group is trusted here: it names the group
    why = "other users may change its folder";
  else if (!(why = refusal(folderStat)).empty())
    why = "its folder " + why.substr(3);
  else if (fileStat.st_uid != ::getuid() && fileStat.st_uid != ::geteuid() && fileStat.st_uid != 0)
    why = "it belongs to user " + std::to_string(fileStat.st_uid);
  else if ((fileStat.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    why = "other users may change it";
  InstalledRoot result;
  if (why.empty()) {
    // One byte past the limit is read so that a larger file is detected: 5000 bytes stop at 4097
    // and are refused, while 4096 bytes end at EOF and pass.
    std::string text(kMaxConfigSize + 1, '\0');
    std::size_t size = 0;
    for (ssize_t n; size < text.size() && (n = ::read(file.get(), text.data() + size, text.size() - size)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      size += static_cast<std::size_t>(n);
    }
    text.resize(size);
    if (size > kMaxConfigSize)
      why = "it is larger than 4 KiB";
    else if ((result.config = parseMachineConfig(text)).root.empty())
      why = "it names no absolute folder or a bad group";
  }
  if (!why.empty()) {
    std::fprintf(stderr, "orvan: refusing the machine configuration \"%s\": %s\n", config.c_str(), why.c_str());
    return {true, {}};
  }
  return result;
}

const InstalledRoot& installedRoot() {
  static const InstalledRoot root = readInstalledRoot();
  return root;
}

// Empty with refused set when the installed configuration is refused.
fs::path rootPath(bool& refused) {
  refused = false;
  if (const char* env = ::secure_getenv("ORVAN_ROOT"); env && *env) return env;
  // An installed configuration, refused or not, ends the search, so a refused one never falls back
  // to $XDG_DATA_HOME or the home folder.
  if (const InstalledRoot& installed = installedRoot(); installed.refused || !installed.config.root.empty()) {
    refused = installed.refused;
    return installed.config.root;
  }
  if (const char* data = ::secure_getenv("XDG_DATA_HOME"); data && *data == '/')
    return fs::path(data) / "orvan-machine";
  const fs::path home = homeFolder();
  if (home.empty()) return {};
  return home / ".local" / "share" / "orvan-machine";
}

// Checks (creating when missing) each folder of `chain` in turn; the whole path, or empty.
fs::path checkedChain(const std::vector<std::pair<fs::path, mode_t>>& chain) {
  fs::path path;
  for (const auto& [part, mode] : chain) {
    path = path.empty() ? part : path / part;
    Fd fd(openCheckedFolder(path, mode));
    if (!fd.valid()) {
      setLastError(errno == EPERM ? kAccessDenied : ipc::errorFromErrno(errno));
      return {};
    }
    // Per-user folders left more open by an older version are narrowed.
    struct stat st {};
    // Only a 0700 level owned by this effective user is narrowed, for example 0755 to 0700; a
    // failing fchmod is ignored.
    if (mode == kPrivateFolderMode && ::fstat(fd.get(), &st) == 0 && st.st_uid == ::geteuid() &&
        (st.st_mode & 077) != 0)
      ::fchmod(fd.get(), kPrivateFolderMode);
  }
  return path;
}

fs::path rootChain(std::vector<std::pair<fs::path, mode_t>> below) {
  bool refused = false;
  const fs::path root = rootPath(refused);
  if (root.empty()) {
    // A refused configuration has already printed its reason.
    if (!refused) std::fprintf(stderr, "orvan: no machine root: set ORVAN_ROOT or HOME\n");
    setLastError(kPathNotFound);
    return {};
  }
  std::error_code ec;
  // Only the root's parents are made unchecked; the root itself is the chain's first level. For
  // example, userFolder for uid 1000 checks <root> at 0755, <root>/users at 0755 and
  // <root>/users/1000 at 0700.
  if (!fs::exists(root, ec) && root.has_parent_path()) fs::create_directories(root.parent_path(), ec);
  below.insert(below.begin(), {root, kSharedFolderMode});
  return checkedChain(below);
}

}  // namespace

int openCheckedFolder(const fs::path& folder, mode_t mode) {
  constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  bool created = false;
  Fd fd(::open(folder.c_str(), kFlags));
  // If mkdir loses a race, the second open finds the other creator's folder and created stays
  // false, so that folder's mode is left alone.
  if (!fd.valid() && errno == ENOENT) {
    created = ::mkdir(folder.c_str(), mode) == 0;
    fd.reset(::open(folder.c_str(), kFlags));
  }
  if (!fd.valid()) {
    // ELOOP comes from O_NOFOLLOW on a link, and ENOTDIR from O_DIRECTORY on a file.
    if (errno == ELOOP || errno == ENOTDIR) {
      reportRefused(folder, "it is a link or not a folder");
      errno = EPERM;
    }
    return -1;
  }
  if (created) ::fchmod(fd.get(), mode);  // the umask must not narrow it
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return -1;
  if (const std::string why = refusal(st); !why.empty()) {
    reportRefused(folder, why);
    errno = EPERM;
    return -1;
  }
  return fd.release();
}

std::filesystem::path machineRoot() { return rootChain({}); }

namespace {

// A group number, or a group name as the system's tools make them.
bool validGroupName(std::string_view name) {
  if (name.empty() || name.size() > 32) return false;
  // A limit of 9 digits keeps productGroup's stoul below 10^9, within a 32-bit gid_t.
  if (name.find_first_not_of("0123456789") == std::string_view::npos) return name.size() <= 9;
  if (!((name.front() >= 'a' && name.front() <= 'z') || name.front() == '_')) return false;
  return name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_-") == std::string_view::npos;
}

}  // namespace

MachineConfig parseMachineConfig(std::string_view text) {
  MachineConfig config;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line.front() == '#') continue;
    // The first remaining line is the root, so a "group" line before any path empties the result.
    if (config.root.empty()) {
      if (line.front() != '/' || line.find('\0') != std::string_view::npos) return {};
      config.root = fs::path(line).lexically_normal();
    } else if (line == "group" || line.starts_with("group ") || line.starts_with("group\t")) {
      std::string_view name = line.substr(5);
      while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
      if (!config.group.empty() || !validGroupName(name)) return {};
      config.group = name;
    }
  }
  return config;
}

bool productGroup(gid_t& out) {
  static const std::optional<gid_t> group = []() -> std::optional<gid_t> {
    const std::string& name = installedRoot().config.group;
    if (name.empty()) return std::nullopt;
    // Numeric names are taken as ids without a lookup.
    if (name.find_first_not_of("0123456789") == std::string::npos) return static_cast<gid_t>(std::stoul(name));
    std::vector<char> buffer(16384);
    struct group entry {};
    struct group* found = nullptr;
    if (::getgrnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return std::nullopt;
    return found->gr_gid;
  }();
  // Found or not, the result is cached for the process; out is written only on success.
  if (!group) return false;
  out = *group;
  return true;
}

std::filesystem::path machineFolder() { return rootChain({{"machine", kSharedFolderMode}}); }

std::filesystem::path userFolder() {
  return rootChain({{"users", kSharedFolderMode}, {std::to_string(currentUserId()), kPrivateFolderMode}});
}

std::filesystem::path sessionFolder() {
  return rootChain({{"sessions", kSharedFolderMode}, {std::to_string(currentUserId()), kPrivateFolderMode}});
}

unsigned currentUserId() { return static_cast<unsigned>(::getuid()); }

std::string currentUserName() {
  if (const char* user = ::secure_getenv("USER"); user && *user) return user;
  return "user" + std::to_string(currentUserId());
}

bool ensureFolder(const std::filesystem::path& folder, mode_t mode) {
  if (!folder.is_absolute()) {  // a refused machine folder must not become one under the cwd
    setLastError(kPathNotFound);
    return false;
  }
  struct stat st {};
  // Missing ancestors are made first, with the same mode, stopping at the first one that exists or
  // at "/". For /a/b/c with only /a present, /a is checked, then /a/b and /a/b/c are made.
  if (::lstat(folder.c_str(), &st) != 0 && errno == ENOENT && folder.has_parent_path() &&
      folder.parent_path() != folder && !ensureFolder(folder.parent_path(), mode))
    return false;
  Fd fd(openCheckedFolder(folder, mode));
  if (!fd.valid()) {
    setLastError(errno == EPERM ? kAccessDenied : ipc::errorFromErrno(errno));
    return false;
  }
  return true;
}

}  // namespace platform
