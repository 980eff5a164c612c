// "HealthChk.dll" through its exports: answers from the monitor's published state and the
// signature file's age, and the refusals of bad calls.
#include "interfaces/HealthChk.h"
#include "interfaces/RecordBytes.h"
#include "interfaces/ResidentMonitor.h"
#include "platform/folders.h"
#include "platform/library.h"
#include "platform/machine.h"
#include "platform/process.h"
#include "temp_machine.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Bits the request declares both installed and enabled. With every bit published as running and
// active, the first test expects exactly these bits back, so answers are limited to this set.
constexpr std::uint64_t kInstalled =
    HCHK_BIT_RESIDENT | HCHK_BIT_DETECTION_OPTIONS | HCHK_BIT_TECH_GROUP | HCHK_BIT_TECH1 | HCHK_BIT_FIREWALL;

// Each test gets the library freshly loaded and initialised, an empty scratch install folder, and
// a zero-filled request with a valid header. TearDown undoes this in reverse order: release, then
// unload.
class HealthChkLibraryTest : public TempMachineTest {
 protected:
  void SetUp() override {
    module = platform::loadLibrary((productDir() / "HealthChk.dll").string(), platform::LoadFlags::AlteredSearchPath);
    ASSERT_NE(module, nullptr);
    init = platform::resolveAs<HChk_InitApi_Fn>(module, "HChk_InitApi");
    release = platform::resolveAs<HChk_ReleaseApi_Fn>(module, "HChk_ReleaseApi");
    diagnose = platform::resolveAs<HChk_DoDiagnostic_Fn>(module, "HChk_DoDiagnostic");
    lastError = platform::resolveAs<HChk_GetLastError_Fn>(module, "HChk_GetLastError");
    // Setup cannot go on without these four exports. The other exports are only checked to exist,
    // with EXPECT, so a missing one is reported by name without stopping the test.
    ASSERT_TRUE(init && release && diagnose && lastError);
    for (const char* name : {"HChk_IsModuleRunning", "HChk_IsModuleActive", "HChk_IsOrvSigFileOK",
                             "HChk_IsOrvSigActualized", "HChk_IsEngineOK"}) {
      EXPECT_NE(platform::resolveSymbol(module, name), nullptr) << name;
    }
    // Diagnose needs a prior init. BadCallsAreRefusedWithTheirReason shows a call after release
    // failing with HCHK_ERROR_NOT_INITIALIZED.
    ASSERT_NE(init(), 0);
    install = machine.scratch() / "install folder";
    fs::create_directories(install);
    // Zero-filling makes every answer field start at 0. The refused-request check in
    // BadCallsAreRefusedWithTheirReason relies on the level field still reading 0.
    request.assign(HCHK_REQUEST_SIZE, 0);
    // The library validates these header fields: a size of 638 gives HCHK_ERROR_BAD_REQUEST and a
    // format of 50 gives HCHK_ERROR_BAD_FORMAT.
    recordPutU32(request.data(), HCHK_REQ_SIZE, HCHK_REQUEST_SIZE);
    recordPutU32(request.data(), HCHK_REQ_FORMAT, HCHK_FORMAT_NUMBER);
    recordPutU64(request.data(), HCHK_REQ_INSTALLED, kInstalled);
    recordPutU64(request.data(), HCHK_REQ_ENABLED, kInstalled);
    recordPutU32(request.data(), HCHK_REQ_AUTO_UPDATES, 1);
  }
  void TearDown() override {
    // Each pointer is used only if it was resolved. BadCallsAreRefusedWithTheirReason calls init
    // again after its own release, so this release still has a live init to pair with.
    if (release) release();
    if (module) platform::freeLibrary(module);
  }

  // Publishes as a monitor does; `holdLock` false leaves the file as a killed monitor does.
  void publish(std::uint32_t pid, std::uint64_t running, std::uint64_t active, bool holdLock = true) {
    AovxdState s;
    s.processId = pid;
    s.running = running;
    s.active = active;
    const auto bytes = aovxdEncodeState(s);
    stateFile = std::make_unique<platform::TempFile>(platform::sessionFolder(), "Aovxdwin");
    // The lock is a read lock from offset 0 with zero length, so it covers the whole file, and it
    // is held on the open file description. NoMonitorMeansNothingRuns shows that without it the
    // library takes the monitor as gone, even when the pid is live.
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_TRUE(stateFile->valid());
    // The lock is taken before the content is written and committed, so the file never appears
    // under the state file name without it.
    if (holdLock) ASSERT_EQ(::fcntl(stateFile->fd(), F_OFD_SETLK, &lock), 0);
    ASSERT_TRUE(stateFile->write(bytes));
    ASSERT_TRUE(stateFile->commit(kAovxdStateFileName, 0644));
    // Resetting ends the fixture's hold on the file, so no lock remains on the published state.
    if (!holdLock) stateFile.reset();
  }

  void signatureAged(std::chrono::hours age) {
    const fs::path sig = install / "Orv.sig";
    std::ofstream(sig) << "signatures";
    // The file is backdated by one extra minute so the whole-hour age is not on a boundary. For
    // example, 40 hours becomes 40 h 1 min, which must still read as 40 hours. The date check at
    // the end of the signature test subtracts the same 60 seconds.
    fs::last_write_time(sig, fs::file_time_type::clock::now() - age - std::chrono::minutes(1));
  }

  // The answers are written into `request` itself. A nonzero return means the call was accepted.
  bool run() { return diagnose(install.c_str(), request.data(), 0, 0) != 0; }
  std::uint32_t u32(std::size_t offset) const { return recordGetU32(request.data(), offset); }
  std::uint64_t u64(std::size_t offset) const { return recordGetU64(request.data(), offset); }

  platform::ModuleHandle module = nullptr;
  HChk_InitApi_Fn init = nullptr;
  HChk_ReleaseApi_Fn release = nullptr;
  HChk_DoDiagnostic_Fn diagnose = nullptr;
  HChk_GetLastError_Fn lastError = nullptr;
  fs::path install;
  std::vector<std::uint8_t> request;
  std::unique_ptr<platform::TempFile> stateFile;  // the published file, open like the monitor's
};

}  // namespace

TEST_F(HealthChkLibraryTest, AnswersFromThePublishedStateOfALiveMonitor) {
  signatureAged(std::chrono::hours(2));
  const auto me = static_cast<std::uint32_t>(platform::currentProcessId());
  // The current pid with the lock held counts as a live monitor. All bits published still give
  // kInstalled back, with level 100 and problem 0.
  publish(me, 0x1FFFFFF, 0x1FFFFFF);
  ASSERT_TRUE(run());
  EXPECT_EQ(u64(HCHK_REQ_RUNNING), kInstalled);
  EXPECT_EQ(u64(HCHK_REQ_ACTIVE), kInstalled);
  EXPECT_EQ(u32(HCHK_REQ_LEVEL), 100u);
  EXPECT_EQ(u32(HCHK_REQ_PROBLEM), 0u);

  // Clearing only the firewall's active bit leaves running untouched. It turns the problem code to
  // 19 and drops the level below 100.
  publish(me, 0x1FFFFFF, 0x1FFFFFF & ~HCHK_BIT_FIREWALL);
  ASSERT_TRUE(run());
  EXPECT_EQ(u64(HCHK_REQ_ACTIVE), kInstalled & ~HCHK_BIT_FIREWALL);
  EXPECT_EQ(u32(HCHK_REQ_PROBLEM), 19u);
  EXPECT_LT(u32(HCHK_REQ_LEVEL), 100u);
}

TEST_F(HealthChkLibraryTest, NoMonitorMeansNothingRuns) {
  signatureAged(std::chrono::hours(2));
  // With no state file published at all, nothing is running and the problem code is 91.
  ASSERT_TRUE(run());
  EXPECT_EQ(u64(HCHK_REQ_RUNNING), 0u);
  EXPECT_EQ(u32(HCHK_REQ_PROBLEM), 91u);

  // A monitor killed in another pid namespace: its pid names a live process here (pid 1, or
  // this very process), but nobody holds the state file's lock any more.
  for (const std::uint32_t pid : {1u, static_cast<std::uint32_t>(platform::currentProcessId()), 0x7FFFFFF0u}) {
    // Every pid in the list reads as not running once the lock is gone, live or not, so the lock
    // decides and not the pid. The level falls to 0.
    publish(pid, 0x1FFFFFF, 0x1FFFFFF, false);
    ASSERT_TRUE(run());
    EXPECT_EQ(u64(HCHK_REQ_RUNNING), 0u) << pid;
    EXPECT_EQ(u32(HCHK_REQ_LEVEL), 0u) << pid;
  }
}

TEST_F(HealthChkLibraryTest, AnotherUsersSessionFolderIsNotBelieved) {
  // Another user made this user's session folder before it, with a state file in it.
  const fs::path session = machine.root() / "sessions" / std::to_string(platform::currentUserId());
  fs::create_directories(session);
  AovxdState s;
  s.processId = 1;
  s.running = s.active = 0x1FFFFFF;
  const auto bytes = aovxdEncodeState(s);
  std::ofstream(session / kAovxdStateFileName, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  // Handing the folder to another uid makes it foreign to the current user. Both queries must then
  // say no, although the file inside claims every bit.
  ASSERT_EQ(::chown(session.c_str(), 54321, 54321), 0);
  // These exports answer on their own, without a diagnose call.
  auto running = platform::resolveAs<HChk_IsModuleRunning_Fn>(module, "HChk_IsModuleRunning");
  auto active = platform::resolveAs<HChk_IsModuleActive_Fn>(module, "HChk_IsModuleActive");
  ASSERT_TRUE(running && active);
  EXPECT_EQ(running(HCHK_BIT_RESIDENT), 0);
  EXPECT_EQ(active(HCHK_BIT_RESIDENT), 0);
}

TEST_F(HealthChkLibraryTest, SignatureAgeGivesHoursDateStateAndProblem) {
  publish(static_cast<std::uint32_t>(platform::currentProcessId()), 0x1FFFFFF, 0x1FFFFFF);
  struct Case {
    int hours;
    std::uint32_t state;
    std::uint32_t problem;
  } cases[] = {{0, 0, 0}, {40, 1, 0}, {72, 3, 43}, {143, 3, 43}, {144, 4, 44}, {500, 4, 44}};
  for (const Case& c : cases) {
    signatureAged(std::chrono::hours(c.hours));
    ASSERT_TRUE(run());
    EXPECT_EQ(u32(HCHK_REQ_SIG_PRESENT), 1u);
    EXPECT_EQ(u32(HCHK_REQ_SIG_HOURS), static_cast<std::uint32_t>(c.hours)) << c.hours;
    // The test maps the reported hours through the header's hchkSignatureState itself. The
    // library's own verdict is checked separately through the problem code.
    EXPECT_EQ(hchkSignatureState(true, u32(HCHK_REQ_SIG_HOURS)), c.state) << c.hours;
    EXPECT_EQ(u32(HCHK_REQ_PROBLEM), c.problem) << c.hours;

    // The expected date uses the same backdating as signatureAged, formatted as a local-time
    // YYYY-MM-DD. The library writes it as a NUL-terminated string at HCHK_REQ_SIG_DATE.
    const std::time_t when = std::time(nullptr) - c.hours * 3600 - 60;
    std::tm local{};
    localtime_r(&when, &local);
    char expected[24];
    std::strftime(expected, sizeof expected, "%Y-%m-%d", &local);
    EXPECT_STREQ(reinterpret_cast<const char*>(request.data() + HCHK_REQ_SIG_DATE), expected);
  }
  // Once the signature file is gone, it is reported absent: state 4, problem 67, and the date
  // string emptied down to its first byte.
  fs::remove(install / "Orv.sig");
  ASSERT_TRUE(run());
  EXPECT_EQ(u32(HCHK_REQ_SIG_PRESENT), 0u);
  EXPECT_EQ(hchkSignatureState(false, 0), 4u);
  EXPECT_EQ(u32(HCHK_REQ_PROBLEM), 67u);
  EXPECT_EQ(request[HCHK_REQ_SIG_DATE], 0);
}

TEST_F(HealthChkLibraryTest, FirewallSetupMakesMissingProtectionsInstallable) {
  signatureAged(std::chrono::hours(1));
  publish(static_cast<std::uint32_t>(platform::currentProcessId()), 0x1FFFFFF, 0x1FFFFFF);
  ASSERT_TRUE(run());
  // Without a file named FwSetup in the install folder, nothing is offered for installation.
  EXPECT_EQ(u64(HCHK_REQ_REMOVAL_INSTALLABLE), 0u);
  std::ofstream(install / "FwSetup") << "setup";
  ASSERT_TRUE(run());
  // With the setup present, the field lists the setup's TP and CP bits that the request did not
  // declare installed, and the problem code becomes 24.
  EXPECT_EQ(u64(HCHK_REQ_REMOVAL_INSTALLABLE), (HCHK_SETUP_TP_BITS | HCHK_SETUP_CP_BITS) & ~kInstalled);
  EXPECT_EQ(u32(HCHK_REQ_PROBLEM), 24u);
}

TEST_F(HealthChkLibraryTest, BadCallsAreRefusedWithTheirReason) {
  signatureAged(std::chrono::hours(1));
  // A null request is refused, and the reason can be read back from the last error.
  EXPECT_EQ(diagnose(install.c_str(), nullptr, 0, 0), 0);
  EXPECT_EQ(lastError(), HCHK_ERROR_BAD_REQUEST);
  // Any size other than HCHK_REQUEST_SIZE, here 638, is refused as a bad request.
  recordPutU32(request.data(), HCHK_REQ_SIZE, 638);
  EXPECT_FALSE(run());
  EXPECT_EQ(lastError(), HCHK_ERROR_BAD_REQUEST);
  recordPutU32(request.data(), HCHK_REQ_SIZE, HCHK_REQUEST_SIZE);
  recordPutU32(request.data(), HCHK_REQ_FORMAT, 50);
  EXPECT_FALSE(run());
  EXPECT_EQ(lastError(), HCHK_ERROR_BAD_FORMAT);
  recordPutU32(request.data(), HCHK_REQ_FORMAT, HCHK_FORMAT_NUMBER);
  // A folder that does not exist is refused with its own error.
  EXPECT_EQ(diagnose((install / "missing").c_str(), request.data(), 0, 0), 0);
  EXPECT_EQ(lastError(), HCHK_ERROR_BAD_FOLDER);
  // A null folder is refused too. Level still reading 0 shows that none of the refused calls wrote
  // into the request.
  EXPECT_EQ(diagnose(nullptr, request.data(), 0, 0), 0);
  EXPECT_EQ(u32(HCHK_REQ_LEVEL), 0u) << "a refused request is left as it was";
  ASSERT_TRUE(run());
  // An accepted call resets the last error to HCHK_OK.
  EXPECT_EQ(lastError(), HCHK_OK);

  release();
  EXPECT_FALSE(run());
  EXPECT_EQ(lastError(), HCHK_ERROR_NOT_INITIALIZED);
  // Initialising again gives TearDown's release a matching init.
  ASSERT_NE(init(), 0);
}
