// One update from a repository: fetch the manifest and its signature, check them, fetch the
// files that changed into the staging folder (size and SHA-256 checked on the way), and
// install them as one set. Knows nothing of windows, locks or the configuration store.
#pragma once

#include "InstalledUpdate.h"
#include "Installer.h"
#include "Transfer.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace qxupdate {

struct RunSettings {
  std::string server;  // the repository's address
  ProxySettings proxy;
  std::filesystem::path installFolder;
  std::filesystem::path workFolder;  // the engine's "Updates" folder inside installFolder
  std::filesystem::path publicKeyFile;
  TransferLimits limits;
};

// What a run did, in the console's status values (presets: nothing to do).
struct RunStatuses {
  std::int32_t signatures = 11;
  std::int32_t program = 12;
  std::int32_t help = 13;
  std::int32_t component4 = 14;
  std::int32_t component5 = 14;
  std::int32_t component6 = 14;
  std::string news;
};

enum class Phase : int { Connecting, Downloading, Installing, Done };

// Shared with a progress window on another thread.
struct Progress {
  std::atomic<Phase> phase{Phase::Connecting};
  std::atomic<std::uint64_t> done{0};
  std::atomic<std::uint64_t> total{0};
};

struct RunControl {
  std::function<bool()> cancelled;  // true ends the run with 40
  Progress* progress = nullptr;
  Checkpoint checkpoint;  // passed to the installer
};

RunStatuses runUpdate(const RunSettings& settings, const RunControl& control);

}  // namespace qxupdate
