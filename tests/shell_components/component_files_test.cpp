// The CRC-32 the data files store: the standard check values, and zlib's result on a long
// run of bytes (files written before the fast CRC must still verify).
#include "ComponentFiles.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

namespace {

std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(ComponentFilesCrc, StandardCheckValues) {
  const struct {
    std::string_view text;
    std::uint32_t crc;
  } cases[] = {{"", 0x00000000u},
               {"a", 0xE8B7BE43u},
               {"123456789", 0xCBF43926u},
               {"The quick brown fox jumps over the lazy dog", 0x414FA339u}};
  for (const auto& c : cases) EXPECT_EQ(componentfiles::crc32(bytesOf(c.text)), c.crc) << c.text;
}

TEST(ComponentFilesCrc, MatchesZlibOnEveryLengthAndOffset) {
  std::vector<std::uint8_t> data(1 << 20);
  std::mt19937 random(7);
  for (auto& byte : data) byte = static_cast<std::uint8_t>(random());
  for (std::size_t offset : {0u, 1u, 3u, 17u})
    for (std::size_t length : {1u, 15u, 16u, 63u, 64u, 1628u, 4096u, 1000003u}) {
      const std::uint8_t* start = data.data() + offset;
      const auto expected = static_cast<std::uint32_t>(::crc32(0L, start, static_cast<uInt>(length)));
      EXPECT_EQ(componentfiles::crc32({start, length}), expected) << offset << "+" << length;
    }
}

}  // namespace
