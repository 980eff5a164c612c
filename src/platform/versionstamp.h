// How a built product file carries its file version. One source file of the library or
// program says
//     ORVAN_VERSION_STAMP(1, 0, 0, 0)
// which places an 18-byte block in the read-only section ".orvan_version":
//     "ORVFVER1", then major, minor, build, revision and a check word, each a little-endian
//     uint16; check = major ^ minor ^ build ^ revision ^ 0x5653.
// fileVersion() (system.h) finds the first block whose check word matches by scanning at most
// kVersionStampScanLimit bytes of the file. orvan_component and orvan_program stamp the
// project version automatically; other targets use the macro themselves. One stamp per file:
// a second one in the same binary is a link error.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

inline constexpr std::size_t kVersionStampSize = 18;
inline constexpr std::size_t kVersionStampMarkerSize = 8;
inline constexpr std::uint16_t kVersionStampCheckSeed = 0x5653;
inline constexpr std::size_t kVersionStampScanLimit = std::size_t{64} << 20;

constexpr std::uint16_t versionStampCheck(unsigned major, unsigned minor, unsigned build, unsigned revision) {
  return static_cast<std::uint16_t>((major ^ minor ^ build ^ revision ^ kVersionStampCheckSeed) & 0xFFFF);
}

}  // namespace platform

#define ORVAN_VERSION_STAMP_LE16(v) static_cast<unsigned char>((v)&0xFF), static_cast<unsigned char>(((v) >> 8) & 0xFF)

#define ORVAN_VERSION_STAMP(major, minor, build, revision)                                           \
  static_assert((major) <= 0xFFFF && (minor) <= 0xFFFF && (build) <= 0xFFFF && (revision) <= 0xFFFF, \
                "version parts are 16-bit");                                                         \
  extern "C" __attribute__((used, section(".orvan_version"), visibility("hidden")))                  \
  const unsigned char orvan_version_stamp[::platform::kVersionStampSize] = {                         \
      'O',                                                                                           \
      'R',                                                                                           \
      'V',                                                                                           \
      'F',                                                                                           \
      'V',                                                                                           \
      'E',                                                                                           \
      'R',                                                                                           \
      '1',                                                                                           \
      ORVAN_VERSION_STAMP_LE16(major),                                                               \
      ORVAN_VERSION_STAMP_LE16(minor),                                                               \
      ORVAN_VERSION_STAMP_LE16(build),                                                               \
      ORVAN_VERSION_STAMP_LE16(revision),                                                            \
      ORVAN_VERSION_STAMP_LE16(::platform::versionStampCheck(major, minor, build, revision))}
