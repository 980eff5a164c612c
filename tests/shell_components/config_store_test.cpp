// The configuration store library through the console's binding.
#include "install_folder.h"
#include "legacy_seal.h"
#include "platform/library.h"
#include "product/ConfigStore.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QStringList>

#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Runs a program to its end: its exit code, or -1 when it did not exit normally.
int runProgram(const std::string& program, const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  QProcess process;
  process.start(QString::fromStdString(program), list);
  // Waits up to 30 seconds; a timeout or a death by signal, such as strace's injected KILL, gives
  // -1 rather than an exit code.
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) return -1;
  return process.exitCode();
}

// Reads the whole file in binary; a missing file yields an empty string because the stream simply
// fails.
std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test gets a fresh install folder holding the library and its default data; TearDown unloads
// because the binding is static and would otherwise outlive the test.
class ConfigStoreTest : public InstallFolderTest {
 protected:
  void SetUp() override { folder = makeInstallFolder({"ZirCfg.so", "ZirCfgDefault.dat"}); }
  void TearDown() override { ConfigStore::Unload(); }

  // Load takes the folder with a trailing separator. A failed ASSERT returns from this helper
  // only, so callers go on.
  void loadAndRead(std::int32_t expectedRead) {
    ASSERT_EQ(ConfigStore::Load(withSeparator(folder).c_str()), 0);
    ASSERT_EQ(ConfigStore::ReadConfigFile(), expectedRead);
  }
  // Unloads and loads again, so later reads come from the file and not from memory; ZIRCFG_OK is
  // the code when a saved file exists.
  void reload(std::int32_t expectedRead = ZIRCFG_OK) {
    ConfigStore::Unload();
    loadAndRead(expectedRead);
  }

  fs::path folder;
};

struct DefaultDword {
  std::uint32_t group, value, expected;
};

// Every (group, value) number pair the console reads, with its installed default.
const DefaultDword kDefaultDwords[] = {
    {1, 0x40001, 0},      {1, 0x40002, 8080},   {1, 0x40003, 0},      {1, 0x40004, 1},      {1, 0x40005, 1},
    {1, 0x4000A, 1},      {1, 0x4000C, 0},      {1, 0x4000E, 0},      {1, 0x4000F, 1},      {0x1001, 5, 0},
    {0x2001, 0x50001, 1}, {0x2001, 14, 1},      {0x2001, 15, 1},      {0x2001, 16, 1},      {0x2001, 18, 1},
    {0x2001, 28, 1},      {0x2001, 0x30008, 1}, {0x2002, 0x60001, 1}, {0x2002, 15, 1},      {0x2002, 17, 1},
    {0x2002, 28, 1},      {0x2002, 0x60005, 1}, {0x2002, 0x60008, 1}, {0x2002, 0x6000A, 1}, {0x2003, 0x70001, 1},
    {0x2003, 0x30001, 1}, {0x2004, 0x80001, 1}, {0x2004, 0x30001, 1}, {0x2005, 0x90001, 1}, {0x2006, 0xA0001, 1},
    {0x2007, 0xB0001, 1}, {0x2007, 0x30001, 1}, {0x2008, 0xC0001, 1}, {0x2009, 0xD0001, 1}, {0x200A, 0xE0001, 1},
    {0x200B, 0xF0001, 1}, {0x200B, 15, 1},
};

// A fresh folder reads with ZIRCFG_READ_DEFAULTS. Every listed pair must be a number with its
// default, and the state must carry the DEFAULTS flag.
TEST_F(ConfigStoreTest, FreshInstallReadsTheDefaultsWithCode8) {
  loadAndRead(ZIRCFG_READ_DEFAULTS);
  for (const auto& d : kDefaultDwords) {
    SCOPED_TRACE(::testing::Message() << std::hex << d.group << "/" << d.value);
    EXPECT_EQ(ConfigStore::GetValueKind(d.group, d.value), ZIRCFG_KIND_DWORD);
    EXPECT_EQ(ConfigStore::GetDWORD(d.group, d.value), d.expected);
  }
  // Every protection's on-switch, group 0x2000 + k, value (k + 4) * 0x10000 + 1.
  for (std::uint32_t k = 1; k <= 11; ++k)
    EXPECT_EQ(ConfigStore::GetValueKind(0x2000 + k, (k + 4) * 0x10000 + 1), ZIRCFG_KIND_DWORD) << k;
  // These texts must exist as empty strings, not be absent (nullopt).
  for (std::uint32_t text : {0x48001u, 0x48003u, 0x48004u, 0x48005u})
    EXPECT_EQ(ConfigStore::GetString(1, text), std::optional<std::string>("")) << std::hex << text;
  EXPECT_EQ(ConfigStore::GetArray(1, 0x4B001), std::optional<std::vector<std::string>>(std::vector<std::string>{}));
  EXPECT_EQ(ConfigStore::GetConfigState() & ZIRCFG_STATE_DEFAULTS, ZIRCFG_STATE_DEFAULTS);
}

// One value of each kind is set, the state shows CHANGED, and the file is saved. After reloading
// from the file all of them come back, an untouched default stays, and the state is exactly LOADED
// with no other flag.
TEST_F(ConfigStoreTest, ValuesSurviveSaveAndReload) {
  loadAndRead(ZIRCFG_READ_DEFAULTS);
  const std::uint8_t records[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(ConfigStore::SetDWORD(0x2006, 0xA0001, 0), 0);
  EXPECT_EQ(ConfigStore::SetString(1, 0x48003, "proxy.example.com"), 0);
  EXPECT_EQ(ConfigStore::SetArray(1, 0x4B001, {"W32/Alpha", "Trj/Beta"}), 0);
  // Item size 3 and count 2, so six bytes, which must come back with the same size and count.
  EXPECT_EQ(ConfigStore::SetStructArray(7, 9, records, 3, 2), 0);
  EXPECT_EQ(ConfigStore::GetConfigState() & ZIRCFG_STATE_CHANGED, ZIRCFG_STATE_CHANGED);
  ASSERT_EQ(ConfigStore::SaveConfigFile(), 0);

  reload(ZIRCFG_OK);
  EXPECT_EQ(ConfigStore::GetDWORD(0x2006, 0xA0001), 0u);
  EXPECT_EQ(ConfigStore::GetDWORD(0x2001, 0x50001), 1u);  // untouched defaults stay
  EXPECT_EQ(ConfigStore::GetString(1, 0x48003), std::optional<std::string>("proxy.example.com"));
  EXPECT_EQ(ConfigStore::GetArray(1, 0x4B001), (std::optional<std::vector<std::string>>({"W32/Alpha", "Trj/Beta"})));
  const auto structs = ConfigStore::GetStructArray(7, 9);
  ASSERT_TRUE(structs);
  EXPECT_EQ(structs->itemSize, 3u);
  EXPECT_EQ(structs->count(), 2u);
  EXPECT_EQ(structs->bytes, std::vector<std::uint8_t>(records, records + 6));
  EXPECT_EQ(ConfigStore::GetConfigState(), ZIRCFG_STATE_LOADED);
}

// Clearing a list after setting it stores an empty list, which is not the same as absent. Unknown
// numbers read 0; unknown texts, lists and struct arrays read nullopt, as does a number read as a
// list.
TEST_F(ConfigStoreTest, EmptyListIsStoredAndUnknownValuesReadEmpty) {
  loadAndRead(ZIRCFG_READ_DEFAULTS);
  EXPECT_EQ(ConfigStore::SetArray(1, 0x4B001, {"x"}), 0);
  EXPECT_EQ(ConfigStore::SetArray(1, 0x4B001, {}), 0);
  EXPECT_EQ(ConfigStore::GetArray(1, 0x4B001), std::optional<std::vector<std::string>>(std::vector<std::string>{}));
  EXPECT_EQ(ConfigStore::GetDWORD(0x7777, 1), 0u);
  EXPECT_FALSE(ConfigStore::GetString(0x7777, 1));
  EXPECT_FALSE(ConfigStore::GetArray(0x2001, 0x50001));  // a number, not a list
  EXPECT_FALSE(ConfigStore::GetStructArray(0x7777, 1));
}

// A re-read after a save still returns OK but keeps the unsaved set in memory, so reading never
// drops pending changes.
TEST_F(ConfigStoreTest, UnsavedSetsSurviveAReRead) {
  loadAndRead(ZIRCFG_READ_DEFAULTS);
  ASSERT_EQ(ConfigStore::SaveConfigFile(), 0);
  ConfigStore::SetDWORD(1, 0x4000C, 1);  // as command 1013/1: set, not saved
  EXPECT_EQ(ConfigStore::ReadConfigFile(), ZIRCFG_OK);
  EXPECT_EQ(ConfigStore::GetDWORD(1, 0x4000C), 1u);
}

// Without the default file the read reports not found, but the store stays loaded, so the second
// ReadConfigFile below runs on the same binding.
TEST_F(ConfigStoreTest, MissingFilesAndDamagedFilesAreRefused) {
  fs::remove(folder / "ZirCfgDefault.dat");
  loadAndRead(ZIRCFG_ERR_FILE_NOT_FOUND);

  std::string bytes = fileBytes(productDir() / "ZirCfgDefault.dat");
  // Flips one bit in the middle byte so the file keeps its size but fails the data check.
  bytes[bytes.size() / 2] ^= 0x40;
  std::ofstream(folder / "ZirCfg.dat", std::ios::binary) << bytes;
  EXPECT_EQ(ConfigStore::ReadConfigFile(), ZIRCFG_ERR_INVALID_DATA);
  EXPECT_EQ(fileBytes(folder / "ZirCfg.dat"), bytes);  // left for the user, not replaced
}

// The first save fixes the file's bytes. A 60000-byte text with a size limit of the old size plus
// 100 then makes the second save unable to finish.
TEST_F(ConfigStoreTest, FailedSaveLeavesThePreviousFileWhole) {
  loadAndRead(ZIRCFG_READ_DEFAULTS);
  ASSERT_EQ(ConfigStore::SaveConfigFile(), 0);
  const std::string before = fileBytes(folder / "ZirCfg.dat");

  // A save that cannot be written completely: the file size limit stops the write midway.
  ConfigStore::SetString(1, 0x48001, std::string(60000, 'u'));
  // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the test
  // process.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = before.size() + 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::int32_t result = ConfigStore::SaveConfigFile();
  // Restored straight after the save so the later save, the reload and the test harness are not
  // limited.
  setrlimit(RLIMIT_FSIZE, &old);

  EXPECT_EQ(result, ZIRCFG_ERR_WRITE_FAULT);
  EXPECT_EQ(fileBytes(folder / "ZirCfg.dat"), before);
  for (const auto& entry : fs::directory_iterator(folder)) EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  // Nothing acknowledged is lost: the change is still pending and a later save writes it.
  EXPECT_EQ(ConfigStore::SaveConfigFile(), 0);
  reload();
  EXPECT_EQ(ConfigStore::GetString(1, 0x48001)->size(), 60000u);
}

// A plain text is found in the file, but neither the password nor its leading part is. The key
// file must have mode 0600, and a reload must give the password back.
TEST_F(ConfigStoreTest, ProxyPasswordIsNeverStoredInClear) {
  const std::string password = "Tr0ub4dor&3-horse";
  loadAndRead(ZIRCFG_READ_DEFAULTS);
  ConfigStore::SetString(1, 0x48004, "proxyuser");
  ConfigStore::SetString(1, 0x48005, password);
  ASSERT_EQ(ConfigStore::SaveConfigFile(), 0);

  const std::string stored = fileBytes(folder / "ZirCfg.dat");
  EXPECT_NE(stored.find("proxyuser"), std::string::npos);  // ordinary texts are plain
  EXPECT_EQ(stored.find(password), std::string::npos);
  EXPECT_EQ(stored.find("Tr0ub4dor"), std::string::npos);
  struct stat keyInfo {};
  ASSERT_EQ(::stat((folder / "ZirCfg.key").c_str(), &keyInfo), 0);
  EXPECT_EQ(keyInfo.st_mode & 0777, 0600u);

  reload();
  EXPECT_EQ(ConfigStore::GetString(1, 0x48005), std::optional<std::string>(password));
}

// With the key moved away the password reads as absent, yet saving another change must keep its
// sealed bytes, so restoring the key brings back both the password and the new number.
TEST_F(ConfigStoreTest, PasswordWithoutItsKeyIsUnreadableButNotLost) {
  loadAndRead(ZIRCFG_READ_DEFAULTS);
  ConfigStore::SetString(1, 0x48005, "s3cret");
  ASSERT_EQ(ConfigStore::SaveConfigFile(), 0);
  fs::rename(folder / "ZirCfg.key", folder / "key.saved");

  reload();
  EXPECT_FALSE(ConfigStore::GetString(1, 0x48005));
  ConfigStore::SetDWORD(1, 0x40004, 0);
  ASSERT_EQ(ConfigStore::SaveConfigFile(), 0);  // writes the sealed password back as it was

  fs::rename(folder / "key.saved", folder / "ZirCfg.key");
  reload();
  EXPECT_EQ(ConfigStore::GetString(1, 0x48005), std::optional<std::string>("s3cret"));
  EXPECT_EQ(ConfigStore::GetDWORD(1, 0x40004), 0u);
}

// Size 0 comes first, before anything is saved, so that reload finds no store and reads defaults;
// later sizes find the saved store. Each save must replace the key with 32 bytes that open the
// password.
TEST_F(ConfigStoreTest, AKeyOfTheWrongSizeIsReplacedNotFatal) {
  // What a creation killed half-way left in earlier versions (0 bytes), or any other size.
  for (const std::size_t size : {0u, 31u, 33u}) {
    SCOPED_TRACE(size);
    std::ofstream(folder / "ZirCfg.key", std::ios::binary | std::ios::trunc) << std::string(size, 'k');
    reload(size == 0u ? ZIRCFG_READ_DEFAULTS : ZIRCFG_OK);
    ConfigStore::SetString(1, 0x48005, "pw" + std::to_string(size));
    ASSERT_EQ(ConfigStore::SaveConfigFile(), 0);
    EXPECT_EQ(fs::file_size(folder / "ZirCfg.key"), 32u);
    reload();
    EXPECT_EQ(ConfigStore::GetString(1, 0x48005), std::optional<std::string>("pw" + std::to_string(size)));
  }
}

// A save killed at any step of making the key or writing the store leaves no key of the wrong
// size and no store that cannot be read: the next save of a password works.
TEST_F(ConfigStoreTest, ASaveKilledAtAnyStepLeavesTheNextOneWorking) {
  // Skipped rather than failed where strace is absent.
  if (!fs::exists("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
  int killed = 0;
  // For each system call the saver runs under strace, which kills it with SIGKILL at the when-th
  // such call. Once a run exits 0 that call never reached that count, so the loop moves on to the
  // next call.
  for (const char* call : {"write", "fchmod", "fsync", "linkat", "renameat", "unlinkat"}) {
    for (int when = 1; when < 20; ++when) {
      SCOPED_TRACE(std::string(call) + " #" + std::to_string(when));
      // Both files go each time, so every attempt starts with no key and no store.
      fs::remove(folder / "ZirCfg.key");
      fs::remove(folder / "ZirCfg.dat");
      const int code =
          runProgram("/usr/bin/strace", {"-f", "-o", "/dev/null", "-e", std::string("trace=") + call, "-e",
                                         std::string("inject=") + call + ":signal=KILL:when=" + std::to_string(when),
                                         PASSWORD_SAVER_PATH, folder.string(), "first"});
      // Counts runs that did not exit 0, including the -1 of a run killed by the signal.
      killed += code != 0 ? 1 : 0;
      if (fs::exists(folder / "ZirCfg.key")) {
        EXPECT_EQ(fs::file_size(folder / "ZirCfg.key"), 32u);
      }
      EXPECT_EQ(runProgram(PASSWORD_SAVER_PATH, {folder.string(), "second"}), 0);
      if (code == 0) break;  // the save ran past its last such call
    }
  }
  // More than five killed runs shows the injection did hit the saves; without this the loop could
  // pass while killing nothing.
  EXPECT_GT(killed, 5);
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// The key path is a symbolic link to another file. The save must leave that file as it was and put
// a regular 32-byte 0600 file in the link's place; lstat looks at the path itself, not at its
// target.
TEST_F(ConfigStoreTest, TheKeyIsNeverWrittenThroughALink) {
  const fs::path victim = folder / "victim";
  std::ofstream(victim) << "precious";
  fs::create_symlink(victim, folder / "ZirCfg.key");
  loadAndRead(ZIRCFG_READ_DEFAULTS);
  ConfigStore::SetString(1, 0x48005, "s3cret");
  ASSERT_EQ(ConfigStore::SaveConfigFile(), 0);
  EXPECT_EQ(fileBytes(victim), "precious");
  EXPECT_FALSE(fs::is_symlink(folder / "ZirCfg.key"));
  struct stat keyInfo {};
  ASSERT_EQ(::lstat((folder / "ZirCfg.key").c_str(), &keyInfo), 0);
  EXPECT_EQ(keyInfo.st_mode & 0777, 0600u);
  EXPECT_EQ(keyInfo.st_size, 32);
  // Nothing of the creation is left behind.
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// Builds an older store: a placeholder save gives a key and a Secret entry, whose bytes are
// replaced by legacySeal output under the same key before the file is encoded again.
TEST_F(ConfigStoreTest, APasswordSealedTheOldWayIsReadAndSealedAgainTheNewWay) {
  loadAndRead(ZIRCFG_READ_DEFAULTS);
  ConfigStore::SetString(1, 0x48005, "placeholder");
  ASSERT_EQ(ConfigStore::SaveConfigFile(), 0);
  ConfigStore::Unload();

  // The store as an earlier version left it: the password sealed with the hand-made cipher.
  const std::string keyBytes = fileBytes(folder / "ZirCfg.key");
  ASSERT_EQ(keyBytes.size(), 32u);
  zircfg::SecretKey key{};
  std::copy(keyBytes.begin(), keyBytes.end(), key.begin());
  const std::string stored = fileBytes(folder / "ZirCfg.dat");
  zircfg::Values values;
  ASSERT_TRUE(zircfg::decode({reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size()}, values));
  zircfg::Value& secret = values.at({1, 0x48005});
  ASSERT_EQ(secret.kind, zircfg::Kind::Secret);
  secret.bytes = legacySeal(key, "0ld-pässword");
  const auto legacyFile = zircfg::encode(values);
  std::ofstream(folder / "ZirCfg.dat", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(legacyFile.data()), static_cast<std::streamsize>(legacyFile.size()));

  // Loading must return the old password, re-seal it in the current form in the file and leave the
  // key file unchanged.
  loadAndRead(ZIRCFG_OK);
  EXPECT_EQ(ConfigStore::GetString(1, 0x48005), std::optional<std::string>("0ld-pässword"));
  // Reading rewrote it: the entry now opens as the current kind, with the same key.
  const std::string rewritten = fileBytes(folder / "ZirCfg.dat");
  zircfg::Values after;
  ASSERT_TRUE(zircfg::decode({reinterpret_cast<const std::uint8_t*>(rewritten.data()), rewritten.size()}, after));
  EXPECT_EQ(zircfg::openSecret(key, after.at({1, 0x48005}).bytes), (zircfg::OpenedSecret{"0ld-pässword", false}));
  EXPECT_EQ(fileBytes(folder / "ZirCfg.key"), keyBytes);
}

// A copy of the library under another name is loaded separately with its own state. Each binding
// changes a different value and saves in turn, and after a reload both changes must be there, so
// the second save keeps the first one's change.
TEST_F(ConfigStoreTest, SavesOfTwoProgramsKeepEachOthersChanges) {
  // A second copy of the library in the same folder stands for another product program.
  fs::copy_file(folder / "ZirCfg.so", folder / "Other.so");
  loadAndRead(ZIRCFG_READ_DEFAULTS);
  platform::ModuleHandle other =
      platform::loadLibrary((folder / "Other.so").string(), platform::LoadFlags::AlteredSearchPath);
  ASSERT_NE(other, nullptr);
  auto read = platform::resolveAs<ZirCFG_ReadConfigFile_Fn>(other, "ZirCFG_ReadConfigFile");
  auto set = platform::resolveAs<ZirCFG_SetDWORD_Fn>(other, "ZirCFG_SetDWORD");
  auto save = platform::resolveAs<ZirCFG_SaveConfigFile_Fn>(other, "ZirCFG_SaveConfigFile");
  ASSERT_TRUE(read && set && save);
  // The copy also reads defaults, because nothing has been saved in the folder yet.
  EXPECT_EQ(read(0, 0, nullptr), ZIRCFG_READ_DEFAULTS);

  ConfigStore::SetDWORD(0x2003, 0x70001, 0);
  set(0, 0x2009, 0xD0001, 0);
  EXPECT_EQ(ConfigStore::SaveConfigFile(), 0);
  EXPECT_EQ(save(0, 0), 0);
  platform::freeLibrary(other);

  reload();
  EXPECT_EQ(ConfigStore::GetDWORD(0x2003, 0x70001), 0u);
  EXPECT_EQ(ConfigStore::GetDWORD(0x2009, 0xD0001), 0u);
}

// Before any Load every call answers kConfigNotAvailable, 0 or nullopt, and the default handle is
// 0.
TEST_F(ConfigStoreTest, UnboundStoreAnswersNotAvailable) {
  EXPECT_FALSE(ConfigStore::Loaded());
  EXPECT_EQ(ConfigStore::ReadConfigFile(), ConfigStore::kConfigNotAvailable);
  EXPECT_EQ(ConfigStore::SaveConfigFile(), ConfigStore::kConfigNotAvailable);
  EXPECT_EQ(ConfigStore::SetDWORD(1, 0x40004, 1), ConfigStore::kConfigNotAvailable);
  EXPECT_EQ(ConfigStore::GetDWORD(1, 0x40004), 0u);
  EXPECT_FALSE(ConfigStore::GetString(1, 0x48003));
  EXPECT_FALSE(ConfigStore::GetArray(1, 0x4B001));
  EXPECT_EQ(ConfigStore::DefaultHandle(), 0u);
}

// A second Load succeeds without using its path because the store is already bound; after Unload,
// values read 0 again, and a full path to the library also binds.
TEST_F(ConfigStoreTest, LoadsOnceAndUnloadForgetsEverything) {
  ASSERT_EQ(ConfigStore::Load(withSeparator(folder).c_str()), 0);
  EXPECT_NE(ConfigStore::DefaultHandle(), 0u);
  EXPECT_EQ(ConfigStore::Load("/nowhere/"), 0);  // already bound
  ConfigStore::Unload();
  EXPECT_FALSE(ConfigStore::Loaded());
  EXPECT_EQ(ConfigStore::GetDWORD(0x2001, 0x50001), 0u);
  // A full path to the library works as well.
  EXPECT_EQ(ConfigStore::Load((folder / "ZirCfg.so").c_str()), 0);
}

// The two damaged builds, one missing an export and one returning no handle, are refused and leave
// the store unbound, as is a folder with no library in it.
TEST_F(ConfigStoreTest, DamagedLibrariesAreNotBound) {
  for (const char* broken : {"zircfg-missing", "zircfg-nohandle"}) {
    SCOPED_TRACE(broken);
    EXPECT_NE(ConfigStore::Load(withSeparator(brokenFolder(broken)).c_str()), 0);
    EXPECT_FALSE(ConfigStore::Loaded());
    EXPECT_EQ(ConfigStore::ReadConfigFile(), ConfigStore::kConfigNotAvailable);
  }
  EXPECT_NE(ConfigStore::Load(withSeparator(machine.scratch() / "empty").c_str()), 0);
  EXPECT_FALSE(ConfigStore::Loaded());
}

}  // namespace
