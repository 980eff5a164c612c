// The web-exclusion and protection-exclusion libraries through the console's bindings: the
// dates of their data files, -1 while not loaded, and a library missing one entry point
// released again.
#include "ServicesTestSupport.h"
#include "temp_machine.h"
#include "test_paths.h"

#include "PoliciesFile.h"
#include "interfaces/KvMerger.h"
#include "interfaces/PREXLIB.h"
#include "interfaces/RecordBytes.h"
#include "interfaces/Webx_cfg.h"
#include "platform/library.h"
#include "services/ProtectionExclusionLibrary.h"
#include "services/SettingsMerge.h"
#include "services/WebExclusionLibrary.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <vector>

namespace fs = std::filesystem;

namespace {

using SystemTime = std::array<std::uint8_t, ORVAN_SYSTEMTIME_SIZE>;

// 2024-02-29 (a Thursday) 13:45:10.250 UTC.
void setLeapDayTime(const fs::path& file) {
  using namespace std::chrono;
  // The instant is built in UTC; file_clock::from_sys turns it into the file clock, so the stored
  // modification time is that UTC instant.
  const sys_time<milliseconds> when =
      sys_days(year(2024) / February / 29) + hours(13) + minutes(45) + seconds(10) + milliseconds(250);
  fs::last_write_time(file, file_clock::from_sys(when));
}

// Reads the record as consecutive 16-bit values at even offsets, one entry per field in record
// order.
std::vector<unsigned> Fields(const SystemTime& time) {
  std::vector<unsigned> fields;
  for (std::size_t offset = 0; offset < ORVAN_SYSTEMTIME_SIZE; offset += 2)
    fields.push_back(recordGetU16(time.data(), offset));
  return fields;
}
// Year 2024, month 2, weekday 4 (Thursday counting Sunday as 0), day 29, then 13:45:10 and 250
// milliseconds.
const std::vector<unsigned> kLeapDay{2024, 2, 4, 29, 13, 45, 10, 250};

class ExclusionLibrariesTest : public TempMachineTest {
 protected:
  // Both wrappers are used through static calls, so a library loaded in one test would otherwise
  // still be loaded in the next.
  void TearDown() override {
    WebExclusionLibrary::Unload();
    ProtectionExclusionLibrary::Unload();
  }
};

TEST_F(ExclusionLibrariesTest, WebExclusionDataDateComesFromTheFileBesideTheLibrary) {
  SystemTime time{};
  char text[260] = "x";
  EXPECT_EQ(WebExclusionLibrary::GetDataDate(time.data(), text, 261), -1);  // not loaded

  const fs::path install = machine.scratch() / "install";
  fs::create_directories(install);
  fs::copy_file(fs::path(productFolder()) / platform::hostFileName("Webx_cfg.dll"),
                install / platform::hostFileName("Webx_cfg.dll"));
  setInstallFolder(install);
  ASSERT_EQ(WebExclusionLibrary::Load(), 0);
  EXPECT_EQ(WebExclusionLibrary::Load(), 0);  // already loaded
  // Loaded but without its data file, the call reports WEBX_CFG_NO_DATA_FILE instead of -1.
  EXPECT_EQ(WebExclusionLibrary::GetDataDate(time.data(), text, sizeof text), WEBX_CFG_NO_DATA_FILE);

  writeFile(install / WEBX_CFG_DATA_FILE, "; none\n");
  // The written file has no date line, so its modification time supplies the date.
  setLeapDayTime(install / WEBX_CFG_DATA_FILE);
  ASSERT_EQ(WebExclusionLibrary::GetDataDate(time.data(), text, sizeof text), 0);
  EXPECT_EQ(Fields(time), kLeapDay);
  EXPECT_STREQ(text, "WebExcl.dat");
  char small[4];
  // The name is cut to three characters plus the terminator and the call still succeeds.
  ASSERT_EQ(WebExclusionLibrary::GetDataDate(time.data(), small, sizeof small), 0);
  EXPECT_STREQ(small, "Web");
  EXPECT_EQ(WebExclusionLibrary::GetDataDate(nullptr, text, sizeof text), WEBX_CFG_BAD_PARAMETER);

  WebExclusionLibrary::Unload();
  EXPECT_FALSE(WebExclusionLibrary::Loaded());
  EXPECT_EQ(WebExclusionLibrary::GetDataDate(time.data(), text, sizeof text), -1);
}

TEST_F(ExclusionLibrariesTest, WebExclusionLibraryWithoutOneEntryPointIsReleased) {
  // This fixture folder's library lacks one entry point: Load fails and the module is released
  // rather than left loaded.
  setInstallFolder(fixtureFolder("no-setcfg"));
  EXPECT_NE(WebExclusionLibrary::Load(), 0);
  EXPECT_FALSE(WebExclusionLibrary::Loaded());
  EXPECT_EQ(platform::moduleLoaded("Webx_cfg.dll"), nullptr);
  SystemTime time{};
  char text[260];
  EXPECT_EQ(WebExclusionLibrary::GetDataDate(time.data(), text, sizeof text), -1);
}

TEST_F(ExclusionLibrariesTest, ProtectionExclusionFileDateFromTheProgramsFolder) {
  SystemTime time{};
  const fs::path file = machine.scratch() / "Prevent.sig";
  // Before Load the call returns -1 whatever the path.
  EXPECT_EQ(ProtectionExclusionLibrary::ReadFileDate(file.string().c_str(), time.data()), -1);
  ASSERT_EQ(ProtectionExclusionLibrary::Load(), 0);
  EXPECT_EQ(ProtectionExclusionLibrary::ReadFileDate(file.string().c_str(), time.data()), PREXLIB_FILE_NOT_FOUND);
  writeFile(file, "; none\n");
  setLeapDayTime(file);
  ASSERT_EQ(ProtectionExclusionLibrary::ReadFileDate(file.string().c_str(), time.data()), 0);
  EXPECT_EQ(Fields(time), kLeapDay);
  EXPECT_EQ(ProtectionExclusionLibrary::ReadFileDate(nullptr, time.data()), PREXLIB_BAD_PARAMETER);
  EXPECT_EQ(ProtectionExclusionLibrary::ReadFileDate(file.string().c_str(), nullptr), PREXLIB_BAD_PARAMETER);
}

// The date in a data file's head comes first; without a date line the file's last change
// stands for it (the leap day the file is given here).
TEST_F(ExclusionLibrariesTest, DataFileDatesComeFromTheirHeadLine) {
  // Each case gives file content, the expected result and, for a result of 0, the expected fields;
  // 2026-12-14 is a Monday (weekday 1) and 2023-01-01 a Sunday (weekday 0).
  const struct {
    const char* what;
    std::string content;
    int result;
    std::vector<unsigned> fields;
  } cases[] = {
      {"date line", "; Exclusions\n; Date: 2026-12-14 08:30:05\nrule\n", 0, {2026, 12, 1, 14, 8, 30, 5, 0}},
      {"CR LF lines", "; Date: 2023-01-01 23:59:59\r\n", 0, {2023, 1, 0, 1, 23, 59, 59, 0}},
      {"no date line", "; Exclusions\nrule\n", 0, kLeapDay},
      {"date line after the head", "rule\n; Date: 2026-12-14 08:30:05\n", 0, kLeapDay},
      {"head line cut by the read limit", std::string(4090, ';') + "\n; Date: 2026-12-14 08:30:05\n", 0, kLeapDay},
      {"empty file", "", 0, kLeapDay},
      {"no such day", "; Date: 2023-02-29 00:00:00\n", PREXLIB_BAD_FILE, {}},
      {"no time", "; Date: 2026-12-14\n", PREXLIB_BAD_FILE, {}},
      {"last line without its line end", "; Date: 2026-12-14 08:30:05", 0, {2026, 12, 1, 14, 8, 30, 5, 0}},
  };
  ASSERT_EQ(ProtectionExclusionLibrary::Load(), 0);
  const fs::path file = machine.scratch() / "Prevent.sig";
  // Every case rewrites the same file and resets its time to the leap day, so cases that fall back
  // expect kLeapDay.
  for (const auto& c : cases) {
    writeFile(file, c.content);
    setLeapDayTime(file);
    SystemTime time{};
    ASSERT_EQ(ProtectionExclusionLibrary::ReadFileDate(file.string().c_str(), time.data()), c.result) << c.what;
    if (c.result == 0) EXPECT_EQ(Fields(time), c.fields) << c.what;
  }

  // The web-exclusion library reads the same head in the file beside it.
  const fs::path install = machine.scratch() / "install";
  fs::create_directories(install);
  fs::copy_file(fs::path(productFolder()) / platform::hostFileName("Webx_cfg.dll"),
                install / platform::hostFileName("Webx_cfg.dll"));
  // This Load overload takes the folder as a prefix ending in a separator.
  ASSERT_EQ(WebExclusionLibrary::Load(install.string() + "/"), 0);
  SystemTime time{};
  char text[261];
  writeFile(install / WEBX_CFG_DATA_FILE, cases[0].content);
  setLeapDayTime(install / WEBX_CFG_DATA_FILE);
  ASSERT_EQ(WebExclusionLibrary::GetDataDate(time.data(), text, sizeof text), 0);
  EXPECT_EQ(Fields(time), cases[0].fields);
  // The "no such day" content makes the web library report WEBX_CFG_BAD_DATA_FILE, just as the
  // protection library reports PREXLIB_BAD_FILE.
  writeFile(install / WEBX_CFG_DATA_FILE, cases[6].content);
  EXPECT_EQ(WebExclusionLibrary::GetDataDate(time.data(), text, sizeof text), WEBX_CFG_BAD_DATA_FILE);
}

// The data files the product ships carry their own dates, which the installed libraries
// report whatever the files' last change (here the year 2000); the policies file is in the
// form the settings-merge library writes.
TEST_F(ExclusionLibrariesTest, ShippedDataFilesGiveTheirDatesThroughTheLibraries) {
  const fs::path folder = machine.scratch() / "product";
  fs::create_directories(folder);
  for (const char* library : {"KvMerger.dll", "Webx_cfg.dll", "PREXLIB.DLL"})
    fs::copy_file(fs::path(productFolder()) / platform::hostFileName(library),
                  folder / platform::hostFileName(library));
  for (const char* data : {KVM_POLICIES_FILE, WEBX_CFG_DATA_FILE, PREXLIB_DATA_FILE}) {
    fs::copy_file(sourceDir() / "data" / "product" / data, folder / data);
    // Setting each file's time to 2000-01-01 means a year above 2000 can only come from the date
    // inside the file.
    fs::last_write_time(folder / data, std::chrono::file_clock::from_sys(std::chrono::sys_seconds{
                                           std::chrono::sys_days{std::chrono::year{2000} / 1 / 1}}));
  }
  const std::string shipped = readFile(folder / KVM_POLICIES_FILE);
  const auto policies = kvmerger::parsePolicies(shipped);
  ASSERT_TRUE(policies);
  // Serializing the parsed policies must reproduce the shipped text byte for byte.
  EXPECT_EQ(kvmerger::serializePolicies(*policies), shipped);

  const std::string prefix = folder.string() + "/";
  // ::SystemTime is the global structure, not the byte-array alias declared in this namespace.
  const std::optional<::SystemTime> policiesDate = PoliciesFileDate(prefix);
  ASSERT_TRUE(policiesDate);
  EXPECT_GT(policiesDate->year, 2000);
  SystemTime time{};
  char text[261];
  ASSERT_EQ(WebExclusionLibrary::Load(prefix), 0);
  ASSERT_EQ(WebExclusionLibrary::GetDataDate(time.data(), text, sizeof text), 0);
  EXPECT_GT(Fields(time)[0], 2000u);
  ASSERT_EQ(ProtectionExclusionLibrary::Load(prefix), 0);
  ASSERT_EQ(ProtectionExclusionLibrary::ReadFileDate((folder / PREXLIB_DATA_FILE).string().c_str(), time.data()), 0);
  EXPECT_GT(Fields(time)[0], 2000u);
}

}  // namespace
