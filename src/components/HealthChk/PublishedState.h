// Reads the resident monitor's published state (interfaces/ResidentMonitor.h).
#pragma once

#include "interfaces/ResidentMonitor.h"

#include <filesystem>

namespace healthchk {

// The state file of the current session.
std::filesystem::path publishedStatePath();

// True when the file decodes and the monitor that wrote it still holds its lock on it.
bool readPublishedState(AovxdState& out);
bool readPublishedState(const std::filesystem::path& file, AovxdState& out);

}  // namespace healthchk
