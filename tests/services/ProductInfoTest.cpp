/*
 * Tests the product-information reader (PiOpen, PiGetInt, PiGetString, PiGetDate, PiGetLastError,
 * PiClose) and the record and text helpers built on it, using files that writeProductInfo builds
 * from text descriptions. Each test writes an image into the temporary machine's scratch folder,
 * opens it, and checks both the values read and the error code left behind for PiGetLastError.
 * TearDown closes the image and consumes the error so that no open file or pending code carries
 * into the next test. The record tests register the scratch folder as the install folder in the
 * registry, so LoadProductInfo and GetProductText find the same file through it.
 */
#include "ServicesTestSupport.h"
#include "temp_machine.h"

#include "services/ProductEnvironment.h"
#include "services/ProductInfo.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using platform::RegRoot;

namespace {

// A description in the text format chp::buildImage accepts. An id given twice holds one text per
// language: index 0 reads the first line and index 1 the second, so PiGetString(1020, 1) gives the
// second 1020 line. The select lines are what PiGetInt(1) and PiGetInt(7) read back in the first
// test, as 1 and 0b110.
constexpr const char* kSample = R"(
select 0 0 "Español"
select 1 1 "English"
select 1 0 "Português"
int 0 4
int 47 1
int 56 1
string 1006 "help_sp.chm"
string 1006 "help_en.chm"
string 1011 "https://example.test/descargas"
string 1011 "https://example.test/downloads"
string 1016 "tag-es"
string 1016 "tag-en"
string 1020 "https://base.test/es"
string 1020 "https://base.test/en"
string 1001 "only one"
date 3 2006 3 15 10 20 30
blob 9 00ff10
)";

class ProductInfoTest : public TempMachineTest {
 protected:
  fs::path file() const { return machine.scratch() / "orvan.chp"; }
  void write(const std::string& description) { writeProductInfo(file(), description); }
  // Returns 0 on success and otherwise the code PiGetLastError reports, so the cases can compare
  // against error numbers directly; PiOpen itself only returns 1 on failure.
  int open(const std::string& description) {
    write(description);
    const int result = PiOpen(file().c_str());
    return result == 0 ? 0 : PiGetLastError();
  }
  // Closing and then reading the error leaves the next test with no open image and no pending
  // code.
  void TearDown() override {
    PiClose();
    PiGetLastError();
  }
};

TEST_F(ProductInfoTest, ReadsIntegersStringsAndDates) {
  ASSERT_EQ(open(kSample), 0);
  EXPECT_EQ(PiGetInt(1), 1u);
  EXPECT_EQ(PiGetInt(7), 0b110u);
  EXPECT_EQ(PiGetInt(0), 4u);
  EXPECT_EQ(PiGetInt(56), 1u);
  EXPECT_EQ(PiGetLastError(), 0);
  // An id that is not in the file reads as 1 and leaves error -1.
  EXPECT_EQ(PiGetInt(57), 1u);
  EXPECT_EQ(PiGetLastError(), -1);
  EXPECT_EQ(PiGetLastError(), 0);  // reading the error clears it

  char out[64];
  EXPECT_STREQ(PiGetString(1020, 1, out, sizeof out), "https://base.test/en");
  EXPECT_EQ(PiGetLastError(), 0);
  EXPECT_EQ(PiGetString(1999, 0, out, sizeof out), nullptr);
  EXPECT_EQ(PiGetLastError(), -1);
  char small[6];
  EXPECT_STREQ(PiGetString(1020, 0, small, sizeof small), "https");
  std::array<std::uint32_t, 6> date{};
  ASSERT_TRUE(PiGetDate(3, date));
  EXPECT_EQ(date, (std::array<std::uint32_t, 6>{2006, 3, 15, 10, 20, 30}));
}

TEST_F(ProductInfoTest, StringIndexBeyondItsEntriesFallsBackToTheFirst) {
  ASSERT_EQ(open(kSample), 0);
  char out[64];
  // Id 1006 has two entries, so index 5 falls back to the first entry and reports error 9. Id 1001
  // has a single entry, and index 0 reads it with no error.
  EXPECT_STREQ(PiGetString(1006, 5, out, sizeof out), "help_sp.chm");
  EXPECT_EQ(PiGetLastError(), 9);
  EXPECT_STREQ(PiGetString(1001, 0, out, sizeof out), "only one");
  EXPECT_EQ(PiGetLastError(), 0);
}

TEST_F(ProductInfoTest, NothingOpen) {
  char out[8];
  // With nothing open, strings read as null and integers as 1, and both leave error 6. A missing
  // file makes PiOpen return 1 with error 2.
  EXPECT_EQ(PiGetString(1006, 0, out, sizeof out), nullptr);
  EXPECT_EQ(PiGetLastError(), 6);
  EXPECT_EQ(PiGetInt(3), 1u);
  EXPECT_EQ(PiGetLastError(), 6);
  EXPECT_EQ(PiOpen((machine.scratch() / "absent.chp").c_str()), 1);
  EXPECT_EQ(PiGetLastError(), 2);
  // A folder gets the file name appended.
  write("int 3 9\n");
  // Opening the scratch folder itself finds the orvan.chp that write() put inside it.
  ASSERT_EQ(PiOpen(machine.scratch().c_str()), 0);
  EXPECT_EQ(PiGetInt(3), 9u);
}

TEST_F(ProductInfoTest, DamagedFilesFailWithTheirCode) {
  const std::string base = std::string(kSample);
  // Each case appends directives to kSample and gives the code open() should return. A changed
  // signature gives 4, and sizes or counts that do not fit the file give 5. The remaining cases
  // hold odd content but still open with 0.
  struct Case {
    const char* name;
    std::string description;
    int error;
  } cases[] = {
      {"signature", base + "signature 0x4C140001\n", 4},
      {"other version", base + "signature 0x4C13FFFF\n", 0},
      {"empty", "truncate 0\n", 5},
      {"truncated header", base + "truncate 6\n", 5},
      {"truncated payload", base + "truncate 300\n", 5},
      {"header count lies", base + "header-count 1 9\n", 5},
      {"directory count lies", base + "directory-count 2 2\n", 5},
      {"huge table count", base + "tables 4000000000\n", 5},
      {"extra tables", base + "tables 7\n", 0},
      {"huge directory", base + "header-count 2 100000000\ndirectory-count 2 100000000\n", 5},
      {"length past end", base + "length 2 0 100000\n", 5},
      // Readable files whose odd entries are passed over or read within their bounds.
      {"string without NUL", base + "raw 2 1007 12 414243\n", 0},
      {"integer too short", base + "raw 1 60 11 0102\n", 0},
      {"wrong kind", base + "raw 1 61 12 01020304\n", 0},
      {"short date", base + "raw 3 4 13 01\n", 0},
      {"selection without NUL", base + "raw 0 0 10 000000000000000041\n", 0},
      {"selection words above 1", base + "raw 0 0 10 0200000000000000410000\n", 0},
      {"duplicate integer", base + "int 56 0\n", 0},
      {"scattered string id", base + "string 1006 \"again\"\n", 0},
      {"trailing bytes", base + "append 00\n", 0},
  };
  // PiClose after each case means every open starts from nothing; open() has already consumed the
  // error.
  for (const Case& c : cases) {
    EXPECT_EQ(open(c.description), c.error) << c.name;
    PiClose();
  }
}

// What an odd entry reads as: the first of two integers with one id, a text without its NUL
// up to the payload's end, nothing from an entry too short for its table.
TEST_F(ProductInfoTest, OddEntriesReadWithinTheirBounds) {
  const std::string base = std::string(kSample);
  // Puts every odd entry into one file: a second int 56, a string without its NUL, a two-byte int
  // 60, int 61 stored in another kind's table, and trailing bytes.
  ASSERT_EQ(open(base + "int 56 0\nraw 2 1007 12 414243\nraw 1 60 11 0102\nraw 1 61 12 2a000000\nappend 0000\n"), 0);
  EXPECT_EQ(PiGetInt(56), 1u) << "the first entry of an id counts";
  char text[16];
  ASSERT_NE(PiGetString(1007, 0, text, sizeof text), nullptr);
  EXPECT_STREQ(text, "ABC");
  // Consumes whatever code the string read left, so the next check sees only the code from
  // PiGetInt(60).
  PiGetLastError();
  EXPECT_EQ(PiGetInt(60), 1u);
  EXPECT_EQ(PiGetLastError(), -1) << "an integer too short is not there";
  EXPECT_EQ(PiGetInt(61), 42u) << "an integer of another kind is read as an integer";
}

TEST_F(ProductInfoTest, RelativePathsMeanTheProgramsFolder) {
  write(kSample);
  // A bare name is looked up in the program's folder rather than the current one, so the scratch
  // file is not found and error 2 results.
  EXPECT_NE(PiOpen("orvan.chp"), 0) << "not the current folder's file";
  EXPECT_EQ(PiGetLastError(), 2);
  EXPECT_EQ(PiOpen(file().c_str()), 0);
  // A folder path ending in a slash also gets the file name appended.
  EXPECT_EQ(PiOpen((file().parent_path().string() + "/").c_str()), 0);
  EXPECT_TRUE(ProductInfoFileUsable(file().string()));
  // A wrong signature makes ProductInfoFileUsable report false, the same as a missing file.
  write(std::string(kSample) + "signature 1\n");
  EXPECT_FALSE(ProductInfoFileUsable(file().string())) << "an unreadable file counts as missing";
}

TEST_F(ProductInfoTest, OversizedFileIsRefused) {
  // Writes 2u << 20 bytes, which is 2 MiB of filler. PiOpen refuses this with error 3 rather than
  // the damaged-file code 5.
  std::ofstream(file(), std::ios::binary) << std::string(2u << 20, '\x13');
  EXPECT_EQ(PiOpen(file().c_str()), 1);
  EXPECT_EQ(PiGetLastError(), 3);
}

TEST_F(ProductInfoTest, FailedOpenDropsThePreviousImage) {
  ASSERT_EQ(open(kSample), 0);
  EXPECT_NE(open(std::string(kSample) + "signature 1\n"), 0);
  // The failed open leaves nothing open: id 0 reads as the fallback 1 with error 6, not as the
  // earlier file's 4.
  EXPECT_EQ(PiGetInt(0), 1u);
  EXPECT_EQ(PiGetLastError(), 6);
}

// Each record test starts with kSample in a scratch folder that the registry names as the install
// folder.
class ProductRecordTest : public ProductInfoTest {
 protected:
  void SetUp() override {
    setInstallFolder(machine.scratch());
    write(kSample);
  }
};

TEST_F(ProductRecordTest, LoadFillsTheRecord) {
  ProductInfoRecord record;
  ASSERT_TRUE(LoadProductInfo(record));
  // A fresh record carries the size word 45045. LoadProductInfo refuses a record set to 45044, as
  // the next test shows.
  EXPECT_EQ(record.sizeWord(), 45045u);
  EXPECT_EQ(record.selectionIndex(), 1u);
  EXPECT_EQ(record.item(0), 4u);
  EXPECT_EQ(record.item(7), 0b110u);
  EXPECT_EQ(record.item(56), 1u);
  EXPECT_EQ(record.item(57), 0u);
  EXPECT_TRUE(record.customTagFlag());
  EXPECT_EQ(record.customTag(), "tag-en");
  EXPECT_EQ(record.helpFileName(), "help_en.chm");
  EXPECT_EQ(record.downloadAddress(), "https://example.test/downloads");
  EXPECT_EQ(record.text(1001), "only one");
  // The base address is read at the index the record held before loading.
  EXPECT_EQ(record.webServiceBase(), "https://base.test/es");
  // The second load reads at index 1, which the first load stored, so it gets the English base
  // address.
  ASSERT_TRUE(LoadProductInfo(record));
  EXPECT_EQ(record.webServiceBase(), "https://base.test/en");
  EXPECT_EQ(record.date(3)[0], 2006u);
}

TEST_F(ProductRecordTest, WrongSizeWordOrMissingFileFails) {
  ProductInfoRecord record;
  record.setSizeWord(45044);
  EXPECT_FALSE(LoadProductInfo(record));
  // A refused load leaves selectionIndex at 0.
  EXPECT_EQ(record.selectionIndex(), 0u);
  fs::remove(file());
  ProductInfoRecord fresh;
  EXPECT_FALSE(LoadProductInfo(fresh));
  EXPECT_EQ(fresh.webServiceBase(), "");
}

TEST_F(ProductRecordTest, ProductTextFollowsTheLanguage) {
  // With no Language value set, texts come from index 1. Writing Language 0 switches to the first
  // entry. An unknown id and a missing file both give empty text.
  EXPECT_EQ(GetProductText(1011), "https://example.test/downloads");
  setDword(RegRoot::LocalMachine, kProductRegKey, "Language", 0);
  EXPECT_EQ(GetProductText(1011), "https://example.test/descargas");
  EXPECT_EQ(GetProductText(4242), "");
  fs::remove(file());
  EXPECT_EQ(GetProductText(1011), "");
}

TEST_F(ProductRecordTest, InstalledDefaultFileHasEveryProtection) {
  // Uses the build's own product folder, whose shipped file sets ids 53 to 71 to 1 and leaves the
  // custom tag flag off.
  setInstallFolder(productFolder());
  ProductInfoRecord record;
  ASSERT_TRUE(LoadProductInfo(record));
  for (std::uint32_t id = 53; id <= 71; ++id) EXPECT_EQ(record.item(id), 1u) << id;
  EXPECT_FALSE(record.customTagFlag());
  EXPECT_FALSE(record.webServiceBase().empty());
  EXPECT_FALSE(record.helpFileName().empty());
  EXPECT_FALSE(GetProductText(1011).empty());
}

TEST(ProductDisplayNameTest, ByProductAndLanguage) {
  TempMachine machine;
  char out[64];
  ASSERT_TRUE(GetProductDisplayName(1, 0, out, sizeof out));
  EXPECT_STREQ(out, "Orvan Antivirus Base");
  GetProductDisplayName(0, 9, out, sizeof out);
  EXPECT_STREQ(out, "Orvan Antivirus Base");
  GetProductDisplayName(1, 5, out, sizeof out);
  EXPECT_STREQ(out, "Orvan Vigilor");
  setDword(RegRoot::LocalMachine, kProductRegKey, "PRODUCT_ID", 5);
  GetProductDisplayName(1, 7, out, sizeof out);
  EXPECT_STREQ(out, "Orvan Vigilor");
  // The name is cut to fit the buffer, as with PiGetString: six bytes keep the first five
  // characters.
  char small[6];
  GetProductDisplayName(1, 0, small, sizeof small);
  EXPECT_STREQ(small, "Orvan");
}

}  // namespace
