#include "platform/machine.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

std::filesystem::path machineRoot() {
  fs::path root;
  if (const char* env = std::getenv("ORVAN_ROOT"); env && *env) {
    root = env;
  } else if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    root = fs::path(data) / "orvan-machine";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    root = fs::path(home) / ".local" / "share" / "orvan-machine";
  } else {
    root = fs::temp_directory_path() / ("orvan-machine-" + std::to_string(currentUserId()));
  }
  ensureFolder(root);
  return root;
}

std::filesystem::path machineFolder() {
  fs::path folder = machineRoot() / "machine";
  ensureFolder(folder);
  return folder;
}

std::filesystem::path userFolder() {
  fs::path folder = machineRoot() / "users" / std::to_string(currentUserId());
  ensureFolder(folder);
  return folder;
}

std::filesystem::path sessionFolder() {
  fs::path folder = machineRoot() / "sessions" / std::to_string(currentUserId());
  ensureFolder(folder);
  return folder;
}

unsigned currentUserId() { return static_cast<unsigned>(::getuid()); }

std::string currentUserName() {
  if (const char* user = std::getenv("USER"); user && *user) return user;
  return "user" + std::to_string(currentUserId());
}

bool ensureFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  return fs::is_directory(folder, ec);
}

}  // namespace platform
