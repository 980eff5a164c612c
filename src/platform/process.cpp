/*
 * Starts programs with posix_spawn and never waits on them. spawn builds argv, resets signals and
 * ids, and runs the child in a new session with only descriptors 0 to 2 kept, then hands its pid
 * to reapInBackground. startProcess validates its arguments, resolves product names through
 * resolveProgram and checks the file first, while shellOpen passes one target to the opener.
 * processAlive probes a pid with signal 0 and /proc.
 */
#include "platform/process.h"

#include "platform/error.h"
#include "platform/library.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <thread>

extern char** environ;

namespace platform {

namespace fs = std::filesystem;

namespace {

ErrorCode errorFromErrno(int error) {
  switch (error) {
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EACCES:
    case EPERM: return kAccessDenied;
    case ENOEXEC: return kBadFormat;
    case ENOMEM: return kNotEnoughMemory;
    case ENAMETOOLONG: return kFilenameTooLong;
    default: return kUnexpected;
  }
}

bool hasNul(const std::string& s) { return s.find('\0') != std::string::npos; }

// Reaps one child when it ends, without touching any other child of the process.
void reapInBackground(pid_t pid) {
  try {
    std::thread([pid] {
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the child stays a zombie until this process ends.
  }
}

// Spawns argv[0] (searched on PATH when searchPath) with the given arguments.
bool spawn(const std::string& program, const std::vector<std::string>& args, const fs::path& workingFolder,
           bool searchPath) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
  // Every descriptor from 3 up is closed in the child, so only the standard streams reach it.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);

  // Ignored signals survive exec; the child gets the defaults back.
  sigset_t none, reset;
  sigemptyset(&none);
  sigemptyset(&reset);
  for (int sig : {SIGPIPE, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGCHLD, SIGUSR1, SIGUSR2, SIGALRM})
    sigaddset(&reset, sig);
  // An empty mask unblocks every signal in the child, and SETSIGDEF restores default handling for
  // the listed ones. RESETIDS makes the real user and group ids the child's effective ids.
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &reset);
  // A program started with the product's group (the setgid monitor) hands none of it on.
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID | POSIX_SPAWN_RESETIDS);

  pid_t pid = -1;
  int rc = searchPath ? ::posix_spawnp(&pid, program.c_str(), &actions, &attr, argv.data(), environ)
                      : ::posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    // posix_spawn returns the error number instead of setting errno.
    setLastError(errorFromErrno(rc));
    return false;
  }
  reapInBackground(pid);
  setLastError(kSuccess);
  return true;
}

fs::path resolveProgram(const fs::path& program) {
  std::error_code ec;
  if (fs::exists(program, ec)) return program;
  // A bare name that does not exist in the current folder is looked up in the program's own
  // folder, so "AvJobs.exe" finds AvJobs there. When nothing matches, the path comes back
  // unchanged and the stat below reports kFileNotFound.
  fs::path folder = program.has_parent_path() ? program.parent_path() : programPath().parent_path();
  fs::path found = findProductFile(folder, program.filename().string());
  return found.empty() ? program : found;
}

}  // namespace

bool startProcess(const fs::path& program, const std::vector<std::string>& args, const fs::path& workingFolder) {
  if (program.empty() || hasNul(program.string())) {
    setLastError(kInvalidParameter);
    return false;
  }
  for (const std::string& a : args) {
    if (hasNul(a)) {
      setLastError(kInvalidParameter);
      return false;
    }
  }
  const fs::path file = resolveProgram(program);
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    setLastError(errno == ENOENT ? kFileNotFound : errorFromErrno(errno));
    return false;
  }
  // stat follows links, so a link to an executable file is accepted. access checks execute
  // permission with the real ids.
  if (!S_ISREG(st.st_mode) || ::access(file.c_str(), X_OK) != 0) {
    setLastError(kAccessDenied);
    return false;
  }
  std::error_code ec;
  if (!workingFolder.empty() && !fs::is_directory(workingFolder, ec)) {
    setLastError(kPathNotFound);
    return false;
  }
  // A bare relative name must not be searched anywhere else than where it was found.
  std::string path = file.string();
  // A bare name here was found in the current folder, so "tool" becomes "./tool".
  if (!file.has_parent_path()) path = "./" + path;
  return spawn(path, args, workingFolder, false);
}

bool shellOpen(const std::string& target) {
  if (target.empty() || hasNul(target)) {
    setLastError(kInvalidParameter);
    return false;
  }
  std::string opener = "xdg-open";
  if (const char* custom = ::secure_getenv("ORVAN_OPENER"); custom && *custom) opener = custom;
  const std::string argument = target.front() == '-' ? "./" + target : target;
  // Only a bare opener name is searched on PATH; one holding '/' is run from that path.
  return spawn(opener, {argument}, {}, opener.find('/') == std::string::npos);
}

unsigned long currentProcessId() { return static_cast<unsigned long>(::getpid()); }

bool processAlive(unsigned long pid) {
  // Zero and values beyond INT_MAX do not name a single process as a pid_t, so they count as not
  // running.
  if (pid == 0 || pid > static_cast<unsigned long>(INT_MAX)) return false;
  // EPERM from the signal-0 probe still means the process exists under another user.
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
  // A zombie has ended; only its parent has not collected it yet.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  // The state letter follows the command name's closing parenthesis and a space. Searching for the
  // last ')' copes with names that hold ')' themselves. If /proc cannot be read, the process
  // counts as alive.
  std::size_t close = line.rfind(')');
  if (close == std::string::npos || close + 2 >= line.size()) return true;
  return line[close + 2] != 'Z' && line[close + 2] != 'X';
}

}  // namespace platform
