// The resident-protection library through the console's binding.
#include "install_folder.h"
#include "interfaces/RecordBytes.h"
#include "platform/library.h"
#include "platform/process.h"
#include "platform/sync.h"
#include "settings/ResidentProtection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
namespace rp = ResidentProtection;

namespace {

// Each test copies GuardApi.so into its own folder. The binding under rp is reached only through
// free functions, so TearDown unbinds it. monitorSide is a second load of the same file, used to
// add entries the way the monitor does.
class ResidentProtectionTest : public InstallFolderTest {
 protected:
  void SetUp() override { folder = makeInstallFolder({"GuardApi.so"}); }
  void TearDown() override {
    rp::Unbind();
    if (monitorSide) platform::freeLibrary(monitorSide);
  }

  void bindAndOpen() {
    // Bind reports success as 0; Open then fills handle.
    ASSERT_EQ(rp::Bind(withSeparator(folder).c_str()), 0);
    ASSERT_EQ(rp::Open(&handle), ORVRES_OK);
  }
  // The resident monitor's side: entries added through the library's configuration calls.
  template <typename Fn>
  Fn libraryFunction(const char* name) {
    // The library is loaded on first use and kept in monitorSide. Entries added through it are
    // seen by rp calls on the same handle.
    if (!monitorSide)
      monitorSide = platform::loadLibrary((folder / "GuardApi.so").string(), platform::LoadFlags::AlteredSearchPath);
    return monitorSide ? platform::resolveAs<Fn>(monitorSide, name) : nullptr;
  }
  // The first u32 of the record states the record's size, and the library checks it. Fields that
  // are not set stay zero. If the export is missing or the add fails, the returned id is still the
  // zero-initialised one.
  ORVRES_ID addSuspicious(const char* path) {
    std::vector<std::uint8_t> record(ORVRES_SP_SIZE, 0);
    recordPutU32(record.data(), 0, ORVRES_SP_SIZE);
    recordPutU32(record.data(), ORVRES_SP_NUMBER_OFFSET, 7);
    std::strcpy(reinterpret_cast<char*>(record.data() + ORVRES_SP_PATH_OFFSET), path);
    recordPutU64(record.data(), ORVRES_SP_TIME_SHOWN_OFFSET, 0x01D9000000000000ull);
    ORVRES_ID id{};
    auto add = libraryFunction<OrvRes_AddSuspiciousProcess_Fn>("OrvRes_AddSuspiciousProcess");
    EXPECT_TRUE(add);
    if (add) {
      EXPECT_EQ(add(handle, record.data(), &id), ORVRES_OK);
    }
    return id;
  }

  fs::path folder;
  std::uint32_t handle = 0;
  platform::ModuleHandle monitorSide = nullptr;  // the same library, as the monitor uses it
};

TEST_F(ResidentProtectionTest, BindsInitialisesAndReportsStatus) {
  bindAndOpen();
  EXPECT_TRUE(rp::Bound());
  // A second Bind while bound returns 0 and does not move the binding; the status call below still
  // works on the first folder.
  EXPECT_EQ(rp::Bind("/elsewhere/"), 0);  // already bound

  std::vector<std::uint8_t> status(ORVRES_STATUS_SIZE, 0);
  recordPutU32(status.data(), 0, ORVRES_STATUS_SIZE);
  ASSERT_EQ(rp::GetStatus(handle, status.data()), ORVRES_OK);
  EXPECT_EQ(recordGetU32(status.data(), ORVRES_STATUS_TECHNOLOGY_VERSION_OFFSET), ORVRES_TECHNOLOGY_VERSION);

  std::vector<std::uint8_t> wrongSize(ORVRES_STATUS_SIZE, 0);
  recordPutU32(wrongSize.data(), 0, 1700);
  // A size other than ORVRES_STATUS_SIZE in the record's first u32 is refused.
  EXPECT_EQ(rp::GetStatus(handle, wrongSize.data()), ORVRES_ERR_INVALID_PARAMETER);
  // A handle that was never opened, like one that is already closed, gives
  // ORVRES_ERR_INVALID_HANDLE.
  EXPECT_EQ(rp::GetStatus(handle + 100, status.data()), ORVRES_ERR_INVALID_HANDLE);
  EXPECT_EQ(rp::Close(handle), ORVRES_OK);
  EXPECT_EQ(rp::Close(handle), ORVRES_ERR_INVALID_HANDLE);
}

TEST_F(ResidentProtectionTest, InitialisationBlockIsChecked) {
  const auto block = rp::InitializationBlock();
  EXPECT_EQ(recordGetU32(block.data(), 0), 77u);
  ASSERT_EQ(rp::Bind(withSeparator(folder).c_str()), 0);
  auto initialize = libraryFunction<OrvRes_Initialize_Fn>("OrvRes_Initialize");
  ASSERT_TRUE(initialize);
  // Initialize accepts the block only with its full size, the expected constant and a non-empty
  // name at ORVRES_INIT_NAME_OFFSET. Changing any one of these is refused. It also accepts a
  // repeat call after Bind has succeeded.
  EXPECT_EQ(initialize(block.data(), ORVRES_INIT_SIZE, ORVRES_INIT_CONSTANT), ORVRES_OK);
  EXPECT_NE(initialize(block.data(), ORVRES_INIT_SIZE - 1, ORVRES_INIT_CONSTANT), ORVRES_OK);
  EXPECT_NE(initialize(block.data(), ORVRES_INIT_SIZE, ORVRES_INIT_CONSTANT + 1), ORVRES_OK);
  auto noName = block;
  noName[ORVRES_INIT_NAME_OFFSET] = 0;
  EXPECT_NE(initialize(noName.data(), ORVRES_INIT_SIZE, ORVRES_INIT_CONSTANT), ORVRES_OK);
}

TEST_F(ResidentProtectionTest, StatusCodesOfTheBinding) {
  std::uint32_t h = 0;
  std::vector<std::uint8_t> status(ORVRES_STATUS_SIZE, 0);
  recordPutU32(status.data(), 0, ORVRES_STATUS_SIZE);
  // Before Bind, calls return kNotBound and leave the caller's buffer untouched.
  EXPECT_EQ(rp::Open(&h), rp::kNotBound);
  EXPECT_EQ(rp::GetStatus(1, status.data()), rp::kNotBound);
  EXPECT_EQ(recordGetU32(status.data(), ORVRES_STATUS_TECHNOLOGY_VERSION_OFFSET), 0u);  // untouched

  // A library that lacks an entry point, or refuses the initialisation, is not bound.
  for (const char* broken : {"guardapi-missing", "guardapi-refuses"}) {
    SCOPED_TRACE(broken);
    EXPECT_NE(rp::Bind(withSeparator(brokenFolder(broken)).c_str()), 0);
    EXPECT_FALSE(rp::Bound());
    EXPECT_EQ(rp::Open(&h), rp::kNotBound);
  }
  bindAndOpen();
  // After Unbind, the same handle gives kNotBound again.
  EXPECT_EQ(rp::GetStatus(handle, status.data()), 0);
  rp::Unbind();
  EXPECT_EQ(rp::GetStatus(handle, status.data()), rp::kNotBound);
}

// A list that grows between the size query and the read is read only within what was
// allocated for it, whatever counts the library reports.
TEST_F(ResidentProtectionTest, ExcludedProgramsAreReadWithinWhatWasAllocated) {
  // This damaged library reports a longer list at read time than at the size query; the binding
  // keeps only the one entry that fits.
  ASSERT_EQ(rp::Bind(withSeparator(brokenFolder("guardapi-growing")).c_str()), 0);
  std::uint32_t grown = 0;
  ASSERT_EQ(rp::Open(&grown), 0);
  std::vector<rp::ExcludedProcess> list;
  ASSERT_EQ(rp::ExcludedProcesses(grown, list), ORVRES_OK);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].path, "abc");
  rp::Unbind();
}

TEST_F(ResidentProtectionTest, BindingWaitsForTheProcessMutex) {
  char expected[64];
  // The expected name is the prefix followed by the process id as eight lower-case hex digits; for
  // example, id 4660 gives the prefix plus "00001234".
  std::snprintf(expected, sizeof expected, "%s%08lx", ORVRES_BIND_MUTEX_PREFIX, platform::currentProcessId());
  EXPECT_EQ(rp::BindMutexName(), expected);

  std::atomic<bool> holding{false}, release{false};
  std::thread holder([&] {
    // The holder creates the mutex already owned and keeps it until release is set, so the binder
    // thread blocks inside Bind.
    platform::Mutex m = platform::createMutex(rp::BindMutexName(), true);
    holding = true;
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    m.release();
  });
  while (!holding) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::atomic<bool> bound{false};
  std::thread binder([&] { bound = rp::Bind(withSeparator(folder).c_str()) == 0; });
  // The 150 ms gives the binder time to reach the mutex; Bound being false then shows that Bind
  // cannot finish while the mutex is held.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_FALSE(rp::Bound());
  release = true;
  binder.join();
  holder.join();
  EXPECT_TRUE(bound);
  EXPECT_TRUE(rp::Bound());
}

TEST_F(ResidentProtectionTest, SuspiciousProgramsAreListedReadAndMarked) {
  bindAndOpen();
  std::vector<ORVRES_ID> ids;
  ASSERT_EQ(rp::SuspiciousProcessIds(handle, ids), ORVRES_OK);
  EXPECT_TRUE(ids.empty());
  const ORVRES_ID first = addSuspicious("/home/user/setup.exe");
  addSuspicious("/tmp/other");
  ASSERT_EQ(rp::SuspiciousProcessIds(handle, ids), ORVRES_OK);
  ASSERT_EQ(ids.size(), 2u);

  std::vector<std::uint8_t> record(ORVRES_SP_SIZE, 0);
  recordPutU32(record.data(), 0, ORVRES_SP_SIZE);
  // The mask selects which fields Get fills in. The time-sent field reads 0 because nothing has
  // set it yet.
  recordPutU32(record.data(), ORVRES_SP_MASK_OFFSET, ORVRES_SP_MASK_READ);
  ASSERT_EQ(rp::GetSuspiciousProcessInfo(handle, first, record.data()), ORVRES_OK);
  EXPECT_STREQ(reinterpret_cast<const char*>(record.data() + ORVRES_SP_PATH_OFFSET), "/home/user/setup.exe");
  EXPECT_EQ(recordGetU32(record.data(), ORVRES_SP_NUMBER_OFFSET), 7u);
  EXPECT_EQ(recordGetU64(record.data(), ORVRES_SP_TIME_SENT_OFFSET), 0u);

  std::vector<std::uint8_t> mark(ORVRES_SP_SIZE, 0);
  recordPutU32(mark.data(), 0, ORVRES_SP_SIZE);
  // Only the fields named in the mask are applied, so the zeroed path and number in mark do not
  // overwrite the stored ones.
  recordPutU32(mark.data(), ORVRES_SP_MASK_OFFSET, ORVRES_SP_FIELD_STATUS | ORVRES_SP_FIELD_TIME_SENT);
  recordPutU32(mark.data(), ORVRES_SP_STATUS_OFFSET, ORVRES_SP_STATUS_DISINFECTED);
  recordPutU64(mark.data(), ORVRES_SP_TIME_SENT_OFFSET, 0x01DA000000000001ull);
  ASSERT_EQ(rp::SetSuspiciousProcessInfo(handle, first, mark.data()), ORVRES_OK);
  ASSERT_EQ(rp::GetSuspiciousProcessInfo(handle, first, record.data()), ORVRES_OK);
  EXPECT_EQ(recordGetU32(record.data(), ORVRES_SP_STATUS_OFFSET), ORVRES_SP_STATUS_DISINFECTED);
  EXPECT_EQ(recordGetU64(record.data(), ORVRES_SP_TIME_SENT_OFFSET), 0x01DA000000000001ull);

  // A too small array is refused with the count needed.
  ORVRES_ID one[1];
  // room carries the capacity in; on refusal it is set to the 2 entries needed.
  std::uint32_t room = 1;
  EXPECT_EQ(rp::GetSuspiciousProcessList(handle, one, &room), ORVRES_ERR_BUFFER_TOO_SMALL);
  EXPECT_EQ(room, 2u);
  // No entry was ever given id 999.
  ORVRES_ID unknown{{999, 0, 0, 0}};
  EXPECT_EQ(rp::GetSuspiciousProcessInfo(handle, unknown, record.data()), ORVRES_ERR_NOT_FOUND);
}

TEST_F(ResidentProtectionTest, ExcludedProgramsAreReplacedKeepingTheProductsOwn) {
  bindAndOpen();
  auto addExcluded = libraryFunction<OrvRes_AddExcludedProcess_Fn>("OrvRes_AddExcludedProcess");
  ASSERT_TRUE(addExcluded);
  // The flag 1 given here marks the entry as one the update below keeps.
  ASSERT_EQ(addExcluded(handle, "/opt/product/monitor", 1), ORVRES_OK);

  std::uint32_t bytes = 0, count = 0;
  // With null buffers the call reports the sizes needed: one entry, and 21 bytes for the
  // 20-character path plus its NUL.
  EXPECT_EQ(rp::GetExcludedProcess(handle, nullptr, &bytes, nullptr, &count), ORVRES_ERR_MORE_DATA);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(bytes, std::strlen("/opt/product/monitor") + 1);

  // The update replaces the flag-0 entries. The flag-1 entry stays first, and the new paths follow
  // in the order given, with flag 0.
  ASSERT_EQ(rp::SetExcludedProcesses(handle, {"/usr/bin/editor", "/home/user/my tool"}), ORVRES_OK);
  std::vector<rp::ExcludedProcess> list;
  ASSERT_EQ(rp::ExcludedProcesses(handle, list), ORVRES_OK);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].path, "/opt/product/monitor");
  EXPECT_EQ(list[0].flag, 1u);
  EXPECT_EQ(list[1].path, "/usr/bin/editor");
  EXPECT_EQ(list[2].path, "/home/user/my tool");
  EXPECT_EQ(list[2].flag, 0u);

  // An empty list removes every flag-0 entry and leaves only the kept one.
  ASSERT_EQ(rp::SetExcludedProcesses(handle, {}), ORVRES_OK);
  ASSERT_EQ(rp::ExcludedProcesses(handle, list), ORVRES_OK);
  EXPECT_EQ(list.size(), 1u);
  // Paths are accepted up to 260 characters; 261 is refused.
  EXPECT_EQ(rp::SetExcludedProcesses(handle, {std::string(261, 'x')}), ORVRES_ERR_INVALID_PARAMETER);
  EXPECT_EQ(rp::SetExcludedProcesses(handle, {std::string(260, 'x')}), ORVRES_OK);
}

TEST_F(ResidentProtectionTest, DamagedDataFileReadsAsEmptyListsAndIsKept) {
  // A data file of the wrong content reads as empty lists. The first write moves it aside as
  // GuardApi.dat.bad and then starts a new one.
  std::ofstream(folder / "GuardApi.dat", std::ios::binary) << "GAPI but not really";
  bindAndOpen();
  std::vector<ORVRES_ID> ids;
  ASSERT_EQ(rp::SuspiciousProcessIds(handle, ids), ORVRES_OK);
  EXPECT_TRUE(ids.empty());
  addSuspicious("/bin/x");
  EXPECT_TRUE(fs::exists(folder / "GuardApi.dat.bad"));
  ASSERT_EQ(rp::SuspiciousProcessIds(handle, ids), ORVRES_OK);
  EXPECT_EQ(ids.size(), 1u);
}

TEST_F(ResidentProtectionTest, UnbindWhileAnotherThreadCallsIsSafe) {
  // The counter thread calls in a tight loop while the main thread unbinds after 50 ms. The test
  // passes if calls made after Unbind return kNotBound, which the 20 ms wait gives time for, and
  // the process stays up.
  bindAndOpen();
  std::atomic<bool> stop{false};
  std::atomic<int> notBound{0};
  std::thread counter([&] {
    std::vector<ORVRES_ID> ids;
    while (!stop) {
      if (rp::SuspiciousProcessIds(handle, ids) == rp::kNotBound) ++notBound;
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  rp::Unbind();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  stop = true;
  counter.join();
  EXPECT_GT(notBound.load(), 0);
}

}  // namespace
