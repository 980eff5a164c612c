// The hive files themselves: damaged or foreign files are refused and left as they are;
// read-only files and folders make write access fail, also for the superuser and for a user
// who does not own the machine hive.
#include "platform/machine.h"
#include "platform/registry.h"

#include "child_process.h"
#include "temp_machine.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <random>

using namespace platform;
namespace fs = std::filesystem;

namespace {

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The machine hive file that these tests fill, damage or make read-only.
fs::path machineHive() { return machineFolder() / "registry.hive"; }

// A hive with enough data to span many pages.
void fillMachineHive() {
  // Writes 200 String values, each 200 repeats of one letter plus a terminating zero. Value i uses
  // 'a' + i % 26, so value 2 holds 'c' and value 3 holds 'd', as checked below.
  std::vector<RegChange> changes;
  for (int i = 0; i < 200; ++i) {
    const std::string text(200, static_cast<char>('a' + i % 26));
    std::vector<std::uint8_t> data(text.begin(), text.end());
    data.push_back(0);
    changes.push_back({RegChange::Kind::SetValue,
                       RegRoot::LocalMachine,
                       "SOFTWARE\\Filler",
                       {"value " + std::to_string(i), RegType::String, data}});
  }
  ASSERT_EQ(regApply(changes), kSuccess);
}

// Moves the write-ahead file into the hive and empties it, so that damage done to the hive
// file is not hidden by newer copies of its pages.
void checkpointMachineHive() {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(machineHive().c_str(), &db), SQLITE_OK);
  // TRUNCATE copies the write-ahead pages into the database file and empties the write-ahead file.
  EXPECT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// The same, written by another process, so that this one first meets the file when it is damaged.
void fillMachineHiveElsewhere() {
  // Failures inside the child do not reach this process's result, so HasFailure is turned into
  // exit status 1 and checked here.
  ASSERT_EQ(runInChild([] {
              fillMachineHive();
              regCloseHives();  // as at the end of a program
              checkpointMachineHive();
              return ::testing::Test::HasFailure() ? 1 : 0;
            }),
            0);
}

void makeSqliteFile(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

// One way of making a bad hive file. Its name is printed by PrintTo and becomes the suffix of the
// test name.
struct BadHive {
  const char* name;
  std::function<void(const fs::path&)> make;
};
void PrintTo(const BadHive& hive, std::ostream* out) { *out << hive.name; }

class DamagedHive : public TempMachineTest, public ::testing::WithParamInterface<BadHive> {};

TEST_P(DamagedHive, IsRefusedAndNeverRewritten) {
  const fs::path file = machineHive();
  // The bad file is written before anything in this test touches the machine hive.
  GetParam().make(file);
  const std::string before = readBytes(file);
  ASSERT_FALSE(before.empty());

  RegKey key;
  // Every read, create, delete and batch on the local-machine root must fail with kBadDatabase,
  // and lastError keeps that code afterwards.
  EXPECT_EQ(RegKey::open(RegRoot::LocalMachine, "SOFTWARE\\Filler", RegAccess::Read, key), kBadDatabase);
  EXPECT_EQ(RegKey::open(RegRoot::LocalMachine, "", RegAccess::Read, key), kBadDatabase);
  EXPECT_EQ(RegKey::create(RegRoot::LocalMachine, "SOFTWARE\\New", key), kBadDatabase);
  EXPECT_EQ(regDeleteKey(RegRoot::LocalMachine, "SOFTWARE\\Filler"), kBadDatabase);
  EXPECT_EQ(regApply({{RegChange::Kind::CreateKey, RegRoot::LocalMachine, "SOFTWARE\\X", {}}}), kBadDatabase);
  EXPECT_EQ(lastError(), kBadDatabase);
  EXPECT_TRUE(readBytes(file) == before) << "the hive file was changed";
  // No rollback journal may appear next to the refused file.
  EXPECT_FALSE(fs::exists(file.string() + "-journal"));

  // The user's hive is another file and still works.
  EXPECT_EQ(RegKey::create(RegRoot::CurrentUser, "SOFTWARE\\New", key), kSuccess);
  EXPECT_TRUE(readBytes(file) == before) << "the hive file was changed";
}

// A fixed seed gives the same bytes on every run, so each case is repeatable.
std::string randomBytes(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedHive,
    ::testing::Values(
        BadHive{"RandomBytes", [](const fs::path& f) { writeBytes(f, randomBytes(8192, 1)); }},
        BadHive{"Text", [](const fs::path& f) { writeBytes(f, "REGEDIT4\\r\\n\\r\\n[HKEY_LOCAL_MACHINE\\X]\\r\n"); }},
        BadHive{"SqliteHeaderThenNoise",
                [](const fs::path& f) { writeBytes(f, std::string("SQLite format 3\0", 16) + randomBytes(4080, 2)); }},
        BadHive{"ForeignDatabase",
                [](const fs::path& f) {
                  makeSqliteFile(
                      f, "CREATE TABLE customers(id INTEGER, name TEXT); INSERT INTO customers VALUES(1, 'x');");
                }},
        BadHive{"HiveWithAnExtraTable",
                [](const fs::path& f) {
                  // A real hive built by a child is then changed through SQLite here, gaining an
                  // extra table (or, in the next case, a trigger).
                  fillMachineHiveElsewhere();
                  makeSqliteFile(f, "CREATE TABLE extra(x)");
                }},
        BadHive{"HiveWithATrigger",
                [](const fs::path& f) {
                  fillMachineHiveElsewhere();
                  makeSqliteFile(f, "CREATE TRIGGER t AFTER INSERT ON vals BEGIN DELETE FROM vals; END");
                }},
        BadHive{"Truncated",
                [](const fs::path& f) {
                  fillMachineHiveElsewhere();
                  std::string bytes = readBytes(f);
                  // Keeps only the first half of the file.
                  writeBytes(f, bytes.substr(0, bytes.size() / 2));
                }},
        BadHive{"DamagedPages",
                [](const fs::path& f) {
                  fillMachineHiveElsewhere();
                  std::string bytes = readBytes(f);
                  // Overwrites the first 64 bytes of every 4096-byte block after the first one,
                  // leaving the header block intact. For a 40960-byte file that hits offsets 4096,
                  // 8192 and so on up to 36864.
                  for (std::size_t i = 4096; i < bytes.size(); i += 4096) bytes.replace(i, 64, randomBytes(64, 3));
                  writeBytes(f, bytes);
                }}),
    [](const ::testing::TestParamInfo<BadHive>& p) { return p.param.name; });

using HiveFile = TempMachineTest;

// A file damaged under a connection this process already holds is noticed too. (Written by
// another process, so the pages are in the file itself: a page this process still has a newer
// copy of in the write-ahead file is not damaged for it.)
TEST_F(HiveFile, DamageWhileOpenIsNoticedAndNotRepaired) {
  fillMachineHiveElsewhere();
  RegKey key;
  ASSERT_EQ(RegKey::open(RegRoot::LocalMachine, "SOFTWARE\\Filler", RegAccess::Write, key), kSuccess);
  const fs::path file = machineHive();
  {
    // Overwrites the first 100 bytes in place without truncating, while the key's handle stays
    // open.
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp(0);
    stream << randomBytes(100, 4);
  }
  const std::string damaged = readBytes(file);
  std::string text;
  // Both the read and the write through the existing handle report the damage, and the file is
  // left exactly as damaged.
  EXPECT_EQ(key.readString("value 1", text), kBadDatabase);
  EXPECT_EQ(key.writeString("value 1", "new"), kBadDatabase);
  EXPECT_TRUE(readBytes(file) == damaged) << "the hive file was changed";
}

TEST_F(HiveFile, HandlesOfAReplacedHiveSeeTheirKeyDeleted) {
  fillMachineHive();
  RegKey key;
  ASSERT_EQ(RegKey::open(RegRoot::LocalMachine, "SOFTWARE\\Filler", RegAccess::Write, key), kSuccess);
  const fs::path file = machineHive();
  // Renaming the file away makes the open handle report kKeyDeleted.
  fs::rename(file, machineFolder() / "old.hive");
  std::string text;
  EXPECT_EQ(key.readString("value 1", text), kKeyDeleted);
  fillMachineHive();  // a new hive with the same key path
  // Even a new hive holding the same key path does not revive the old handle; only a freshly
  // opened key can read from it.
  EXPECT_EQ(key.readString("value 1", text), kKeyDeleted);
  EXPECT_EQ(key.writeString("value 1", "x"), kKeyDeleted);
  RegKey fresh;
  ASSERT_EQ(RegKey::open(RegRoot::LocalMachine, "SOFTWARE\\Filler", RegAccess::Read, fresh), kSuccess);
  EXPECT_EQ(fresh.readString("value 1", text), kSuccess);
}

// Every write path on the machine roots, ClassesRoot included, must fail with kAccessDenied.
// Reading still returns value 2 as 200 'c' characters.
void expectReadOnlyMachine() {
  RegKey key;
  EXPECT_EQ(RegKey::open(RegRoot::LocalMachine, "SOFTWARE\\Filler", RegAccess::Write, key), kAccessDenied);
  EXPECT_EQ(RegKey::create(RegRoot::LocalMachine, "SOFTWARE\\Filler", key), kAccessDenied);
  EXPECT_EQ(RegKey::create(RegRoot::ClassesRoot, ".x", key), kAccessDenied);
  EXPECT_EQ(regDeleteKey(RegRoot::LocalMachine, "SOFTWARE\\Filler"), kAccessDenied);
  EXPECT_EQ(regApply({{RegChange::Kind::CreateKey, RegRoot::LocalMachine, "SOFTWARE\\X", {}}}), kAccessDenied);
  ASSERT_EQ(RegKey::open(RegRoot::LocalMachine, "SOFTWARE\\Filler", RegAccess::Read, key), kSuccess);
  std::string text;
  EXPECT_EQ(key.readString("value 2", text), kSuccess);
  EXPECT_EQ(text, std::string(200, 'c'));
}

TEST_F(HiveFile, ReadOnlyHiveFileRefusesWriteAccess) {
  fillMachineHive();
  RegKey writer;
  ASSERT_EQ(RegKey::open(RegRoot::LocalMachine, "SOFTWARE\\Filler", RegAccess::Write, writer), kSuccess);
  // Leaves only read permission on the file for everyone; the bytes taken next must survive the
  // refused writes.
  fs::permissions(machineHive(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string before = readBytes(machineHive());
  expectReadOnlyMachine();
  EXPECT_TRUE(readBytes(machineHive()) == before) << "the hive file was changed";
  // Restoring owner write makes creating a key and writing a value work again.
  fs::permissions(machineHive(), fs::perms::owner_write, fs::perm_options::add);
  RegKey key;
  EXPECT_EQ(RegKey::create(RegRoot::LocalMachine, "SOFTWARE\\Filler\\Again", key), kSuccess);
  EXPECT_EQ(key.writeDword("ok", 1), kSuccess);
}

TEST_F(HiveFile, ReadOnlyHiveFolderRefusesWriteAccess) {
  fillMachineHive();
  // Taking write permission away from the folder alone is enough to refuse every write, even
  // though the hive file keeps its own permissions.
  fs::permissions(machineFolder(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  expectReadOnlyMachine();
  fs::permissions(machineFolder(), fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(HiveFile, MissingHiveInAReadOnlyFolderCannotBeCreated) {
  fs::permissions(machineFolder(), fs::perms::owner_read | fs::perms::owner_exec);
  RegKey key;
  // Creating a key would need the missing file and is refused, while opening the root for reading
  // succeeds without creating the file.
  EXPECT_EQ(RegKey::create(RegRoot::LocalMachine, "SOFTWARE", key), kAccessDenied);
  EXPECT_EQ(RegKey::open(RegRoot::LocalMachine, "", RegAccess::Read, key), kSuccess);
  EXPECT_FALSE(fs::exists(machineHive()));
  fs::permissions(machineFolder(), fs::perms::owner_write, fs::perm_options::add);
}

// What the administrator probe sees as a user who does not own the machine: reading works,
// opening for writing is refused.
TEST_F(HiveFile, AnotherUserReadsButCannotWriteTheMachineHive) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  fillMachineHive();
  regCloseHives();  // this process's writes moved into the file: the bytes compared below
  const std::string before = readBytes(machineHive());
  // The child takes uid and gid 65534 and returns a distinct code for each failed step. 10 means
  // the switch failed, and 11 to 15 are the registry checks in order.
  const int result = runInChild([] {
    if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0) return 10;
    RegKey key;
    if (RegKey::open(RegRoot::LocalMachine, "SOFTWARE\\Filler", RegAccess::Read, key) != kSuccess) return 11;
    std::string text;
    if (key.readString("value 3", text) != kSuccess || text != std::string(200, 'd')) return 12;
    // The key readable just above must be refused when opened for writing.
    if (RegKey::open(RegRoot::LocalMachine, "SOFTWARE\\Filler", RegAccess::Write, key) != kAccessDenied) return 13;
    if (RegKey::create(RegRoot::LocalMachine, "SOFTWARE\\Mine", key) != kAccessDenied) return 14;
    if (regDeleteKey(RegRoot::LocalMachine, "SOFTWARE\\Filler") != kAccessDenied) return 15;
    return 0;
  });
  EXPECT_EQ(result, 0);
  // The refused writes must leave the hive's bytes as they were before the child ran.
  EXPECT_TRUE(readBytes(machineHive()) == before) << "the hive file was changed";
}

}  // namespace
