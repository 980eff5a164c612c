#include "platform/error.h"
#include "platform/folders.h"
#include "platform/machine.h"
#include "temp_machine.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace platform;

namespace {

TEST_F(TempMachineTest, SpecialFoldersLiveInTheEmulatedMachine) {
  struct Case {
    int id;
    fs::path expected;
  } cases[] = {
      {28, userFolder() / "AppData" / "Local"},
      {26, userFolder() / "AppData" / "Roaming"},
      {35, machineFolder() / "ProgramData"},
      {5, userFolder() / "Documents"},
  };
  for (const Case& c : cases) {
    SpecialFolder which{};
    ASSERT_TRUE(specialFolderFromId(c.id, which)) << c.id;
    fs::path folder = specialFolder(which);
    EXPECT_EQ(folder, c.expected) << c.id;
    EXPECT_TRUE(fs::is_directory(folder)) << c.id;
    EXPECT_EQ(folder.string().rfind(machine.root().string(), 0), 0u) << c.id;
  }
  SpecialFolder which{};
  EXPECT_FALSE(specialFolderFromId(0, which));
  EXPECT_FALSE(specialFolderFromId(36, which));
}

TEST_F(TempMachineTest, UniqueTempFilesArePrivateAndDistinct) {
  const fs::path folder = machine.scratch();
  std::set<fs::path> names;
  for (int i = 0; i < 50; ++i) {
    fs::path file = uniqueTempFile(folder, "sos");
    ASSERT_FALSE(file.empty()) << errorText(lastError());
    EXPECT_EQ(file.parent_path(), folder);
    EXPECT_EQ(file.filename().string().rfind("sos", 0), 0u);
    EXPECT_EQ(file.extension(), ".tmp");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 0);
    names.insert(file);
  }
  EXPECT_EQ(names.size(), 50u);
}

TEST_F(TempMachineTest, UniqueTempFileRefusesBadPlaces) {
  EXPECT_TRUE(uniqueTempFile(machine.scratch() / "missing", "x").empty());
  EXPECT_EQ(lastError(), kPathNotFound);
  EXPECT_TRUE(uniqueTempFile(machine.scratch(), "../x").empty());
  EXPECT_EQ(lastError(), kInvalidParameter);
}

TEST(TempFolder, FollowsTmpdir) {
  const char* old = std::getenv("TMPDIR");
  std::string saved = old ? old : "";
  ::setenv("TMPDIR", "/", 1);
  EXPECT_EQ(tempFolder(), fs::path("/"));
  ::setenv("TMPDIR", "/no/such/folder", 1);
  EXPECT_EQ(tempFolder(), fs::path("/tmp"));
  if (old) ::setenv("TMPDIR", saved.c_str(), 1); else ::unsetenv("TMPDIR");
}

}  // namespace
