/*
 * Tests the INI layer at two levels. The pure ini_text functions read, list and rewrite text held
 * in memory. The file functions wrap them with defaults, validation, error codes, size limits and
 * atomic replacement. Read and write cases are tables of structs run in a loop, with each failure
 * labelled by its description. File tests work in the scratch folder of TempMachineTest, write raw
 * bytes with writeAll and compare exact bytes with readAll, so any byte changed outside the edited
 * line shows up.
 */
#include "platform/ini.h"
#include "platform/error.h"
#include "temp_machine.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <random>

namespace fs = std::filesystem;
using namespace platform;
using namespace std::string_literals;

namespace {

// Reads the whole file as bytes with no newline translation; a missing file gives an empty string
// because the failed stream yields nothing.
std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncates first, so a shorter text never leaves the tail of an older one behind.
void writeAll(const fs::path& file, const std::string& data) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << data;
}

// One readValue case: what labels the failure, and an expected nullopt means the key must be
// reported as absent, which is distinct from an empty value.
struct ReadCase {
  const char* what;
  std::string text;
  const char* section;
  const char* key;
  std::optional<std::string> expected;
};

TEST(IniText, ReadsAsPrivateProfileDoes) {
  // Cases holding NUL bytes use the s suffix to build std::string, since a plain literal would end
  // at the first NUL and drop the rest of the text.
  const ReadCase cases[] = {
      {"plain", "[S]\nk=v\n", "S", "k", "v"},
      {"blanks around key and value", "[S]\n  k  =  v  \t\n", "S", "k", "v"},
      {"tabs trimmed", "[S]\nk=\tv w\t\n", "S", "k", "v w"},
      {"double quotes removed", "[S]\nk=\"  v  \"\n", "S", "k", "  v  "},
      {"single quotes removed", "[S]\nk='v'\n", "S", "k", "v"},
      {"unmatched quotes kept", "[S]\nk=\"v'\n", "S", "k", "\"v'"},
      {"lone quote kept", "[S]\nk=\"\n", "S", "k", "\""},
      {"only one pair removed", "[S]\nk=\"\"v\"\"\n", "S", "k", "\"v\""},
      {"quotes inside kept", "[S]\nk=a \"b\" c\n", "S", "k", "a \"b\" c"},
      {"section and key without case", "[SeCtIoN]\nKeY=1\n", "section", "KEY", "1"},
      {"section name trimmed", "[  S  ] trailing words\nk=1\n", "S", "k", "1"},
      {"caller's names trimmed", "[S]\nk=1\n", " S ", " k ", "1"},
      {"missing key", "[S]\nk=1\n", "S", "x", std::nullopt},
      {"missing section", "[S]\nk=1\n", "T", "k", std::nullopt},
      {"empty value is not missing", "[S]\nk=\n", "S", "k", ""},
      {"blank value is empty", "[S]\nk=   \n", "S", "k", ""},
      {"comment line ignored", "[S]\n;k=1\n  ; k=3\nk=2\n", "S", "k", "2"},
      {"line without equals ignored", "[S]\nk\nk=1\n", "S", "k", "1"},
      {"key before any section ignored", "k=0\n[S]\n", "S", "k", std::nullopt},
      {"key before any section does not shadow", "k=0\n[S]\nk=1\n", "S", "k", "1"},
      {"first duplicate wins", "[S]\nk=1\nk=2\n", "S", "k", "1"},
      {"key of another section", "[S]\na=1\n[T]\nk=2\n", "S", "k", std::nullopt},
      {"repeated section continues", "[S]\na=1\n[T]\n[S]\nk=2\n", "S", "k", "2"},
      {"equals inside value", "[S]\nk=a=b\n", "S", "k", "a=b"},
      {"CRLF line ends", "[S]\r\nk=v\r\nz=w\r\n", "S", "k", "v"},
      {"no trailing line break", "[S]\nk=v", "S", "k", "v"},
      {"stray CR at the end", "[S]\nk=v\r", "S", "k", "v"},
      {"header without bracket is no header", "[S\nk=1\n", "S", "k", std::nullopt},
      {"NUL ends a value", "[S]\nk=a\0b\n"s, "S", "k", "a"},
      {"NUL lines do not stop reading", "[S]\n\0\0garbage\xff\nk=1\n"s, "S", "k", "1"},
      {"empty key name ignored", "[S]\n=1\nk=2\n", "S", "k", "2"},
  };
  for (const ReadCase& c : cases) {
    EXPECT_EQ(ini_text::readValue(c.text, c.section, c.key), c.expected) << c.what;
  }
}

TEST(IniText, ListsSectionsAndKeysOnceInFileOrder) {
  // Trace: k=0 comes before any section and is ignored. [B] and [b] are one section, so the
  // sections list once as B then a, using the first spelling. The keys of b join x and z, while
  // noequals and ;c are dropped. In [a], Y and y collide, and the first spelling Y is kept.
  const std::string text = "k=0\n[B]\nx=1\nnoequals\n;c=1\n[a]\nY=1\ny=2\n[b]\nz=3\nX=4\n";
  EXPECT_EQ(ini_text::sectionNames(text), (std::vector<std::string>{"B", "a"}));
  EXPECT_EQ(ini_text::keyNames(text, "b"), (std::vector<std::string>{"x", "z"}));
  EXPECT_EQ(ini_text::keyNames(text, "A"), (std::vector<std::string>{"Y"}));
  EXPECT_TRUE(ini_text::keyNames(text, "none").empty());
}

// A value of nullopt asks withValue to delete the key, and after is the exact text expected back.
struct WriteCase {
  const char* what;
  std::string before;
  const char* section;
  const char* key;
  std::optional<std::string> value;
  std::string after;
};

TEST(IniText, WritesChangeOnlyTheirLine) {
  // The expectations fix the placement rules. A new key goes right after the section's last key
  // line, ahead of blank lines. A new section goes at the end. The file's own line ending is
  // reused. A value with edge blanks or quotes is wrapped in one pair of double quotes, so reading
  // strips exactly that pair.
  const WriteCase cases[] = {
      {"replace in place", ";c\n[S]\na=1\nk=old\nb=2\n[T]\nk=x\n", "S", "k", "new",
       ";c\n[S]\na=1\nk=new\nb=2\n[T]\nk=x\n"},
      {"keeps the file's spelling of the key", "[s]\n  Key = old ; note\n", "S", "key", "n", "[s]\n  Key=n\n"},
      {"appends after the section's last key", "[S]\na=1\n\n[T]\nb=2\n", "S", "k", "v", "[S]\na=1\nk=v\n\n[T]\nb=2\n"},
      {"appends into an empty section", "[S]\n[T]\n", "s", "k", "v", "[S]\nk=v\n[T]\n"},
      {"creates the section at the end", "[T]\nb=2\n", "S", "k", "v", "[T]\nb=2\n[S]\nk=v\n"},
      {"creates the section after a last line without break", "[T]\nb=2", "S", "k", "v", "[T]\nb=2\n[S]\nk=v\n"},
      {"appends after a last line without break", "[S]\na=1", "S", "k", "v", "[S]\na=1\nk=v\n"},
      {"empty file", "", "S", "k", "v", "[S]\nk=v\n"},
      {"appends after a last line ending in a lone CR", "[S]\r", "S", "k", "v", "[S]\r\nk=v\n"},
      {"CRLF kept when appending", "[S]\r\na=1\r\n", "S", "k", "v", "[S]\r\na=1\r\nk=v\r\n"},
      {"CRLF kept when replacing", "[S]\r\nk=1\r\n", "S", "k", "2", "[S]\r\nk=2\r\n"},
      {"CRLF kept for a new section", "[T]\r\n", "S", "k", "v", "[T]\r\n[S]\r\nk=v\r\n"},
      {"first duplicate replaced", "[S]\nk=1\nk=2\n", "S", "k", "3", "[S]\nk=3\nk=2\n"},
      {"empty value", "[S]\nk=1\n", "S", "k", "", "[S]\nk=\n"},
      {"blanks kept by quoting", "[S]\n", "S", "k", "  x ", "[S]\nk=\"  x \"\n"},
      {"quotes kept by quoting", "[S]\n", "S", "k", "\"q\"", "[S]\nk=\"\"q\"\"\n"},
      {"delete", "[S]\nk=1\nb=2\n", "S", "k", std::nullopt, "[S]\nb=2\n"},
      {"delete removes duplicates", "[S]\nk=1\nk=2\n[T]\nk=3\n", "S", "K", std::nullopt, "[S]\n[T]\nk=3\n"},
      {"delete of a missing key", "[S]\na=1\n", "S", "k", std::nullopt, "[S]\na=1\n"},
      {"delete keeps the comment lines", "[S]\n;k=1\nk=2\n", "S", "k", std::nullopt, "[S]\n;k=1\n"},
      {"garbage elsewhere kept", "\xff\0junk\n[S]\nk=1\n\x01\x02"s, "S", "k", "2", "\xff\0junk\n[S]\nk=2\n\x01\x02"s},
  };
  for (const WriteCase& c : cases) {
    // withValue takes a view, so the optional string is turned into an optional view into c.value,
    // which outlives the call.
    std::optional<std::string_view> value;
    if (c.value) value = *c.value;
    EXPECT_EQ(ini_text::withValue(c.before, c.section, c.key, value), c.after) << c.what;
  }
}

// Each listed value, including blanks, quotes, text that looks like a comment or section, and
// multibyte UTF-8, must read back unchanged. This holds both when replacing an existing key and
// when building file, section and key from empty text.
TEST(IniText, EveryValidValueReadsBackAsWritten) {
  const std::string values[] = {"",        " ",   "x",     " x",   "x ",  "\tx\t",          "\"",
                                "''",      "'a'", "\"a\"", "\"a'", "a=b", ";not a comment", "[not a section]",
                                "\xc3\xb1"};
  for (const std::string& v : values) {
    std::string text = ini_text::withValue("[S]\nk=old\n", "S", "k", std::string_view(v));
    EXPECT_EQ(ini_text::readValue(text, "S", "k"), v) << "value [" << v << "]";
    text = ini_text::withValue("", "S", "n", std::string_view(v));
    EXPECT_EQ(ini_text::readValue(text, "S", "n"), v) << "value [" << v << "]";
  }
}

TEST(IniText, DeletesEverySectionOfThatName) {
  // Both [S] and [s] are removed with all their lines, including the comment inside S and a last
  // line with no break, so only [A] and [B] remain.
  EXPECT_EQ(ini_text::withoutSection("[A]\na=1\n[S]\nk=1\n; c\n[B]\nb=2\n[s]\nx=1", "S"), "[A]\na=1\n[B]\nb=2\n");
  EXPECT_EQ(ini_text::withoutSection("[A]\na=1\n", "S"), "[A]\na=1\n");
}

TEST(IniText, RefusesNamesThatWouldNotReadBack) {
  // Names are refused when they could not be found again on reading. Sections fail when empty,
  // blank, or holding ] or a line break. Keys fail when empty, holding = or CR, or starting with ;
  // or [. Values fail when holding a line break or NUL.
  EXPECT_FALSE(ini_text::validSectionName(""));
  EXPECT_FALSE(ini_text::validSectionName("  "));
  EXPECT_FALSE(ini_text::validSectionName("a]b"));
  EXPECT_FALSE(ini_text::validSectionName("a\nb"));
  EXPECT_FALSE(ini_text::validKeyName(""));
  EXPECT_FALSE(ini_text::validKeyName("a=b"));
  EXPECT_FALSE(ini_text::validKeyName(";a"));
  EXPECT_FALSE(ini_text::validKeyName("[a"));
  EXPECT_FALSE(ini_text::validKeyName("a\rb"));
  EXPECT_FALSE(ini_text::validValue("a\nb"));
  EXPECT_FALSE(ini_text::validValue("a\0b"s));
  EXPECT_TRUE(ini_text::validSectionName("Updates&Upgrades"));
  EXPECT_TRUE(ini_text::validKeyName("Key With Blanks"));
}

class IniFile : public TempMachineTest {
 protected:
  // Every IniFile test works on this single file in the machine's scratch folder.
  fs::path file() const { return machine.scratch() / "Zirconal.ini"; }
};

TEST_F(IniFile, MissingFileGivesDefaults) {
  // A missing file is not an error for reads: the default comes back and both lists are empty.
  EXPECT_EQ(iniReadString(file(), "S", "k", "dflt"), "dflt");
  EXPECT_EQ(iniReadValue(file(), "S", "k"), std::nullopt);
  EXPECT_TRUE(iniSectionNames(file()).empty());
  EXPECT_TRUE(iniKeyNames(file(), "S").empty());
}

TEST_F(IniFile, WriteCreatesFileAndReadsBack) {
  ASSERT_TRUE(iniWriteString(file(), "GlobalData", "Path", "C:\\Program Files\\X"));
  ASSERT_TRUE(iniWriteString(file(), "Updates&Upgrades", "Auto", "1"));
  // A new file gets LF line ends, with sections appended in the order they were written.
  EXPECT_EQ(readAll(file()), "[GlobalData]\nPath=C:\\Program Files\\X\n[Updates&Upgrades]\nAuto=1\n");
  EXPECT_EQ(iniReadString(file(), "globaldata", "PATH", ""), "C:\\Program Files\\X");
  EXPECT_EQ(iniSectionNames(file()), (std::vector<std::string>{"GlobalData", "Updates&Upgrades"}));
}

TEST_F(IniFile, WriteKeepsEveryOtherByte) {
  // Mixes CRLF, a comment, blanks around a value, a blank line, non-text bytes and a last line
  // with no break. Only the edited line may change. The appended N=v uses CRLF and first adds the
  // missing break after Z=9.
  const std::string before =
      "; product settings\r\n[GlobalData]\r\nA = 1 \r\nK=old\r\n\r\n[Other]\r\n\xff\x01 binary\r\nZ=9";
  writeAll(file(), before);
  ASSERT_TRUE(iniWriteString(file(), "GlobalData", "K", "new"));
  EXPECT_EQ(readAll(file()),
            "; product settings\r\n[GlobalData]\r\nA = 1 \r\nK=new\r\n\r\n[Other]\r\n"
            "\xff\x01 binary\r\nZ=9");
  ASSERT_TRUE(iniWriteString(file(), "Other", "N", "v"));
  EXPECT_EQ(readAll(file()),
            "; product settings\r\n[GlobalData]\r\nA = 1 \r\nK=new\r\n\r\n[Other]\r\n"
            "\xff\x01 binary\r\nZ=9\r\nN=v\r\n");
}

TEST_F(IniFile, ReplacesTheFileAtomicallyKeepingItsMode) {
  writeAll(file(), "[S]\nk=1\n");
  // Mode 0640 is set so the test can check that the replacement file takes the original's
  // permission bits rather than default ones.
  ASSERT_EQ(::chmod(file().c_str(), 0640), 0);
  struct stat before {
  }, after{};
  ASSERT_EQ(::stat(file().c_str(), &before), 0);
  ASSERT_TRUE(iniWriteString(file(), "S", "k", "2"));
  ASSERT_EQ(::stat(file().c_str(), &after), 0);
  // A different inode shows the new text went into another file that was renamed over the
  // original.
  EXPECT_NE(before.st_ino, after.st_ino) << "written in place instead of renamed";
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  std::vector<fs::path> left;
  // Only the ini file may remain in the folder, so any temporary file used for the rename must be
  // gone.
  for (const auto& entry : fs::directory_iterator(file().parent_path())) left.push_back(entry.path());
  EXPECT_EQ(left, std::vector<fs::path>{file()}) << "temporary file left behind";
}

TEST_F(IniFile, WritesThroughASymbolicLink) {
  const fs::path real = machine.scratch() / "real.ini";
  writeAll(real, "[S]\nk=1\n");
  // file() becomes a link to real.ini; the write must update the target and leave the link itself
  // in place.
  fs::create_symlink(real, file());
  ASSERT_TRUE(iniWriteString(file(), "S", "k", "2"));
  EXPECT_TRUE(fs::is_symlink(file()));
  EXPECT_EQ(readAll(real), "[S]\nk=2\n");
}

TEST_F(IniFile, DeletesKeysAndSections) {
  writeAll(file(), "[A]\na=1\nb=2\n[B]\nc=3\n");
  ASSERT_TRUE(iniWriteString(file(), "A", "a", std::nullopt));
  // Section names match without case, so "b" removes [B].
  ASSERT_TRUE(iniDeleteSection(file(), "b"));
  EXPECT_EQ(readAll(file()), "[A]\nb=2\n");
  EXPECT_EQ(iniReadString(file(), "A", "a", "gone"), "gone");
}

TEST_F(IniFile, DeletingFromAMissingFileCreatesNothing) {
  // Deleting a key or a section from a missing file counts as success but must not create the
  // file.
  EXPECT_TRUE(iniWriteString(file(), "S", "k", std::nullopt));
  EXPECT_TRUE(iniDeleteSection(file(), "S"));
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(IniFile, RefusesBadArgumentsAndPlaces) {
  // Each invalid name or value fails with kInvalidParameter before anything is written, so the
  // file still does not exist afterwards.
  EXPECT_FALSE(iniWriteString(file(), "", "k", "v"));
  EXPECT_EQ(lastError(), kInvalidParameter);
  EXPECT_FALSE(iniWriteString(file(), "S", "a=b", "v"));
  EXPECT_EQ(lastError(), kInvalidParameter);
  EXPECT_FALSE(iniWriteString(file(), "S", "k", "two\nlines"));
  EXPECT_EQ(lastError(), kInvalidParameter);
  EXPECT_FALSE(fs::exists(file()));

  // A parent folder that does not exist is reported as kPathNotFound.
  EXPECT_FALSE(iniWriteString(machine.scratch() / "no folder" / "x.ini", "S", "k", "v"));
  EXPECT_EQ(lastError(), kPathNotFound);

  // When the path is a folder, writes fail and reads fall back to the default.
  fs::create_directory(file());
  EXPECT_FALSE(iniWriteString(file(), "S", "k", "v"));
  EXPECT_EQ(iniReadString(file(), "S", "k", "d"), "d");
}

TEST_F(IniFile, ReadsAreBoundedAndOversizedFilesAreNotRewritten) {
  // Builds a file larger than kIniMaxFileSize. A key line twice kIniMaxLineLength long sits
  // between first and after, and 1000-byte pad lines fill up to the limit, leaving [Late] beyond
  // it. Reads must step past the long line, must not see Late, and a write must fail with
  // kInvalidData leaving every byte as it was.
  std::string text = "[S]\nfirst=1\n" + std::string(kIniMaxLineLength * 2, 'x') + "=long\nafter=2\n";
  text += "[Pad]\n";
  while (text.size() < kIniMaxFileSize) text += "pad=" + std::string(1000, 'p') + "\n";
  text += "[Late]\nk=beyond the limit\n";
  writeAll(file(), text);

  EXPECT_EQ(iniReadString(file(), "S", "first", ""), "1");
  EXPECT_EQ(iniReadString(file(), "S", "after", ""), "2");
  EXPECT_EQ(iniReadString(file(), "Late", "k", "unread"), "unread");
  EXPECT_FALSE(iniWriteString(file(), "S", "first", "9"));
  EXPECT_EQ(lastError(), kInvalidData);
  EXPECT_EQ(readAll(file()), text);
}

TEST_F(IniFile, LongLinesAreCutForReading) {
  writeAll(file(), "[S]\nk=" + std::string(kIniMaxLineLength + 500, 'v') + "\nnext=1\n");
  // The expected size is kIniMaxLineLength minus the two characters of "k=".
  EXPECT_EQ(iniReadString(file(), "S", "k", "").size(), kIniMaxLineLength - 2);
  EXPECT_EQ(iniReadString(file(), "S", "next", ""), "1");
  // Replacing the key rewrites the whole long line, so the file shrinks back to short lines.
  ASSERT_TRUE(iniWriteString(file(), "S", "k", "short"));
  EXPECT_EQ(readAll(file()), "[S]\nk=short\nnext=1\n");
}

TEST_F(IniFile, SurvivesRandomBytes) {
  // The fixed seed gives the same junk on every run. Odd rounds append a valid section, which must
  // still be found after 4096 random bytes. Every round must accept a write and read it back.
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    std::string junk(4096, '\0');
    for (char& c : junk) c = static_cast<char>(rng());
    if (round % 2) junk += "\n[S]\nk=found\n";
    writeAll(file(), junk);
    // Results are ignored; these calls only need to get through junk input without failing the
    // test.
    iniSectionNames(file());
    iniKeyNames(file(), "S");
    if (round % 2) {
      EXPECT_EQ(iniReadString(file(), "S", "k", ""), "found");
    }
    ASSERT_TRUE(iniWriteString(file(), "S", "w", "1"));
    EXPECT_EQ(iniReadString(file(), "S", "w", ""), "1");
  }
}

TEST_F(IniFile, ConcurrentWritersLoseNothing) {
  writeAll(file(), "[Shared]\n");
  constexpr int kWriters = 3, kKeys = 40;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    // Writers are separate processes, so only coordination through the file itself can keep their
    // read-modify-write cycles from overwriting each other.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      bool ok = true;
      // The write sits left of &&, so it runs for every key even after a failure, while ok stays
      // false once any write has failed.
      for (int k = 0; k < kKeys; ++k)
        ok = iniWriteString(file(), "Shared", "w" + std::to_string(w) + "k" + std::to_string(k), std::to_string(k)) &&
             ok;
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // 3 writers times 40 keys gives 120 distinct keys; any shortfall means one process overwrote
  // another's update.
  EXPECT_EQ(iniKeyNames(file(), "Shared").size(), static_cast<std::size_t>(kWriters * kKeys));
  for (int w = 0; w < kWriters; ++w)
    for (int k = 0; k < kKeys; ++k)
      EXPECT_EQ(iniReadString(file(), "Shared", "w" + std::to_string(w) + "k" + std::to_string(k), "lost"),
                std::to_string(k));
}

}  // namespace
