// Console options (configuration store group 1) the status page reads and writes.
#pragma once

#include <cstdint>

namespace status_options {
inline constexpr std::uint32_t kGroup = 1;
inline constexpr std::uint32_t kAutomaticUpdates = 0x40004;  // non-zero: on
inline constexpr std::uint32_t kVulnerabilities = 0x4000F;   // 0: protection deactivated
}  // namespace status_options
