// The trace-clean subsystem's saved copy of one registry value, as it is kept in the registry:
// a REG_BINARY value "<subkey>\<value name>" under kRegistryCopiesKey of the entry's own root.
// Bytes: "SCS1", the missing flag (uint32, 0 or 1), then the subkey, the value name, the value
// and the default, each a uint32 length and that many bytes (no NUL, at most
// kRegistryCopyTextMax). All numbers little-endian; nothing may follow the last text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qskas {

inline constexpr const char* kRegistryCopiesKey = "SOFTWARE\\Orvan Software\\Orvan Antivirus Base\\TraceClean";
inline constexpr std::size_t kRegistryCopyTextMax = 519;

struct RegistryCopy {
  bool missing = false;
  std::string subkey;
  std::string valueName;
  std::string value;
  std::string defaultValue;

  bool operator==(const RegistryCopy&) const = default;
};

// Empty when a text is too long or holds a NUL.
std::vector<std::uint8_t> encodeRegistryCopy(const RegistryCopy& copy);
// Empty for anything that is not exactly one encoded copy.
std::optional<RegistryCopy> decodeRegistryCopy(std::span<const std::uint8_t> bytes);

}  // namespace qskas
