/*
 * Checks how fileVersion finds a version stamp inside a file. Built libraries carry one, unstamped
 * or missing files have none, and a stamp counts anywhere within the scan limit as long as its
 * check word matches. parseFileVersion is checked on version texts as well. stampBytes builds
 * stamps by hand so tests can place good and bad ones at chosen offsets.
 */
#include "platform/error.h"
#include "platform/system.h"
#include "platform/versionstamp.h"
#include "temp_machine.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using namespace platform;

namespace {

const fs::path kTestDir = ORVAN_TEST_BINARY_DIR;

// A stamp is the 8-byte marker "ORVFVER1" followed by five 16-bit little-endian words: major,
// minor, build, revision and check. Values above 65535 lose their high bits.
std::string stampBytes(unsigned major, unsigned minor, unsigned build, unsigned revision, unsigned check) {
  std::string bytes = "ORVFVER";
  bytes += '1';
  for (unsigned v : {major, minor, build, revision, check}) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>(v >> 8);
  }
  return bytes;
}

std::string stamp(unsigned major, unsigned minor, unsigned build, unsigned revision) {
  // Uses the platform's own check word, so the stamp is one fileVersion must accept.
  return stampBytes(major, minor, build, revision, versionStampCheck(major, minor, build, revision));
}

TEST(FileVersion, ReadsTheStampOfABuiltLibrary) {
  std::optional<FileVersion> v = fileVersion((kTestDir / "OrvTestMod.so").string());
  ASSERT_TRUE(v);
  EXPECT_EQ(v->text(), "2.5.7.11");
  // By product name from the program's folder, without regard to case.
  v = fileVersion("orvtestmod.DLL");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->text(), "2.5.7.11");
}

TEST(FileVersion, ProductComponentsCarryTheProjectVersion) {
  std::optional<FileVersion> v = fileVersion((productDir() / "ResPack.dll").string());
  ASSERT_TRUE(v) << errorText(lastError());
  // ORVAN_PROJECT_VERSION has three parts; text() always shows four, so the last is .0.
  EXPECT_EQ(v->text(), std::string(ORVAN_PROJECT_VERSION) + ".0");
}

TEST(FileVersion, UnstampedFilesHaveNone) {
  // This program carries the scanner but no stamp of its own.
  EXPECT_FALSE(fileVersion((kTestDir / "platform_services_test").string()));
  EXPECT_FALSE(fileVersion((kTestDir / "record_args").string()));
  EXPECT_FALSE(fileVersion((kTestDir / "no such file.dll").string()));
  EXPECT_EQ(lastError(), kFileNotFound);
  EXPECT_FALSE(fileVersion(""));
  EXPECT_EQ(lastError(), kInvalidParameter);
}

TEST_F(TempMachineTest, StampsAreFoundAnywhereWithinTheScanLimit) {
  const fs::path file = machine.scratch() / "data.bin";
  // Truncates the file, then writes the block at offset; seeking past the end leaves a zero-filled
  // gap.
  auto writeWithStampAt = [&](std::size_t offset, const std::string& block) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.seekp(static_cast<std::streamoff>(offset));
    out << block;
  };
  // Across the boundary of the scanner's chunks.
  writeWithStampAt((1 << 20) - 7, stamp(4, 71, 0, 1));
  std::optional<FileVersion> v = fileVersion(file.string());
  ASSERT_TRUE(v);
  EXPECT_EQ(v->text(), "4.71.0.1");

  // A marker with a wrong check word is not a stamp; the next good one is.
  writeWithStampAt(100, stampBytes(1, 2, 3, 4, 0) + "xx" + stamp(65535, 0, 9, 65535));
  v = fileVersion(file.string());
  ASSERT_TRUE(v);
  EXPECT_EQ(v->text(), "65535.0.9.65535");

  writeWithStampAt(100, stampBytes(1, 2, 3, 4, 0));
  EXPECT_FALSE(fileVersion(file.string()));

  // Nothing past the limit is read.
  writeWithStampAt(kVersionStampScanLimit + 10, stamp(1, 2, 3, 4));
  EXPECT_FALSE(fileVersion(file.string()));

  // A stamp cut short at the end of the file.
  writeWithStampAt(10, stamp(1, 2, 3, 4).substr(0, kVersionStampSize - 1));
  EXPECT_FALSE(fileVersion(file.string()));
}

// Up to four dot-separated numbers from 0 to 65535, with missing parts as 0; an empty text, a
// trailing dot, non-digits, a fifth part, 65536, a sign or a leading space are refused.
TEST(FileVersion, ParsesVersionTexts) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"6.0.2900.2180", "6.0.2900.2180"},
      {"4.71", "4.71.0.0"},
      {"5", "5.0.0.0"},
      {"", nullptr},
      {"4.", nullptr},
      {"4.x", nullptr},
      {"1.2.3.4.5", nullptr},
      {"65536.0", nullptr},
      {"-1.0", nullptr},
      {" 4.71", nullptr},
  };
  for (const Case& c : cases) {
    std::optional<FileVersion> v = parseFileVersion(c.text);
    if (c.expected) {
      ASSERT_TRUE(v) << c.text;
      EXPECT_EQ(v->text(), c.expected);
    } else {
      EXPECT_FALSE(v) << c.text;
    }
  }
}

}  // namespace
