#include "platform/folders.h"

#include "platform/error.h"
#include "platform/machine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

std::filesystem::path specialFolder(SpecialFolder which) {
  fs::path folder;
  switch (which) {
    case SpecialFolder::LocalAppData: folder = userFolder() / "AppData" / "Local"; break;
    case SpecialFolder::AppData: folder = userFolder() / "AppData" / "Roaming"; break;
    case SpecialFolder::CommonAppData: folder = machineFolder() / "ProgramData"; break;
    case SpecialFolder::Personal: folder = userFolder() / "Documents"; break;
  }
  if (!ensureFolder(folder)) {
    setLastError(kAccessDenied);
    return {};
  }
  return folder;
}

bool specialFolderFromId(int id, SpecialFolder& out) {
  switch (id) {
    case 28: out = SpecialFolder::LocalAppData; return true;
    case 26: out = SpecialFolder::AppData; return true;
    case 35: out = SpecialFolder::CommonAppData; return true;
    case 5: out = SpecialFolder::Personal; return true;
    default: return false;
  }
}

std::filesystem::path tempFolder() {
  std::error_code ec;
  if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp && fs::is_directory(tmp, ec))
    return tmp;
  return "/tmp";
}

std::filesystem::path uniqueTempFile(const std::filesystem::path& folder, const std::string& prefix) {
  if (prefix.find('/') != std::string::npos || prefix.find('\0') != std::string::npos) {
    setLastError(kInvalidParameter);
    return {};
  }
  const fs::path dir = folder.empty() ? tempFolder() : folder;
  std::random_device rd;
  const unsigned start = rd() & 0xFFFF;
  // Every one of the 65536 names is tried once before giving up.
  for (unsigned i = 0; i < 0x10000; ++i) {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "%04X", (start + i) & 0xFFFF);
    fs::path candidate = dir / (prefix + suffix + ".tmp");
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      setLastError(kSuccess);
      return candidate;
    }
    if (errno != EEXIST) {
      setLastError(errno == ENOENT || errno == ENOTDIR ? kPathNotFound
                   : errno == ENAMETOOLONG           ? kFilenameTooLong
                                                     : kAccessDenied);
      return {};
    }
  }
  setLastError(kFileExists);
  return {};
}

}  // namespace platform
