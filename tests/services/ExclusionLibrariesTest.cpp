// The web-exclusion and protection-exclusion libraries through the console's bindings: the
// dates of their data files, -1 while not loaded, and a library missing one entry point
// released again.
#include "ServicesTestSupport.h"
#include "temp_machine.h"

#include "interfaces/PREXLIB.h"
#include "interfaces/RecordBytes.h"
#include "interfaces/Webx_cfg.h"
#include "platform/library.h"
#include "services/ProtectionExclusionLibrary.h"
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
  const sys_time<milliseconds> when = sys_days(year(2024) / February / 29) + hours(13) + minutes(45) + seconds(10) + milliseconds(250);
  fs::last_write_time(file, file_clock::from_sys(when));
}

std::vector<unsigned> Fields(const SystemTime& time) {
  std::vector<unsigned> fields;
  for (std::size_t offset = 0; offset < ORVAN_SYSTEMTIME_SIZE; offset += 2) fields.push_back(recordGetU16(time.data(), offset));
  return fields;
}
const std::vector<unsigned> kLeapDay{2024, 2, 4, 29, 13, 45, 10, 250};

class ExclusionLibrariesTest : public TempMachineTest {
 protected:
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
  fs::copy_file(fs::path(productFolder()) / platform::hostFileName("Webx_cfg.dll"), install / platform::hostFileName("Webx_cfg.dll"));
  setInstallFolder(install);
  ASSERT_EQ(WebExclusionLibrary::Load(), 0);
  EXPECT_EQ(WebExclusionLibrary::Load(), 0);  // already loaded
  EXPECT_EQ(WebExclusionLibrary::GetDataDate(time.data(), text, sizeof text), WEBX_CFG_NO_DATA_FILE);

  writeFile(install / WEBX_CFG_DATA_FILE, "; none\n");
  setLeapDayTime(install / WEBX_CFG_DATA_FILE);
  ASSERT_EQ(WebExclusionLibrary::GetDataDate(time.data(), text, sizeof text), 0);
  EXPECT_EQ(Fields(time), kLeapDay);
  EXPECT_STREQ(text, "WebExcl.dat");
  char small[4];
  ASSERT_EQ(WebExclusionLibrary::GetDataDate(time.data(), small, sizeof small), 0);
  EXPECT_STREQ(small, "Web");
  EXPECT_EQ(WebExclusionLibrary::GetDataDate(nullptr, text, sizeof text), WEBX_CFG_BAD_PARAMETER);

  WebExclusionLibrary::Unload();
  EXPECT_FALSE(WebExclusionLibrary::Loaded());
  EXPECT_EQ(WebExclusionLibrary::GetDataDate(time.data(), text, sizeof text), -1);
}

TEST_F(ExclusionLibrariesTest, WebExclusionLibraryWithoutOneEntryPointIsReleased) {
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

}  // namespace
