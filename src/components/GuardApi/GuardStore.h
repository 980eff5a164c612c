// The resident protection's data file "GuardApi.dat": its three lists.
//
//   0  "GAPI"   4  u32 version (1)   8  u32 next identifier serial
//   12 u32 n, then n suspicious programs: 16-byte identifier, 616-byte record
//      u32 n, then n attacks: 16-byte identifier, 796-byte record
//      u32 n, then n excluded programs: u32 flag, u32 length, path bytes (no NUL)
//   end u32 CRC-32 of every byte before it
// Little-endian throughout. The reader is bounded and refuses anything else.
#pragma once

#include "interfaces/GuardApi.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace guardstore {

inline constexpr std::size_t kMaxEntries = 10000;  // per list
inline constexpr std::size_t kMaxPathBytes = 1024;
inline constexpr std::size_t kMaxFileSize = 32u << 20;

using Id = std::array<std::uint8_t, 16>;

struct Suspicious {
  Id id{};
  std::vector<std::uint8_t> record;  // ORVRES_SP_SIZE bytes
  bool operator==(const Suspicious&) const = default;
};

struct Attack {
  Id id{};
  std::vector<std::uint8_t> record;  // ORVRES_BO_SIZE bytes
  bool operator==(const Attack&) const = default;
};

struct Excluded {
  std::uint32_t flag = 0;  // 0 a user's exclusion, 1 the product's own
  std::string path;
  bool operator==(const Excluded&) const = default;
};

struct Lists {
  std::uint32_t nextSerial = 1;
  std::vector<Suspicious> suspicious;
  std::vector<Attack> attacks;
  std::vector<Excluded> excluded;
  bool operator==(const Lists&) const = default;
};

bool decode(std::span<const std::uint8_t> data, Lists& out);
std::vector<std::uint8_t> encode(const Lists& lists);

Id toId(const ORVRES_ID& id);
ORVRES_ID fromId(const Id& id);

}  // namespace guardstore
