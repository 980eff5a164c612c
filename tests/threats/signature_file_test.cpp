// The core library's signature-file reader: the checks a file must pass, and the entries as
// the console reads them through the library binding.
#include "SignatureFile.h"
#include "interfaces/qskas.h"
#include "services/NucleoBindings.h"
#include "threats_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>

namespace {

std::vector<std::uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

struct DamagedCase {
  const char* what;
  std::string text;
  int status;
  int line;
};

TEST(SignatureIndexTest, DamagedFilesAreRefusedWithTheirReasonAndLine) {
  const std::string header = "; comment\nORVSIG\t1\n";
  // 2147483648 is one past the largest 32-bit signed value; 2147483647 is accepted in the next
  // test. The NUL case passes its length, 12, so the string keeps the NUL and the five bytes after
  // it instead of stopping at the NUL.
  const DamagedCase cases[] = {
      {"empty file", "", QSKAS_SIG_NO_HEADER, 0},
      {"only comments", "; a\n; b\n", QSKAS_SIG_NO_HEADER, 2},
      {"entry before the header", "12\t4\tJoke/A\tx\nORVSIG\t1\n", QSKAS_SIG_NO_HEADER, 1},
      {"other version", "ORVSIG\t2\n1\t4\tJoke/A\tx\n", QSKAS_SIG_VERSION, 1},
      {"cut in the middle of a line", header + "1\t4\tJoke/A\tx\n2\t5\tDia", QSKAS_SIG_TRUNCATED, 4},
      {"last line without its end", header + "1\t4\tJoke/A\tx", QSKAS_SIG_TRUNCATED, 3},
      {"overlong line", header + "1\t4\t" + std::string(3000, 'n') + "\tx\n", QSKAS_SIG_LINE_TOO_LONG, 3},
      {"three fields", header + "1\t4\tJoke/A\n", QSKAS_SIG_BAD_LINE, 3},
      {"five fields", header + "1\t4\tJoke/A\tx\ty\n", QSKAS_SIG_BAD_LINE, 3},
      {"id not a number", header + "1x\t4\tJoke/A\tx\n", QSKAS_SIG_BAD_NUMBER, 3},
      {"negative type", header + "1\t-4\tJoke/A\tx\n", QSKAS_SIG_BAD_NUMBER, 3},
      {"id beyond 32 bits", header + "2147483648\t4\tJoke/A\tx\n", QSKAS_SIG_BAD_NUMBER, 3},
      {"empty id", header + "\t4\tJoke/A\tx\n", QSKAS_SIG_BAD_NUMBER, 3},
      {"NUL in a name", header + std::string("1\t4\tJo\0ke\tx\n", 12), QSKAS_SIG_BAD_TEXT, 3},
      {"not UTF-8", header + "1\t4\tJoke/\xE9t\xE9\tx\n", QSKAS_SIG_BAD_TEXT, 3},
  };
  for (const DamagedCase& c : cases) {
    qskas::SignatureIndex index;
    // Parse takes bytes, so the NUL and the lone 0xE9 bytes reach it unchanged through bytes().
    EXPECT_EQ(index.Parse(bytes(c.text)), c.status) << c.what;
    EXPECT_EQ(index.ErrorLine(), c.line) << c.what;
    // A refused file keeps no entries, even when its earlier lines were good, as in both truncated
    // cases where the first entry is complete.
    EXPECT_EQ(index.Count(), 0u) << c.what;
  }
}

// Accepted oddities: CRLF line ends, a blank line, a comment after the header, and an entry with
// four fields whose name and text are empty.
TEST(SignatureIndexTest, EntriesAreSplitOnDemandAndOddLinesAccepted) {
  qskas::SignatureIndex index;
  const std::string text =
      "ORVSIG\t1\r\n"
      "\n"
      "2147483647\t7\tSpyware/Ñandú.A\tRecoge datos\r\n"
      "; between\n"
      "5\t0\t\t\n";
  ASSERT_EQ(index.Parse(bytes(text)), QSKAS_OK);
  // The blank line and the comment line add no entry, so only two of the five lines count.
  ASSERT_EQ(index.Count(), 2u);
  const qskas::SignatureEntry first = index.At(0);
  // The largest 32-bit signed id comes through whole.
  EXPECT_EQ(first.detectionId, 2147483647);
  EXPECT_EQ(first.type, 7);
  EXPECT_EQ(first.name, "Spyware/Ñandú.A");
  // The CR before the line end is not kept in the last field.
  EXPECT_EQ(first.text, "Recoge datos");
  EXPECT_EQ(index.At(1).name, "");
  EXPECT_EQ(index.At(1).text, "");
}

// A header alone is a valid file with no entries, unlike the empty file above, which fails with
// QSKAS_SIG_NO_HEADER.
TEST(SignatureIndexTest, AHeaderWithoutEntriesIsAnEmptyFile) {
  qskas::SignatureIndex index;
  EXPECT_EQ(index.Parse(bytes("ORVSIG\t1\n")), QSKAS_OK);
  EXPECT_EQ(index.Count(), 0u);
}

class SignatureLibraryTest : public ThreatsTest {
 protected:
  void SetUp() override {
    ThreatsTest::SetUp();
    core = std::make_unique<NucleoMainDll>(folder().c_str());
    // Every MDFS call below takes this handle, so a null handle stops the test before anything
    // else runs.
    handle = core->AS_InitializeAnalysisSystem(0, nullptr, 0);
    ASSERT_NE(handle, nullptr);
    mdfs = std::make_unique<NucleoMalwareDefinitionFileDll>(folder().c_str());
  }
  // The subsystem is freed before the analysis system whose handle it was opened with.
  void TearDown() override {
    mdfs->MDFS_FreeMalwareDefinitionFileSubsystem(handle);
    core->AS_FreeAnalysisSystem(handle);
  }
  int open() { return mdfs->MDFS_InitializeMalwareDefinitionFileSubsystem(handle, signatureFile().c_str(), 1); }
  // -12345 is left in place when the call writes nothing, so a failed read shows up as that value
  // as well as through the status.
  int getInt(int id) {
    int value = -12345;
    EXPECT_EQ(mdfs->MDFS_GetInfoInt(handle, id, &value), QSKAS_OK) << "id " << id;
    return value;
  }
  std::string getString(int id, int size) {
    // The buffer is size plus 8 bytes, all 'X'. Checking that the byte at index size is still 'X'
    // proves the call wrote at most size bytes, terminator included.
    std::vector<char> buffer(std::size_t(size) + 8, 'X');
    EXPECT_EQ(mdfs->MDFS_GetInfoString(handle, id, buffer.data(), size), QSKAS_OK);
    EXPECT_EQ(buffer[std::size_t(size)], 'X') << "wrote past the buffer";
    return buffer.data();
  }

  std::unique_ptr<NucleoMainDll> core;
  AS_HANDLE handle = nullptr;
  std::unique_ptr<NucleoMalwareDefinitionFileDll> mdfs;
};

TEST_F(SignatureLibraryTest, EntriesByPositionWithTheirFields) {
  writeEntries("1005\t3\tTrj/Kazimir.E\tAbre una puerta trasera\n1113\t7\tSpyware/Bredolan.E\tRecoge datos\n");
  const auto written = std::chrono::system_clock::now();
  ASSERT_EQ(open(), QSKAS_OK);
  // PRESENT reads 1 once a file is open.
  EXPECT_EQ(getInt(QSKAS_MDFS_COUNT), 2);
  EXPECT_EQ(getInt(QSKAS_MDFS_PRESENT), 1);
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(written.time_since_epoch()).count();
  // FILE_TIME is in seconds since the epoch and must be within 5 of the moment the file was
  // written.
  EXPECT_NEAR(getInt(QSKAS_MDFS_FILE_TIME), seconds, 5);
  // CURRENT picks an entry by zero-based position. The reads below all report position 1, the
  // second entry (id 1113), until position 0 is chosen again.
  ASSERT_EQ(mdfs->MDFS_SetInfoInt(handle, QSKAS_MDFS_CURRENT, 1), QSKAS_OK);
  EXPECT_EQ(getInt(QSKAS_MDFS_CURRENT), 1);
  // 129 and 259 are buffer sizes that include the terminator, so they hold names of up to 128
  // bytes and texts of up to 258.
  EXPECT_EQ(getString(QSKAS_MDFS_NAME, 129), "Spyware/Bredolan.E");
  EXPECT_EQ(getString(QSKAS_MDFS_SECOND_TEXT, 259), "Recoge datos");
  EXPECT_EQ(getInt(QSKAS_MDFS_DETECTION_ID), 1113);
  EXPECT_EQ(getInt(QSKAS_MDFS_TYPE), 7);
  ASSERT_EQ(mdfs->MDFS_SetInfoInt(handle, QSKAS_MDFS_CURRENT, 0), QSKAS_OK);
  EXPECT_EQ(getInt(QSKAS_MDFS_DETECTION_ID), 1005);
}

TEST_F(SignatureLibraryTest, LongNamesAreCutOnACharacterBoundary) {
  // 127 ASCII bytes then "é" (2 bytes): a 129-byte buffer holds 128 bytes, which would split it.
  const std::string name = std::string(127, 'a') + "\xC3\xA9" + "b";
  // The text is 257 'x' followed by one three-byte character, 260 bytes. A 259-byte buffer holds
  // 258, so the character would straddle the end and only the 257 'x' come back.
  writeEntries("1\t4\t" + name + "\t" + std::string(257, 'x') + "\xE2\x82\xAC" + "\n");
  ASSERT_EQ(open(), QSKAS_OK);
  ASSERT_EQ(mdfs->MDFS_SetInfoInt(handle, QSKAS_MDFS_CURRENT, 0), QSKAS_OK);
  EXPECT_EQ(getString(QSKAS_MDFS_NAME, 129), std::string(127, 'a'));
  // A 130-byte buffer holds 129 bytes: the 127 'a' plus both bytes of "é". The final "b" is cut.
  EXPECT_EQ(getString(QSKAS_MDFS_NAME, 130), std::string(127, 'a') + "\xC3\xA9");
  EXPECT_EQ(getString(QSKAS_MDFS_SECOND_TEXT, 259), std::string(257, 'x'));
  // A 1-byte buffer has room only for the terminator.
  EXPECT_EQ(getString(QSKAS_MDFS_NAME, 1), "");
}

TEST_F(SignatureLibraryTest, WrongCallsFailWithAReason) {
  int value = 0;
  char buffer[16];
  // Before any open, reads return QSKAS_ERROR, and the reason is read separately through
  // GetLastError.
  EXPECT_EQ(mdfs->MDFS_GetInfoInt(handle, QSKAS_MDFS_COUNT, &value), QSKAS_ERROR);
  EXPECT_EQ(mdfs->MDFS_GetLastError(handle), QSKAS_SIG_NOT_OPEN);
  writeEntries("1\t4\tJoke/A\tx\n");
  ASSERT_EQ(open(), QSKAS_OK);
  // The file is open, but no entry has been chosen with CURRENT yet.
  EXPECT_EQ(mdfs->MDFS_GetInfoString(handle, QSKAS_MDFS_NAME, buffer, sizeof buffer), QSKAS_ERROR);
  EXPECT_EQ(mdfs->MDFS_GetLastError(handle), QSKAS_SIG_NO_CURRENT_ENTRY);
  // The file has one entry, so position 1 is out of range.
  EXPECT_EQ(mdfs->MDFS_SetInfoInt(handle, QSKAS_MDFS_CURRENT, 1), QSKAS_ERROR);
  EXPECT_EQ(mdfs->MDFS_GetLastError(handle), QSKAS_ERR_INVALID_PARAMETER);
  EXPECT_EQ(mdfs->MDFS_SetInfoInt(handle, QSKAS_MDFS_CURRENT, -1), QSKAS_ERROR);
  EXPECT_EQ(mdfs->MDFS_GetInfoString(handle, QSKAS_MDFS_NAME, nullptr, 16), QSKAS_ERROR);
  EXPECT_EQ(mdfs->MDFS_GetInfoString(handle, QSKAS_MDFS_NAME, buffer, 0), QSKAS_ERROR);
  EXPECT_EQ(mdfs->MDFS_GetInfoInt(handle, QSKAS_MDFS_COUNT, nullptr), QSKAS_ERROR);
  EXPECT_EQ(mdfs->MDFS_GetInfoInt(handle, 77, &value), QSKAS_ERROR);
  EXPECT_EQ(mdfs->MDFS_GetInfoInt(nullptr, QSKAS_MDFS_COUNT, &value), QSKAS_ERROR);
  // The open call returns its reason directly rather than QSKAS_ERROR.
  EXPECT_EQ(mdfs->MDFS_InitializeMalwareDefinitionFileSubsystem(handle, "", 1), QSKAS_ERR_INVALID_PARAMETER);
}

TEST_F(SignatureLibraryTest, ADamagedOrMissingFileClosesTheSubsystemAndSaysWhy) {
  writeEntries("1\t4\tJoke/A\tx\n2\t5\tDialer/B\n");
  EXPECT_EQ(open(), QSKAS_SIG_BAD_LINE);
  EXPECT_EQ(mdfs->MDFS_GetLastError(handle), QSKAS_SIG_BAD_LINE);
  EXPECT_EQ(getInt(QSKAS_MDFS_ERROR_LINE), 4);
  int count = 0;
  // A refused file leaves nothing open, so even the count cannot be read.
  EXPECT_EQ(mdfs->MDFS_GetInfoInt(handle, QSKAS_MDFS_COUNT, &count), QSKAS_ERROR);
  std::filesystem::remove(signatureFile());
  // A missing file has its own status, distinct from the parse errors.
  EXPECT_EQ(open(), QSKAS_ERR_FILE_NOT_FOUND);
  // A good file opened afterwards works, and a replaced file is read again by a new open.
  writeEntries("1\t4\tJoke/A\tx\n");
  ASSERT_EQ(open(), QSKAS_OK);
  EXPECT_EQ(getInt(QSKAS_MDFS_COUNT), 1);
  writeEntries("1\t4\tJoke/A\tx\n2\t4\tJoke/B\tx\n");
  EXPECT_EQ(getInt(QSKAS_MDFS_COUNT), 1);  // read once: the open file keeps its entries
  ASSERT_EQ(open(), QSKAS_OK);
  EXPECT_EQ(getInt(QSKAS_MDFS_COUNT), 2);
}

TEST_F(SignatureLibraryTest, AnEmptyFileKeepsWorking) {
  // writeEntries("") still yields a file that opens, unlike the bare empty file Parse refuses with
  // QSKAS_SIG_NO_HEADER.
  writeEntries("");
  ASSERT_EQ(open(), QSKAS_OK);
  EXPECT_EQ(getInt(QSKAS_MDFS_COUNT), 0);
  // With no entries, position 0 does not exist.
  EXPECT_EQ(mdfs->MDFS_SetInfoInt(handle, QSKAS_MDFS_CURRENT, 0), QSKAS_ERROR);
}

TEST_F(SignatureLibraryTest, TheShippedSampleIsAWholeFile) {
  // ORVAN_SOURCE_DATA gives the source data folder; the shipped file replaces the fixture's
  // signature file.
  std::filesystem::copy_file(std::filesystem::path(ORVAN_SOURCE_DATA) / "product" / "Orv.sig", signatureFile());
  ASSERT_EQ(open(), QSKAS_OK);
  EXPECT_GE(getInt(QSKAS_MDFS_COUNT), 2000);
}

}  // namespace
