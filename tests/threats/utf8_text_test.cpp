// Cutting UTF-8 texts to a byte budget never splits a character; the check of well-formed
// UTF-8 refuses what a reader must not pass on.
#include "interfaces/Utf8Text.h"
#include "services/BufferText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8TextTest, CutsOnACharacterBoundary) {
  struct Case {
    std::string text;
    std::size_t budget;
    std::size_t expected;
  };
  const std::string path260 = "/" + std::string(258, 'p') + "\xC3\xB1";  // 261 bytes, ñ at 259-260
  const Case cases[] = {
      {"abc", 5, 3},
      {"abc", 2, 2},
      {"a\xC3\xB1", 2, 1},          // ñ would be split
      {"a\xE2\x82\xAC", 3, 1},      // € would be split
      {"a\xF0\x9F\x98\x80", 4, 1},  // a 4-byte character
      {"a\xF0\x9F\x98\x80", 5, 5},
      {path260, 260, 259},
      {"", 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(utf8CutLength(c.text, c.budget), c.expected) << c.text.size() << " " << c.budget;
  char buffer[261];
  ASSERT_TRUE(CutUtf8TextToBuffer(buffer, sizeof buffer, path260));
  EXPECT_EQ(std::string(buffer), path260.substr(0, 259));
  EXPECT_FALSE(CutUtf8TextToBuffer(buffer, 0, "x"));
}

TEST(Utf8TextTest, TellsWellFormedText) {
  const std::pair<std::string, bool> cases[] = {
      {"plain", true},
      {"Ñandú €", true},
      {"\xF0\x9F\x98\x80 and more ascii text", true},
      {"\xC3", false},              // cut short
      {"\xC0\xAF", false},          // overlong
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
      {"abcdefgh\xE9xyz", false},   // Latin-1 after an ASCII run
      {"\x80", false},
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(utf8Valid(text), valid) << text;
}

}  // namespace
