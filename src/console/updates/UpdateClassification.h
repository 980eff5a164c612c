// The classification of an update's statuses into the one code whose message the failure
// page shows: the first rule that matches gives it.
#pragma once

#include <cstdint>

struct UpdateStatuses {
  std::int32_t signatures = 11;
  std::int32_t program = 12;
  std::int32_t help = 13;
  std::int32_t component4 = 14;
  std::int32_t component5 = 14;
  std::int32_t component6 = 14;
};

std::int32_t ClassifyUpdateResult(const UpdateStatuses& statuses);
