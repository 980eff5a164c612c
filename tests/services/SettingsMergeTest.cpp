// The settings-merge library "KvMerger.dll" through the console's binding, and its policies file.
#include "PoliciesFile.h"
#include "ServicesTestSupport.h"
#include "temp_machine.h"

#include "interfaces/RecordBytes.h"
#include "services/SettingsMerge.h"

#include <gtest/gtest.h>

#include <array>
#include <ctime>

namespace fs = std::filesystem;

namespace {

// A valid policies file: a header line, a Date line, then one group-tab-application pair per line.
// It has two groups and three applications, which the info record reports as 2 and 3.
const std::string kTwoGroups =
    "KVPOLICIES\t1\nDate\t2026-03-01 10:20:30\nBrowsers\tbrowser.exe\nBrowsers\tmail.exe\nMessengers\tchat.exe\n";

TEST(PoliciesFileTest, AcceptsTheFormatAndRefusesAnyBreakOfIt) {
  struct Case {
    const char* what;
    std::string text;
    bool accepted;
  };
  const std::string head = "KVPOLICIES\t1\nDate\t2026-03-01 10:20:30\n";
  // Each refused case breaks one rule. The header version must be 1, and the Date line must be
  // present with a real calendar day, an hour below 24 and no sign. Every line needs a final
  // newline and exactly one tab between two non-empty names. No NUL is allowed, no pair may
  // repeat, and a line must be shorter than KVM_MAX_LINE characters.
  const Case cases[] = {
      {"two groups", kTwoGroups, true},
      {"no applications", head, true},
      {"CR LF line ends", "KVPOLICIES\t1\r\nDate\t2024-02-29 23:59:59\r\nG\ta\r\n", true},
      {"empty", "", false},
      {"other header", "KVPOLICIES\t2\nDate\t2026-03-01 10:20:30\n", false},
      {"no date line", "KVPOLICIES\t1\n", false},
      {"last line cut short", head + "G\ta", false},
      {"no such day", "KVPOLICIES\t1\nDate\t2023-02-29 00:00:00\n", false},
      {"hour 24", "KVPOLICIES\t1\nDate\t2026-03-01 24:00:00\n", false},
      {"date with a sign", "KVPOLICIES\t1\nDate\t+026-03-01 10:20:30\n", false},
      {"no tab", head + "Ga\n", false},
      {"empty group", head + "\ta\n", false},
      {"empty application", head + "G\t\n", false},
      {"second tab", head + "G\ta\tb\n", false},
      {"NUL in a name", head + std::string("G\ta\0b\n", 6), false},
      {"pair twice", head + "G\ta\nG\ta\n", false},
      {"line too long", head + "G\t" + std::string(KVM_MAX_LINE, 'a') + "\n", false},
  };
  for (const Case& c : cases) {
    const std::optional<kvmerger::Policies> policies = kvmerger::parsePolicies(c.text);
    EXPECT_EQ(policies.has_value(), c.accepted) << c.what;
    if (policies) {
      // Any accepted file must keep the same entries after being serialized and parsed again.
      EXPECT_EQ(kvmerger::parsePolicies(kvmerger::serializePolicies(*policies))->entries, policies->entries);
    }
  }
  const auto policies = kvmerger::parsePolicies(kTwoGroups);
  ASSERT_TRUE(policies);
  // kTwoGroups is already in serialized form, so it serializes back byte for byte.
  EXPECT_EQ(kvmerger::serializePolicies(*policies), kTwoGroups);
  EXPECT_EQ(policies->groupCount(), 2u);
}

// Loads the binding from the build's product folder and takes a merger handle that TearDown
// releases. policies names a scratch file that each test writes or leaves absent.
class SettingsMergeTest : public TempMachineTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(library.Load(productFolder()), 0);
    merger = library.GetKvMerger();
    ASSERT_NE(merger, nullptr);
    policies = (machine.scratch() / "Policies.SIG").string();
  }
  void TearDown() override { library.ReleaseKvMerger(merger); }

  // Fills the record with 0xEE so that untouched bytes show up, then writes the declared size into
  // its first four bytes. A declared size of 59 is refused later.
  int Info(std::array<unsigned char, KVM_INFO_SIZE>& info, std::uint32_t size = KVM_INFO_SIZE) {
    info.fill(0xEE);
    recordPutU32(info.data(), 0, size);
    return library.GetKvShieldInfo(merger, policies.c_str(), info.data());
  }

  SettingsMergeLibrary library;
  KvMergerHandle merger = nullptr;
  std::string policies;
};

TEST_F(SettingsMergeTest, InfoGivesTheCountsAndTheDateAsASystemTime) {
  writeFile(policies, kTwoGroups);
  std::array<unsigned char, KVM_INFO_SIZE> info;
  ASSERT_EQ(Info(info), KVM_OK);
  // The record's words read back as 60, then 1, then the group count 2 and the application count
  // 3. The bytes between them and the date must be zero.
  EXPECT_EQ(recordGetU32(info.data(), 0), 60u);
  EXPECT_EQ(recordGetU32(info.data(), 4), 1u);
  EXPECT_EQ(recordGetU32(info.data(), 8), 2u);
  EXPECT_EQ(recordGetU32(info.data(), 12), 3u);
  for (std::size_t i = 16; i < KVM_INFO_DATE_OFFSET; ++i) EXPECT_EQ(info[i], 0) << i;
  // The date is stored as a SystemTime at KVM_INFO_DATE_OFFSET, with the weekday filled in and the
  // milliseconds zero.
  const SystemTime date = ReadSystemTime(info.data() + KVM_INFO_DATE_OFFSET);
  EXPECT_EQ(date.year, 2026);
  EXPECT_EQ(date.month, 3);
  EXPECT_EQ(date.dayOfWeek, 0);  // 1 March 2026 is a Sunday
  EXPECT_EQ(date.day, 1);
  EXPECT_EQ(date.hour, 10);
  EXPECT_EQ(date.minute, 20);
  EXPECT_EQ(date.second, 30);
  EXPECT_EQ(date.milliseconds, 0);
  EXPECT_EQ(info[58] | info[59], 0);
}

TEST_F(SettingsMergeTest, InfoRefusesBadCallsAndFilesLeavingTheRecord) {
  std::array<unsigned char, KVM_INFO_SIZE> info;
  // Each failure returns without filling the record: the invalid month 13 leaves the 0xEE fill at
  // the date offset.
  EXPECT_EQ(Info(info), KVM_FILE_NOT_FOUND);
  writeFile(policies, "KVPOLICIES\t1\nDate\t2026-13-01 10:20:30\n");
  EXPECT_EQ(Info(info), KVM_BAD_FILE);
  EXPECT_EQ(info[KVM_INFO_DATE_OFFSET], 0xEE);
  writeFile(policies, kTwoGroups);
  EXPECT_EQ(Info(info, 59), KVM_INVALID_ARGUMENT);
  EXPECT_EQ(library.GetKvShieldInfo(merger, policies.c_str(), nullptr), KVM_INVALID_ARGUMENT);
  EXPECT_EQ(library.GetKvShieldInfo(nullptr, policies.c_str(), info.data()), KVM_INVALID_ARGUMENT);
  // A file one byte longer than KVM_MAX_FILE is refused as a bad file.
  writeFile(policies, std::string(KVM_MAX_FILE + 1, 'x'));
  EXPECT_EQ(Info(info), KVM_BAD_FILE);
}

TEST_F(SettingsMergeTest, AddingAnApplicationMakesTheFileAndDatesItNow) {
  // before is taken ahead of the first add, so the file's date must be at or after it in UTC.
  const std::time_t before = std::time(nullptr);
  ASSERT_EQ(library.AddApplicationToGroup(merger, policies.c_str(), "Browsers", "browser.exe"), KVM_OK);
  ASSERT_EQ(library.AddApplicationToGroup(merger, policies.c_str(), "Browsers", "mail.exe"), KVM_OK);
  const std::string written = readFile(policies);
  // Adding a pair that is already there succeeds without rewriting the file.
  EXPECT_EQ(library.AddApplicationToGroup(merger, policies.c_str(), "Browsers", "mail.exe"), KVM_OK);
  EXPECT_EQ(readFile(policies), written);  // nothing new, nothing written
  const auto read = kvmerger::parsePolicies(written);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->entries.size(), 2u);
  std::tm utc{};
  gmtime_r(&before, &utc);
  EXPECT_GE(read->date,
            (kvmerger::Date{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec}));

  // Empty names, and names holding a tab, newline or CR, are refused for groups and applications
  // alike, as is a name of KVM_MAX_LINE characters. None of these change the file.
  for (const char* bad : {"", "a\tb", "a\nb", "a\rb"}) {
    EXPECT_EQ(library.AddApplicationToGroup(merger, policies.c_str(), bad, "x.exe"), KVM_INVALID_ARGUMENT) << bad;
    EXPECT_EQ(library.AddApplicationToGroup(merger, policies.c_str(), "G", bad), KVM_INVALID_ARGUMENT) << bad;
  }
  const std::string longName(KVM_MAX_LINE, 'a');
  EXPECT_EQ(library.AddApplicationToGroup(merger, policies.c_str(), "G", longName.c_str()), KVM_INVALID_ARGUMENT);
  EXPECT_EQ(readFile(policies), written);
}

TEST_F(SettingsMergeTest, MergeAddsThePairsKeepsTheLaterDateAndNeverWritesOverADamagedFile) {
  const std::string source = (machine.scratch() / "new.sig").string();
  writeFile(source, "KVPOLICIES\t1\nDate\t2026-04-02 08:00:00\nBrowsers\tother.exe\nTools\tedit.exe\n");
  writeFile(policies, kTwoGroups);
  // kTwoGroups holds three pairs, and the source adds two new ones under Browsers and Tools. That
  // gives five pairs in three groups, dated with the source's later date.
  ASSERT_EQ(library.Merge(merger, source.c_str(), policies.c_str()), KVM_OK);
  auto merged = kvmerger::parsePolicies(readFile(policies));
  ASSERT_TRUE(merged);
  EXPECT_EQ(merged->entries.size(), 5u);
  EXPECT_EQ(merged->groupCount(), 3u);
  EXPECT_EQ(merged->date, (kvmerger::Date{2026, 4, 2, 8, 0, 0}));

  writeFile(source, "KVPOLICIES\t1\nDate\t2020-01-01 00:00:00\nOld\told.exe\n");
  // An older source still adds its one pair, for six in all, but the merged date stays the later
  // one.
  ASSERT_EQ(library.Merge(merger, source.c_str(), policies.c_str()), KVM_OK);
  merged = kvmerger::parsePolicies(readFile(policies));
  EXPECT_EQ(merged->date, (kvmerger::Date{2026, 4, 2, 8, 0, 0}));  // the later one stays
  EXPECT_EQ(merged->entries.size(), 6u);

  const std::string damaged = "KVPOLICIES\t1\nDate\t2026-03-01 10:20:30\nno tab\n";
  // A damaged target is refused by both merge and add and is left byte for byte. A missing source
  // gives KVM_FILE_NOT_FOUND.
  writeFile(policies, damaged);
  EXPECT_EQ(library.Merge(merger, source.c_str(), policies.c_str()), KVM_BAD_FILE);
  EXPECT_EQ(library.AddApplicationToGroup(merger, policies.c_str(), "G", "a.exe"), KVM_BAD_FILE);
  EXPECT_EQ(readFile(policies), damaged);
  EXPECT_EQ(library.Merge(merger, (machine.scratch() / "absent").c_str(), policies.c_str()), KVM_FILE_NOT_FOUND);
}

TEST(SettingsMergeBindingTest, AnswersNotAvailableUntilLoadedAndTheDateNeedsLibraryAndFile) {
  SettingsMergeLibrary library;
  unsigned char info[KVM_INFO_SIZE] = {};
  // Before Load, the binding returns null or KVM_NOT_AVAILABLE for every call.
  EXPECT_EQ(library.GetKvMerger(), nullptr);
  EXPECT_EQ(library.GetKvShieldInfo(nullptr, "x", info), KVM_NOT_AVAILABLE);
  EXPECT_EQ(library.Merge(nullptr, "a", "b"), KVM_NOT_AVAILABLE);
  EXPECT_EQ(library.AddApplicationToGroup(nullptr, "a", "b", "c"), KVM_NOT_AVAILABLE);
  // A library without every export is not loaded: the version-data library under this name.
  TempMachine machine;
  const fs::path fake = machine.scratch() / "fake" / "KvMerger.so";
  fs::create_directories(fake.parent_path());
  // Verkit.so lacks the merger's exports, so loading it under this name fails and the binding does
  // not count as loaded.
  fs::copy_file(productFolder() + "Verkit.so", fake);
  EXPECT_NE(library.Load(fake.parent_path().string() + "/"), 0);
  EXPECT_FALSE(library.Loaded());

  const fs::path folder = machine.scratch() / "product";
  fs::create_directories(folder);
  const std::string product = folder.string() + "/";
  // PoliciesFileDate needs both KvMerger.so and Policies.SIG in the folder it is given.
  EXPECT_FALSE(PoliciesFileDate(product));  // no library
  fs::copy_file(productFolder() + "KvMerger.so", folder / "KvMerger.so");
  EXPECT_FALSE(PoliciesFileDate(product));  // no file
  writeFile(folder / "Policies.SIG", kTwoGroups);
  const std::optional<SystemTime> date = PoliciesFileDate(product);
  ASSERT_TRUE(date);
  EXPECT_EQ(date->year, 2026);
  EXPECT_EQ(date->second, 30);
}

}  // namespace
