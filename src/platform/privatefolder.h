// Folders and files that only their owner may change: work folders made with mkdtemp (mode
// 0700, never an existing folder), and the check that a file read as configuration cannot
// have been written by another user.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Creates a new folder "<prefix>XXXXXX" inside folder, readable and writable by this user
// only. Empty on failure.
std::filesystem::path makePrivateFolder(const std::filesystem::path& folder, const std::string& prefix);

// True when path is a regular file (not a link) owned by this user or by root, writable by
// its owner only, in a folder that other users cannot write (or a sticky one).
bool isWritableOnlyByOwner(const std::filesystem::path& path);

}  // namespace platform
