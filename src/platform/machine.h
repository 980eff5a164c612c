// The emulated machine: where its registry hives, named objects, window endpoints and
// per-user folders live. Everything is under one root, $ORVAN_ROOT, so that tests, sandboxes
// and benchmarks each have their own machine.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// $ORVAN_ROOT, or $XDG_DATA_HOME/orvan-machine (default ~/.local/share/orvan-machine) when
// unset. Created on first use.
std::filesystem::path machineRoot();

// <root>/machine: the machine-wide hive and the "Global\" named objects.
std::filesystem::path machineFolder();

// <root>/users/<user id>: the user's hive (HKCU) and profile folders.
std::filesystem::path userFolder();

// <root>/sessions/<user id>: one desktop session per user. "Local\" and unprefixed named
// objects, window endpoints and the registered-message atom table live here.
std::filesystem::path sessionFolder();

// The real user id of this process; the session and user folders are keyed by it.
unsigned currentUserId();

// The user's name as the emulated machine knows it ($USER, else "user<id>").
std::string currentUserName();

// Creates a folder and its parents with the given permission bits (umask still applies).
bool ensureFolder(const std::filesystem::path& folder);

}  // namespace platform
