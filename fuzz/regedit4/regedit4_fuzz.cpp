// REGEDIT4 import: any text either parses or is refused with a line and a message; what
// parses is applied to a scratch machine, and exporting that machine gives text that parses
// again.
#include "platform/machine.h"
#include "platform/regedit4.h"

#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// A machine root of its own for the whole run, on a memory file system when there is one so
// that the hives' syncs cost nothing; removed at exit.
struct ScratchMachine {
  fs::path root;
  ScratchMachine() {
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "orvan regedit4 fuzz XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    root = pattern;
    ::setenv("ORVAN_ROOT", root.c_str(), 1);
  }
  ~ScratchMachine() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void reset() const {
    std::error_code ec;
    fs::remove(platform::machineFolder() / "registry.hive", ec);
    fs::remove(platform::userFolder() / "registry.hive", ec);
  }
};

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ScratchMachine machine;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<platform::RegChange> changes;
  platform::Regedit4Error error;
  if (platform::parseRegedit4(text, changes, error) != platform::kSuccess) {
    require(!error.message.empty() && changes.empty());
    return 0;
  }
  if (size > 64 * 1024) return 0;  // applying is slow; the parse above saw it all

  machine.reset();
  if (platform::importRegedit4(text, error) != platform::kSuccess) return 0;
  for (platform::RegRoot root : {platform::RegRoot::LocalMachine, platform::RegRoot::CurrentUser}) {
    std::string exported;
    const platform::ErrorCode code = platform::exportRegedit4(root, "", exported);
    if (code == platform::kInvalidData) continue;  // a name with a line break
    require(code == platform::kSuccess);
    std::vector<platform::RegChange> again;
    require(platform::parseRegedit4(exported, again, error) == platform::kSuccess);
  }
  return 0;
}
