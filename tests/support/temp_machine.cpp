/*
 * Gives each test its own machine root: a fresh temporary folder made under a random name and set
 * as ORVAN_ROOT. The destructor puts back or removes the earlier ORVAN_ROOT and deletes the
 * folder.
 */
#include "temp_machine.h"

#include <cstdlib>
#include <random>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

TempMachine::TempMachine() {
  if (const char* old = std::getenv("ORVAN_ROOT")) {
    hadPreviousRoot_ = true;
    previousRoot_ = old;
  }
  std::random_device rd;
  // create_directory returns false for an existing folder, so a name clash just moves on to the
  // next of 100 attempts.
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate =
        fs::temp_directory_path() / ("orvan test machine " + std::to_string(rd()) + std::to_string(attempt));
    std::error_code ec;
    if (fs::create_directory(candidate, ec)) {
      root_ = candidate;
      break;
    }
  }
  if (root_.empty()) throw std::runtime_error("cannot create a temporary machine root");
  ::setenv("ORVAN_ROOT", root_.c_str(), 1);
}

TempMachine::~TempMachine() {
  if (hadPreviousRoot_) {
    ::setenv("ORVAN_ROOT", previousRoot_.c_str(), 1);
  } else {
    ::unsetenv("ORVAN_ROOT");
  }
  std::error_code ec;
  // Owner rights are added first so remove_all can enter folders a test left without them; errors
  // are ignored.
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(root_, ec);
}

std::filesystem::path TempMachine::scratch() const {
  fs::path folder = root_ / "scratch files";
  // create_directories does nothing when the folder exists, so every call returns the same path.
  fs::create_directories(folder);
  return folder;
}

void TempMachine::installSharedFolders() const {
  fs::permissions(root_, fs::perms(0755));
  for (const char* folder : {"users", "sessions", "machine", "machine/objects"}) {
    fs::create_directories(root_ / folder);
    // "machine" gets 0755; users, sessions and machine/objects get 01777, where anyone may create
    // files but only their owner may remove them.
    fs::permissions(root_ / folder, fs::perms(std::string_view(folder) == "machine" ? 0755 : 01777));
  }
}
