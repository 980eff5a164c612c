// The known-threat search over a loaded list, and the picker's distinct names.
#include "tools/KnownThreatList.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Row {
  const char* name;
  const char* text;
};

KnownThreatList listOf(std::initializer_list<Row> rows) {
  KnownThreatList list;
  int entry = 0;
  for (const Row& row : rows) {
    list.Append(entry, 1000 + entry, 4, row.name, row.text);
    ++entry;
  }
  return list;
}

std::vector<std::string> names(const KnownThreatList& list, const std::vector<std::uint32_t>& positions) {
  std::vector<std::string> out;
  for (std::uint32_t p : positions) out.emplace_back(list.Name(p));
  return out;
}

TEST(KnownThreatSearchTest, NameOrSecondTextUpperCasedOnePerNameInNameOrder) {
  const KnownThreatList list = listOf({
      {"W32/Sarvex.D", "Infecta ejecutables"},
      {"Trj/Kazimir.E", "Abre una puerta trasera"},
      {"trj/kazimir.e", "otra detección"},
      {"Dialer/Ondrak.F", "Marca números"},
      {"Joke/Pelvoro.A", "Broma que simula daños"},
      {"Spyware/Ñandú.B", "Recoge datos"},
  });
  struct Case {
    const char* search;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"kazimir", {"Trj/Kazimir.E"}},    // first of two names that differ in case
      {"PUERTA", {"Trj/Kazimir.E"}},     // second text only, listed under its name
      {"DETECCIÓN", {"trj/kazimir.e"}},  // the first that passes the search wins
      {"ñandú", {"Spyware/Ñandú.B"}},    // letters beyond ASCII
      {"A", {"Dialer/Ondrak.F", "Joke/Pelvoro.A", "Spyware/Ñandú.B", "Trj/Kazimir.E", "W32/Sarvex.D"}},
      {"nothing like it", {}},
      {"", {"Dialer/Ondrak.F", "Joke/Pelvoro.A", "Spyware/Ñandú.B", "Trj/Kazimir.E", "W32/Sarvex.D"}},
  };
  for (const Case& c : cases) EXPECT_EQ(names(list, list.Find(QString::fromUtf8(c.search))), c.expected) << c.search;
}

TEST(KnownThreatSearchTest, AHitInTheLastEntryAndEntriesKeepTheirData) {
  const KnownThreatList list = listOf({{"Joke/A", "x"}, {"Joke/B", "y"}, {"Joke/C", "zzz"}});
  const auto found = list.Find(QStringLiteral("zz"));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(list.Entry(found[0]), 2);
  EXPECT_EQ(list.DetectionId(found[0]), 1002);
  EXPECT_EQ(list.Type(found[0]), 4);
}

TEST(KnownThreatSearchTest, PickerNamesAreDistinctWithoutExcludedInByteOrder) {
  const KnownThreatList list =
      listOf({{"joke/zeta", ""}, {"Joke/Beta", ""}, {"JOKE/BETA", ""}, {"Joke/alfa", ""}, {"Joke/Gamma", ""}});
  EXPECT_EQ(names(list, list.Distinct({QStringLiteral("joke/GAMMA")})),
            (std::vector<std::string>{"Joke/Beta", "Joke/alfa", "joke/zeta"}));
}

TEST(KnownThreatSearchTest, LargeListsAreOrderedInPartsLikeAPlainSort) {
  // Enough names for the byte-by-byte sort, sharing prefixes shorter and longer than its key,
  // with letter-case twins and names that are prefixes of others.
  const std::string prefixes[] = {"Spyware/", "SPYWARE/Longfamilyname-with-more-than-24/", "W32/", "w32/a", "Trj/ñ"};
  KnownThreatList list;
  std::uint32_t seed = 7;
  for (int i = 0; i < 6000; ++i) {
    seed = seed * 1103515245u + 12345u;
    std::string name = prefixes[(seed >> 8) % 5] + std::to_string((seed >> 12) % 900);
    if ((seed >> 20) % 3 == 0) name = UpperCaseUtf8(name);
    if ((seed >> 22) % 5 == 0) name += ".x";
    list.Append(i, i, 4, name, "");
  }
  // The reference: upper-cased names in byte order, the first in file order of equal ones.
  std::vector<std::uint32_t> expected(list.Size());
  for (std::uint32_t i = 0; i < expected.size(); ++i) expected[i] = i;
  auto upper = [&](std::uint32_t p) { return UpperCaseUtf8(list.Name(p)); };
  std::stable_sort(expected.begin(), expected.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return upper(a) < upper(b); });
  expected.erase(std::unique(expected.begin(), expected.end(),
                             [&](std::uint32_t a, std::uint32_t b) { return upper(a) == upper(b); }),
                 expected.end());

  std::vector<std::uint32_t> parts;
  int calls = 0;
  EXPECT_TRUE(list.Find(QString(), [&](const std::uint32_t* positions, std::size_t count) {
    parts.insert(parts.end(), positions, positions + count);
    ++calls;
    return true;
  }));
  EXPECT_EQ(parts, expected);
  EXPECT_GT(calls, 1);
  EXPECT_EQ(list.Find(QString()), expected);
  // A part refused ends the search.
  int refused = 0;
  EXPECT_FALSE(list.Find(QString(), [&](const std::uint32_t*, std::size_t) { return ++refused > 1 ? false : true; }));
  EXPECT_EQ(refused, 2);
}

TEST(KnownThreatSearchTest, UpperCaseIsQtsFullCaseMapping) {
  // The quick path for ASCII and Latin-1 letters must agree with the full mapping everywhere.
  const char* texts[] = {"plain ascii 1", "trj/ábc-ñ", "àéîõü÷þ",       "straße", "ÿes",
                         "µ-ºª",          "αβγ/Дом",   "mixed ñ and ω", "ÀÉÎ",    ""};
  for (const char* text : texts)
    EXPECT_EQ(UpperCaseUtf8(text), QString::fromUtf8(text).toUpper().toStdString()) << text;
}

}  // namespace
