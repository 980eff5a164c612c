// Starting programs and opening documents. Arguments are always passed as a vector, never
// through a shell.
//
// A started program runs in its own session with default signal handling and only the
// standard streams inherited. It is not waited for, yet leaves no zombie: each start hands
// the child's id to a small detached thread that waits for that one id. No SIGCHLD handler is
// installed and no other child is ever reaped, so QProcess and the Qt event loop keep theirs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Starts a program and does not wait for it. A path that does not exist as given is looked
// up by product name in its folder ("AvJobs.exe" finds AvJobs). The working folder is the
// caller's unless given. Returns false with lastError() set: kFileNotFound (no such program),
// kAccessDenied (not an executable file), kPathNotFound (working folder missing),
// kInvalidParameter (empty program, NUL in an argument), or the start failed.
bool startProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                  const std::filesystem::path& workingFolder = {});

// Opens an address or a document with the desktop's opener: the program named by
// $ORVAN_OPENER (tests use it to record what was opened), else xdg-open, found on PATH. The
// target is its one argument; a target starting with "-" is passed as "./<target>" so the
// opener never takes it for an option.
bool shellOpen(const std::string& target);

// Id of this process.
unsigned long currentProcessId();
// True while a process of that id runs (a zombie no longer counts).
bool processAlive(unsigned long pid);

}  // namespace platform
