// The classification of an update's statuses into the one code whose message the failure
// page shows: the first rule that matches gives it.
#pragma once

#include <cstdint>

// The six statuses of a run, at their presets (nothing to do); component 6 has no preset of
// the console's, the engine fills it.
struct UpdateStatuses {
  std::int32_t signatures = 11;
  std::int32_t program = 12;
  std::int32_t help = 13;
  std::int32_t component4 = 14;
  std::int32_t component5 = 14;
  std::int32_t component6 = 14;
};

std::int32_t ClassifyUpdateResult(const UpdateStatuses& statuses);
