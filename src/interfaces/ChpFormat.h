// Layout constants of the product information file "orvan.chp", shared by its reader and by
// the writer tool. All integers are 32-bit little-endian:
//   signature (high 16 bits kSignatureHigh, low 16 bits a format version), table count T,
//   T entry counts; then per table: tag, entry count, and per entry (id, length, kind);
//   then every payload in directory order, each byte XOR-ed with kPayloadXor.
#pragma once

#include <cstddef>
#include <cstdint>

namespace chp {

inline constexpr std::uint32_t kSignatureHigh = 0x4C13;
inline constexpr std::uint32_t kSignature = 0x4C130001;
inline constexpr std::uint8_t kPayloadXor = 0x5A;
inline constexpr std::uint32_t kStandardTableCount = 5;

enum Table : std::uint32_t { kSelections = 0, kIntegers = 1, kStrings = 2, kDates = 3, kBlobs = 4 };
enum Kind : std::uint32_t { kKindSelection = 10, kKindInteger = 11, kKindString = 12, kKindDate = 13, kKindBlob = 14 };

inline constexpr std::uint32_t kindOfTable(std::uint32_t table) { return 10 + table; }

// Bounds of what the reader accepts.
inline constexpr std::size_t kMaxFileSize = 1u << 20;
inline constexpr std::uint32_t kMaxTables = 16;
inline constexpr std::size_t kDatePayloadSize = 16;

}  // namespace chp
