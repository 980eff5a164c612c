// Starting programs and opening documents. Arguments are always passed as a vector, never
// through a shell.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Starts a program and does not wait for it. The working folder is the caller's unless
// given. Returns false (lastError() set) when the program is missing or cannot start.
bool startProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                  const std::filesystem::path& workingFolder = {});

// Opens an address or a document with the desktop's opener (xdg-open, or the program named
// by $ORVAN_OPENER, which tests use to record what was opened).
bool shellOpen(const std::string& target);

// Id of this process.
unsigned long currentProcessId();
// True while a process of that id runs.
bool processAlive(unsigned long pid);

}  // namespace platform
