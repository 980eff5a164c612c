/*
 * Tests that special folders resolve inside the temporary emulated machine set up by
 * TempMachineTest. It also checks that the temp folder follows TMPDIR and falls back to /tmp when
 * that folder does not exist.
 */
#include "platform/folders.h"
#include "platform/error.h"
#include "platform/machine.h"
#include "temp_machine.h"

#include <gtest/gtest.h>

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
    // rfind with start position 0 can only match at the front, so a result of 0 means the folder
    // path begins with the machine root.
    EXPECT_EQ(folder.string().rfind(machine.root().string(), 0), 0u) << c.id;
  }
  SpecialFolder which{};
  EXPECT_FALSE(specialFolderFromId(0, which));
  EXPECT_FALSE(specialFolderFromId(36, which));
}

TEST(TempFolder, FollowsTmpdir) {
  const char* old = std::getenv("TMPDIR");
  // Copied before setenv, because the pointer returned by getenv may not stay valid once the
  // variable is changed.
  std::string saved = old ? old : "";
  ::setenv("TMPDIR", "/", 1);
  EXPECT_EQ(tempFolder(), fs::path("/"));
  ::setenv("TMPDIR", "/no/such/folder", 1);
  EXPECT_EQ(tempFolder(), fs::path("/tmp"));
  if (old)
    ::setenv("TMPDIR", saved.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
}

}  // namespace
