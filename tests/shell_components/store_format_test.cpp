// The configuration store's file format, its secret sealing and the defaults text.
#include "DefaultsText.h"
#include "SecretCipher.h"
#include "StoreFormat.h"
#include "interfaces/RecordBytes.h"
#include "legacy_seal.h"

#include <gtest/gtest.h>
#include <sodium.h>

namespace {

using zircfg::Key;
using zircfg::Value;
using zircfg::Values;

// Holds one value of each kind the format carries, including a list with an empty middle element
// and a struct, so a round trip covers every encoding.
Values sample() {
  Values v;
  v[{1, 0x40004}] = Value::dword(1);
  v[{1, 0x48003}] = Value::ofText("proxy");
  v[{1, 0x4B001}] = Value::ofList({"a", "", "c"});
  v[{9, 9}] = Value::ofStruct(2, {1, 2, 3, 4});
  return v;
}

// Recomputes the CRC-32 over all bytes but the last four and stores it in those four. An edited
// file then fails for the damage under test and not for its checksum. For a 100-byte file, bytes 0
// to 95 are summed into bytes 96 to 99.
void fixCrc(std::vector<std::uint8_t>& bytes) {
  recordPutU32(bytes.data(), bytes.size() - 4, zircfg::crc32({bytes.data(), bytes.size() - 4}));
}

TEST(StoreFormatTest, RoundTripsEveryKind) {
  Values decoded;
  ASSERT_TRUE(zircfg::decode(zircfg::encode(sample()), decoded));
  EXPECT_EQ(decoded, sample());
}

TEST(StoreFormatTest, RefusesDamagedFiles) {
  const std::vector<std::uint8_t> good = zircfg::encode(sample());
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Case> cases;
  auto flipped = good;
  // No fixCrc follows, so only the checksum tells this file from the good one.
  flipped[20] ^= 1;
  cases.push_back({"checksum mismatch", flipped});
  // Dropping the last 9 bytes removes the checksum and part of the last entry.
  auto truncated = std::vector<std::uint8_t>(good.begin(), good.end() - 9);
  cases.push_back({"truncated", truncated});
  auto hugeCount = good;
  // The offsets used here and below imply a 12-byte header with the entry count at offset 8. Each
  // entry has its value number 4 bytes in and its kind 8 bytes in. A dword entry is 20 bytes long,
  // so the second entry starts at 12 + 20.
  recordPutU32(hugeCount.data(), 8, 0xFFFFFFFF);
  fixCrc(hugeCount);
  cases.push_back({"entry count beyond the data", hugeCount});
  auto badKind = good;
  badKind[12 + 8] = 9;  // first entry's kind
  fixCrc(badKind);
  cases.push_back({"unknown kind", badKind});
  auto trailing = good;
  // The two zero bytes land after the last entry and before the checksum.
  trailing.insert(trailing.end() - 4, {0, 0});
  fixCrc(trailing);
  cases.push_back({"trailing bytes", trailing});
  auto duplicate = zircfg::encode({{{1, 1}, Value::dword(1)}, {{1, 2}, Value::dword(2)}});
  recordPutU32(duplicate.data(), 12 + 20 + 4, 1);  // second entry's value number := 1
  fixCrc(duplicate);
  cases.push_back({"duplicate value", duplicate});
  cases.push_back({"empty", {}});

  for (const Case& c : cases) {
    // decode starts from sample(), so a refused file must leave the output map exactly as it was,
    // neither emptied nor half filled.
    Values out = sample();
    std::string why;
    EXPECT_FALSE(zircfg::decode(c.bytes, out, &why)) << c.what;
    EXPECT_EQ(out, sample()) << c.what << ": output untouched";
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

TEST(StoreFormatTest, SetsOutsideTheBoundsAreRefused) {
  // kMaxTextSize + 1 characters is one past the limit. A text with an embedded NUL is refused as
  // well.
  EXPECT_FALSE(zircfg::withinBounds(Value::ofText(std::string(zircfg::kMaxTextSize + 1, 'x'))));
  EXPECT_FALSE(zircfg::withinBounds(Value::ofText(std::string("a\0b", 3))));
  EXPECT_FALSE(zircfg::withinBounds(Value::ofStruct(3, {1, 2})));
  // The same first argument passes with an empty payload, while the two-byte payload above is
  // refused.
  EXPECT_TRUE(zircfg::withinBounds(Value::ofStruct(3, {})));
}

TEST(SecretCipherTest, TheLegacyStreamIsRfc8439ChaCha20) {
  // RFC 8439, section 2.4.2: what earlier versions computed by hand, now libsodium's.
  ASSERT_GE(sodium_init(), 0);
  zircfg::SecretKey key;
  // The key bytes run 0 to 31, the block counter of 1 goes in as the ic argument, and the XOR is
  // done in place over the text.
  for (int i = 0; i < 32; ++i) key[i] = static_cast<std::uint8_t>(i);
  const std::uint8_t nonce[12] = {0, 0, 0, 0, 0, 0, 0, 0x4a, 0, 0, 0, 0};
  std::string text =
      "Ladies and Gentlemen of the class of '99: If I could offer you only one tip for "
      "the future, sunscreen would be it.";
  std::vector<std::uint8_t> data(text.begin(), text.end());
  crypto_stream_chacha20_ietf_xor_ic(data.data(), data.data(), data.size(), nonce, 1, key.data());
  const std::uint8_t expectedStart[] = {0x6e, 0x2e, 0x35, 0x9a, 0x25, 0x68, 0xf9, 0x80,
                                        0x41, 0xba, 0x07, 0x28, 0xdd, 0x0d, 0x69, 0x81};
  EXPECT_TRUE(std::equal(std::begin(expectedStart), std::end(expectedStart), data.begin()));
  EXPECT_EQ(data.back(), 0x4d);
}

TEST(SecretCipherTest, SealedTextsOpenOnlyWithTheirKeyAndUnchanged) {
  zircfg::SecretKey key{}, other{};
  ASSERT_TRUE(zircfg::randomBytes(key));
  other = key;
  other[0] ^= 1;
  const auto sealed = zircfg::sealSecret(key, "password");
  // The final 8 matches the eight characters of "password", so the box grows by one byte per
  // character beyond its fixed parts.
  ASSERT_EQ(sealed.size(), 4u + 24u + 16u + 8u);
  EXPECT_TRUE(std::equal(sealed.begin(), sealed.begin() + 4, "ZSB1"));
  // The flag is false for a box sealed the current way and true for a legacy one, as the next test
  // shows.
  EXPECT_EQ(zircfg::openSecret(key, sealed), (zircfg::OpenedSecret{"password", false}));
  EXPECT_FALSE(zircfg::openSecret(other, sealed));
  EXPECT_NE(zircfg::sealSecret(key, "password"), sealed);  // a fresh nonce each time
  // Ten bytes are shorter than the fixed parts counted above, and opening refuses them.
  EXPECT_FALSE(zircfg::openSecret(key, std::vector<std::uint8_t>(10, 0)));
  // Any changed byte is noticed: the tag authenticates the whole box.
  for (std::size_t i = 4; i < sealed.size(); ++i) {
    auto changed = sealed;
    changed[i] ^= 0x01;
    EXPECT_FALSE(zircfg::openSecret(key, changed)) << i;
  }
}

TEST(SecretCipherTest, EntriesSealedTheOldWayStillOpenAndSayso) {
  zircfg::SecretKey key{};
  ASSERT_TRUE(zircfg::randomBytes(key));
  // A non-ASCII text checks that the legacy path returns multi-byte characters intact.
  const auto old = legacySeal(key, "proxy pässword");
  EXPECT_EQ(zircfg::openSecret(key, old), (zircfg::OpenedSecret{"proxy pässword", true}));
  zircfg::SecretKey other = key;
  other[5] ^= 0x80;
  EXPECT_FALSE(zircfg::openSecret(other, old));
}

TEST(DefaultsTextTest, ParsesTheThreeKinds) {
  Values out;
  std::string error;
  // Comment lines, blank lines, a comment after a value and escaped quotes inside a text are all
  // accepted.
  ASSERT_TRUE(
      zircfg::parseDefaultsText("# c\n1 0x40004 dword 1 # on\n\n1 0x48003 text \"a \\\"b\\\"\"\n"
                                "1 0x4B001 list \"x\" \"y\"\n1 0x48005 text \"\"\n",
                                out, error))
      << error;
  EXPECT_EQ(out.at({1, 0x40004}), Value::dword(1));
  EXPECT_EQ(out.at({1, 0x48003}), Value::ofText("a \"b\""));
  EXPECT_EQ(out.at({1, 0x4B001}), Value::ofList({"x", "y"}));
  // 1 0x48005 is parsed as a secret value. Its empty default comes out with Kind::Secret, and a
  // non-empty default is refused in the next test.
  EXPECT_EQ(out.at({1, 0x48005}).kind, zircfg::Kind::Secret);
}

TEST(DefaultsTextTest, ReportsTheLineOfAMistake) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"1 2 dword\n", "line 1: expected a 32-bit number"},
      {"\n1 2 dword 0x1FFFFFFFF\n", "line 2: expected a 32-bit number"},
      {"1 2 text \"open\n", "line 1: expected a quoted text"},
      {"1 2 float 1\n", "line 1: unknown kind (dword, text or list)"},
      {"1 2 dword 1\n1 2 dword 2\n", "line 2: value given twice"},
      {"1 0x48005 text \"clear\"\n", "line 1: a secret value may only default to an empty text"},
      {"1 2 dword 1 extra\n", "line 1: unexpected text after the value"},
  };
  for (const auto& c : cases) {
    Values out;
    std::string error;
    // out is fresh for each case, so a value given twice is caught within one text.
    EXPECT_FALSE(zircfg::parseDefaultsText(c.text, out, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
