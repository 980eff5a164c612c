// The emulated machine: where its registry hives, named objects, window endpoints and
// per-user folders live. Everything is under one root, $ORVAN_ROOT, so that tests, sandboxes
// and benchmarks each have their own machine.
//
// Every folder of the machine is checked before it is used, on an open descriptor: it must be
// a real folder (not a link) owned by this user or by root, and nobody else may change its
// entries (no write bit for group or others, unless the folder is sticky, as the shared
// folders are; or, for a folder of root's, a write bit for the product's group that the
// installed configuration names, never for others). A folder that fails is refused: the functions below then return an
// empty path, set lastError() to kAccessDenied and say why on standard error. Modes of a new folder: root, machine,
// users and sessions 0755; users/<uid> and sessions/<uid> 0700. The installer makes the shared ones (users, sessions
// 01777; machine/objects 01777) so other users can work.
#pragma once

#include <sys/types.h>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// $ORVAN_ROOT, or the root an installed product names in kMachineRootConfig beside the running
// program, or $XDG_DATA_HOME/orvan-machine, or <home>/.local/share/orvan-machine with the home
// from $HOME or the password database. Created on first use. Empty (kPathNotFound) when there
// is no home at all: a shared temporary folder is never used. The configuration file counts
// only when it and its folder belong to root or this user and nobody else may change them;
// one that fails is refused (empty root, reason on standard error). A program started with
// raised privileges (the setgid monitor) reads no environment here: only the configuration
// file or the password database's home, so its user cannot point it at other folders.
std::filesystem::path machineRoot();

// The file in the install folder that names the machine-wide root of an installed product.
inline constexpr const char* kMachineRootConfig = "orvan-machine.conf";

// What a kMachineRootConfig text says. The root is its first line that is neither blank nor a
// "#" comment, an absolute path without NUL. A later line "group NAME" names the product's
// group (a group name or number), whose members (the resident monitor, setgid to it) write
// the machine's report and counters. Empty root when there is none, it is not absolute, or a
// group line names no valid group.
struct MachineConfig {
  std::filesystem::path root;
  std::string group;  // empty: no product group
};
MachineConfig parseMachineConfig(std::string_view text);

// The product's group of the installed configuration, when it names one that exists.
bool productGroup(gid_t& out);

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

// Creates the missing folders of a path below an existing one with the given mode, checking
// each as above. False (lastError() set) when one is refused or cannot be made.
bool ensureFolder(const std::filesystem::path& folder, mode_t mode = 0755);

// Opens a folder for *at() calls, creating it with exactly `mode` when missing; refuses a
// link or a folder another user could change (as above). -1 with errno set on failure
// (EPERM for a refused folder).
int openCheckedFolder(const std::filesystem::path& folder, mode_t mode);

}  // namespace platform
