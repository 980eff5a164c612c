// The machine's folders as another local user could prepare them: planted links, folders of
// someone else, folders others may write. The platform refuses them and writes nothing there.
#include "other_user.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/machine.h"
#include "platform/registry.h"
#include "platform/sync.h"
#include "temp_machine.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Reads the whole file as raw bytes; a missing or unreadable file gives an empty string.
std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Permission bits of the path itself, with the file-type bits masked off; lstat is used so a link
// is not followed. A missing path gives 0, which no expected mode equals.
mode_t modeOf(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Each test runs in a TempMachine and gets a victim file, mode 0600 with the content "precious",
// for planted links to point at, so a write through a link would show.
class MachineFolders : public TempMachineTest {
 protected:
  void SetUp() override {
    // chown to kOtherUser and runAsUser need root; without it every test of this fixture is
    // skipped.
    if (!canActAsOtherUsers()) GTEST_SKIP() << "acting as another user needs root";
    victim = machine.scratch() / "victim";
    std::ofstream(victim) << "precious";
    ::chmod(victim.c_str(), 0600);
  }
  // The per-user folder name is the numeric user id, the same name the plant functions create
  // under "users" and "sessions".
  fs::path user() const { return std::to_string(currentUserId()); }
  fs::path victim;
};

enum class Folder { Machine, User, Session };

// Maps the selector to its platform call; the trailing return only serves compilers that do not
// treat the switch as exhaustive.
fs::path folderOf(Folder which) {
  switch (which) {
    case Folder::Machine: return machineFolder();
    case Folder::User: return userFolder();
    case Folder::Session: return sessionFolder();
  }
  return {};
}

// One planted condition: plant gets the fresh machine's root and an empty folder of the other
// side, and must leave the platform's folder for `folder` unusable.
struct Planted {
  const char* name;
  std::function<void(const fs::path& root, const fs::path& victimFolder)> plant;
  Folder folder;  // the one the platform must refuse
};

TEST_F(MachineFolders, FoldersPreparedByAnotherUserAreRefused) {
  const fs::path me = user();
  const Planted cases[] = {
      {"session folder of another user",
       [&](const fs::path& root, const fs::path&) {
         // The session folder named after this user is handed to kOtherUser.
         fs::create_directories(root / "sessions" / me);
         ASSERT_EQ(::chown((root / "sessions" / me).c_str(), kOtherUser, kOtherUser), 0);
       },
       Folder::Session},
      {"user folder of another user",
       [&](const fs::path& root, const fs::path&) {
         fs::create_directories(root / "users" / me);
         ASSERT_EQ(::chown((root / "users" / me).c_str(), kOtherUser, kOtherUser), 0);
       },
       Folder::User},
      {"user folder a link to another folder",
       [&](const fs::path& root, const fs::path& target) {
         fs::create_directories(root / "users");
         // The user folder is a link into the other side's folder, so anything the platform
         // created there would land in target.
         fs::create_directory_symlink(target, root / "users" / me);
       },
       Folder::User},
      {"machine folder a link",
       [&](const fs::path& root, const fs::path& target) { fs::create_directory_symlink(target, root / "machine"); },
       Folder::Machine},
      {"sessions folder of another user",
       [&](const fs::path& root, const fs::path&) {
         fs::create_directories(root / "sessions");
         ASSERT_EQ(::chown((root / "sessions").c_str(), kOtherUser, kOtherUser), 0);
       },
       Folder::Session},
      {"user folder everyone may write, not sticky",
       [&](const fs::path& root, const fs::path&) {
         fs::create_directories(root / "users" / me);
         // Mode 0777 without the sticky bit lets anyone replace entries, which is refused even
         // though the folder was made by this user.
         fs::permissions(root / "users" / me, fs::perms(0777));
       },
       Folder::User},
  };
  // Each case gets its own TempMachine, so one plant cannot affect the next case; target starts
  // empty so any write through a link shows in the final is_empty check.
  for (const Planted& c : cases) {
    SCOPED_TRACE(c.name);
    TempMachine fresh;
    const fs::path target = fresh.scratch() / "theirs";
    fs::create_directories(target);
    c.plant(fresh.root(), target);
    // The error is reset first, so kAccessDenied can only come from this folder lookup.
    setLastError(kSuccess);
    // The refused folder must come back as an empty path.
    EXPECT_TRUE(folderOf(c.folder).empty());
    EXPECT_EQ(lastError(), kAccessDenied);
    // Nothing is written through the refused folder either.
    RegKey key;
    // Machine cases probe the machine hive, user cases the user hive, and session cases create a
    // Local mutex; each attempt must fail.
    const RegRoot root = c.folder == Folder::Machine ? RegRoot::LocalMachine : RegRoot::CurrentUser;
    if (c.folder != Folder::Session) {
      EXPECT_NE(RegKey::create(root, "Software\\Planted", key), kSuccess);
    } else {
      EXPECT_FALSE(createMutex("Local\\Planted", false, false));
    }
    // Nothing may have been created inside the other side's folder through a link.
    EXPECT_TRUE(fs::is_empty(target));
  }
}

TEST_F(MachineFolders, ARootOfAnotherUserIsRefused) {
  // As "/tmp/orvan-machine-<uid>" was: made by someone else before this user's first run.
  ASSERT_EQ(::chown(machine.root().c_str(), kOtherUser, kOtherUser), 0);
  // With the root owned by another user, neither the root nor the machine folder is handed out,
  // and the machine hive cannot be opened even to read.
  EXPECT_TRUE(machineRoot().empty());
  EXPECT_TRUE(machineFolder().empty());
  RegKey key;
  EXPECT_EQ(RegKey::open(RegRoot::LocalMachine, "", RegAccess::Read, key), kAccessDenied);
  // A root owned by uid 0 is accepted, so the machine folder is available again; the refusal above
  // came from the owner alone.
  ASSERT_EQ(::chown(machine.root().c_str(), 0, 0), 0);
  EXPECT_FALSE(machineFolder().empty());
}

TEST_F(MachineFolders, WithoutAHomeThereIsNoRootAndNoSharedFallback) {
  // A user without an account: no $HOME, no password entry, no $ORVAN_ROOT.
  const fs::path oldFallback = fs::temp_directory_path() / ("orvan-machine-" + std::to_string(kOtherUser));
  // The error code keeps remove_all from throwing when there is nothing to remove.
  std::error_code ec;
  fs::remove_all(oldFallback, ec);
  // The child runs as kOtherUser without those variables; its code tells which check failed: 1 a
  // root was found, 2 the wrong error, 3 a user hive was still created.
  const int code = runAsUser(kOtherUser, [] {
    ::unsetenv("ORVAN_ROOT");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    if (!machineRoot().empty()) return 1;
    if (lastError() != kPathNotFound) return 2;
    RegKey key;
    return RegKey::create(RegRoot::CurrentUser, "Software\\X", key) == kSuccess ? 3 : 0;
  });
  EXPECT_EQ(code, 0);
  // No fallback root may have been made in the shared temp folder either.
  EXPECT_FALSE(fs::exists(oldFallback));
}

TEST_F(MachineFolders, PerUserFoldersAndHivesArePrivateSharedOnesInstalled) {
  // The machine-wide folders are prepared before any hive is made.
  machine.installSharedFolders();
  RegKey key;
  // Writing a value makes the hive and its -wal and -shm files exist before their modes are
  // checked.
  ASSERT_EQ(RegKey::create(RegRoot::CurrentUser, "Software\\Mine", key), kSuccess);
  ASSERT_EQ(key.writeDword("v", 1), kSuccess);
  ASSERT_EQ(RegKey::create(RegRoot::LocalMachine, "SOFTWARE\\Shared", key), kSuccess);
  // Per-user folders and hive files are open to their owner only; the machine hive and its
  // companions are readable by all.
  EXPECT_EQ(modeOf(userFolder()), 0700u);
  EXPECT_EQ(modeOf(sessionFolder()), 0700u);
  EXPECT_EQ(modeOf(userFolder() / "registry.hive"), 0600u);
  EXPECT_EQ(modeOf(machineFolder() / "registry.hive"), 0644u);
  for (const char* suffix : {"-wal", "-shm"}) {
    EXPECT_EQ(modeOf(userFolder() / ("registry.hive" + std::string(suffix))), 0600u) << suffix;
    EXPECT_EQ(modeOf(machineFolder() / ("registry.hive" + std::string(suffix))), 0644u) << suffix;
  }

  // Another user works in the same machine: its own private folders, the shared objects,
  // the machine hive read, this user's hive out of reach.
  const fs::path myHive = userFolder() / "registry.hive";
  // Runs as kOtherUser in the same machine; each failing step returns its own code: 1 its hive, 2
  // a Global mutex, 3 a Local one, 4 reading the machine hive, 5 this user's hive could be opened,
  // 6 its folder is not its own or not 0700.
  const int code = runAsUser(kOtherUser, [&] {
    RegKey own;
    if (RegKey::create(RegRoot::CurrentUser, "Software\\Theirs", own) != kSuccess) return 1;
    if (!createMutex("Global\\SharedByAll", false, true)) return 2;
    if (!createMutex("Local\\TheirsOnly", false, false)) return 3;
    RegKey shared;
    if (RegKey::open(RegRoot::LocalMachine, "SOFTWARE\\Shared", RegAccess::Read, shared) != kSuccess) return 4;
    if (::open(myHive.c_str(), O_RDONLY) >= 0) return 5;
    struct stat st {};
    // Inside the child, userFolder() is kOtherUser's own folder.
    if (::stat(userFolder().c_str(), &st) != 0 || st.st_uid != kOtherUser || (st.st_mode & 0777) != 0700) return 6;
    return 0;
  });
  EXPECT_EQ(code, 0);
}

TEST_F(MachineFolders, PerUserFoldersLeftOpenByAnOlderVersionAreNarrowed) {
  // A 0755 folder owned by the right user is kept and narrowed to 0700 rather than refused.
  fs::create_directories(machine.root() / "users" / user());
  fs::permissions(machine.root() / "users" / user(), fs::perms(0755));
  EXPECT_FALSE(userFolder().empty());
  EXPECT_EQ(modeOf(userFolder()), 0700u);
}

// ---- Temporary files and whole-file replacement ----

TEST_F(MachineFolders, TempFilesAreOpenPrivateAndDistinct) {
  const fs::path folder = machine.scratch();
  std::set<fs::path> names;
  // Fifty files in a row check that names do not repeat.
  for (int i = 0; i < 50; ++i) {
    // Each TempFile is destroyed uncommitted at the end of its iteration; the check after the loop
    // expects that to remove its file.
    TempFile file(folder, "sos");
    ASSERT_TRUE(file.valid()) << errorText(lastError());
    EXPECT_EQ(file.path().parent_path(), folder);
    // isTempName recognises names TempFile makes for a prefix; the check after the loop shows a
    // similar plain name is not one.
    EXPECT_TRUE(TempFile::isTempName(file.path().filename().string(), "sos")) << file.path();
    EXPECT_EQ(modeOf(file.path()), 0600u);
    names.insert(file.path());
  }
  // Fifty distinct paths in the set means no name came back twice.
  EXPECT_EQ(names.size(), 50u);
  for (const fs::path& name : names) EXPECT_FALSE(fs::exists(name)) << "an unfinished file was left";
  EXPECT_FALSE(TempFile::isTempName("sos0123.tmp", "sos"));
}

TEST_F(MachineFolders, TempFileRefusesBadPlaces) {
  // A missing folder is kPathNotFound; a prefix such as "../x", which would leave the folder, is
  // kInvalidParameter.
  EXPECT_FALSE(TempFile(machine.scratch() / "missing", "x").valid());
  EXPECT_EQ(lastError(), kPathNotFound);
  EXPECT_FALSE(TempFile(machine.scratch(), "../x").valid());
  EXPECT_EQ(lastError(), kInvalidParameter);
}

TEST_F(MachineFolders, ALinkSwappedInIsNeverWrittenThrough) {
  const fs::path folder = machine.scratch();
  TempFile file(folder, "state");
  ASSERT_TRUE(file.valid());
  // Another user swaps a link in at the temporary name and at the final one.
  ASSERT_EQ(::unlink(file.path().c_str()), 0);
  fs::create_symlink(victim, file.path());
  fs::create_symlink(victim, folder / "final");
  // The write still succeeds; only commit reports the swap, with kWriteFault.
  ASSERT_TRUE(file.write(std::vector<std::uint8_t>{'n', 'e', 'w'}));
  EXPECT_FALSE(file.commit("final", 0644)) << "the swapped-in link was put in place";
  EXPECT_EQ(lastError(), kWriteFault);
  // The victim keeps its content and mode, so neither the data nor commit's 0644 went through
  // either link.
  EXPECT_EQ(readText(victim), "precious");
  EXPECT_EQ(modeOf(victim), 0600u);

  // Untouched, the same file commits over the planted final link without following it.
  TempFile second(folder, "state");
  ASSERT_TRUE(second.write(std::vector<std::uint8_t>{'n', 'e', 'w'}));
  ASSERT_TRUE(second.commit("final", 0644));
  EXPECT_EQ(readText(victim), "precious");
  EXPECT_FALSE(fs::is_symlink(folder / "final"));
  EXPECT_EQ(readText(folder / "final"), "new");
  EXPECT_EQ(modeOf(folder / "final"), 0644u);
}

TEST_F(MachineFolders, ReplaceAndCreateOnce) {
  const fs::path file = machine.scratch() / "data";
  const std::vector<std::uint8_t> one{'1'}, two{'2'};
  // data starts as a link to the victim.
  fs::create_symlink(victim, file);
  EXPECT_EQ(createFileOnce(file, one, 0600), kFileExists);  // the name is taken, even by a link
  // replaceFile replaces the link rather than writing through it, and applies the mode given.
  EXPECT_EQ(replaceFile(file, one, 0640), kSuccess);
  EXPECT_EQ(readText(victim), "precious");
  EXPECT_EQ(readText(file), "1");
  EXPECT_EQ(modeOf(file), 0640u);
  // createFileOnce never overwrites: "2" is refused and "1" stays.
  EXPECT_EQ(createFileOnce(file, two, 0600), kFileExists);
  EXPECT_EQ(readText(file), "1");
  const fs::path fresh = machine.scratch() / "fresh";
  EXPECT_EQ(createFileOnce(fresh, two, 0600), kSuccess);
  EXPECT_EQ(readText(fresh), "2");
  EXPECT_EQ(modeOf(fresh), 0600u);
  // Nothing but the two files is left in the folder.
  std::size_t entries = 0;
  // Counting entries catches temporary files that replaceFile or createFileOnce left behind.
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(machine.scratch())) ++entries;
  EXPECT_EQ(entries, 3u);  // data, fresh, victim
}

}  // namespace

namespace {

// Each case gives the config text and the root and group expected; an empty root and group means
// the whole text is refused. The ".." case shows the root is normalised; relative and "~" roots
// and the text with an embedded NUL, kept by giving the length 10, are refused.
TEST(MachineRootConfig, FirstLineThatIsNoCommentNamesAnAbsoluteRootThenAGroupMayFollow) {
  const struct {
    std::string text;
    std::string root;
    std::string group;
  } cases[] = {
      {"/var/lib/orvan\n", "/var/lib/orvan", ""},
      {"# machine of all users\n\n  /var/lib/orvan  \r\n/ignored\n", "/var/lib/orvan", ""},
      {"/srv/a/../orvan", "/srv/orvan", ""},
      {"/with blank/root\n", "/with blank/root", ""},
      {"relative/root\n", "", ""},
      {"~/orvan\n", "", ""},
      {"# only a comment\n", "", ""},
      {"", "", ""},
      {std::string("/var/\0lib\n", 10), "", ""},
      {"/var/lib/orvan\ngroup orvan\n", "/var/lib/orvan", "orvan"},
      {"/var/lib/orvan\n# shared report\ngroup\t 64999 \r\n", "/var/lib/orvan", "64999"},
      {"/var/lib/orvan\ngroup _orvan-av2\n", "/var/lib/orvan", "_orvan-av2"},
      // A group line before the root is no root; a bad or second group refuses the whole file.
      {"group orvan\n/var/lib/orvan\n", "", ""},
      {"/var/lib/orvan\ngroup ../etc\n", "", ""},
      {"/var/lib/orvan\ngroup Orvan\n", "", ""},
      {"/var/lib/orvan\ngroup \n", "", ""},
      {"/var/lib/orvan\ngroup 1234567890\n", "", ""},
      {"/var/lib/orvan\ngroup " + std::string(33, 'a') + "\n", "", ""},
      {"/var/lib/orvan\ngroup orvan\ngroup staff\n", "", ""},
  };
  for (const auto& c : cases) {
    const MachineConfig config = parseMachineConfig(c.text);
    // Compared as paths, so the expected root goes through the same path form.
    EXPECT_EQ(config.root, fs::path(c.root)) << c.text;
    EXPECT_EQ(config.group, c.group) << c.text;
  }
}

}  // namespace
