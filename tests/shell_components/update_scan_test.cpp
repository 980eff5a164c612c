// The update engine and the scan control as the main window's construction uses them.
#include "ComponentFiles.h"
#include "install_folder.h"
#include "interfaces/RecordBytes.h"
#include "report/ScanControl.h"
#include "updates/UpdateEngine.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Installs only the update engine library. Each test loads and starts it itself, and TearDown
// destroys, finishes and unloads whatever the test got to.
class UpdateEngineTest : public InstallFolderTest {
 protected:
  void SetUp() override { folder = makeInstallFolder({"QXUPDATE.so"}); }
  void TearDown() override {
    UpdateEngine::DestroyObject(engine);
    UpdateEngine::Finish();
    UpdateEngine::Unload();
  }
  fs::path folder;
  void* engine = nullptr;
};

TEST_F(UpdateEngineTest, StartsConstructsAndReportsReady) {
  ASSERT_EQ(UpdateEngine::Load(withSeparator(folder).c_str()), 0);
  ASSERT_EQ(UpdateEngine::Start(), 0);
  // Start creates the Updates folder inside the install folder.
  EXPECT_TRUE(fs::is_directory(folder / "Updates"));
  engine = UpdateEngine::CreateObject(1);
  ASSERT_NE(engine, nullptr);
  EXPECT_TRUE(UpdateEngine::Ready(engine));
  EXPECT_FALSE(UpdateEngine::Busy(engine));
  UpdateEngine::ConfigurationChanged(engine);
  UpdateEngine::Stop(engine);  // nothing runs: no stop request is left
  EXPECT_FALSE(fs::exists(folder / "Updates" / "Stop.req"));
}

TEST_F(UpdateEngineTest, BusyWhileAnAutomaticUpdateHoldsItsLock) {
  ASSERT_EQ(UpdateEngine::Load(withSeparator(folder).c_str()), 0);
  ASSERT_EQ(UpdateEngine::Start(), 0);
  engine = UpdateEngine::CreateObject(1);
  {
    // Holding Running.lck makes the engine busy, and Stop then leaves Stop.req in the Updates
    // folder. The lock is released at the end of this block, after which Busy turns false.
    componentfiles::FileLock running(folder / "Updates" / "Running.lck");
    ASSERT_TRUE(running.held());
    EXPECT_TRUE(UpdateEngine::Busy(engine));
    UpdateEngine::Stop(engine);
    EXPECT_TRUE(fs::exists(folder / "Updates" / "Stop.req"));
  }
  EXPECT_FALSE(UpdateEngine::Busy(engine));
}

TEST_F(UpdateEngineTest, NotReadyWithoutStartAndNotAvailableWhenUnbound) {
  // Loading from a folder that does not exist fails and leaves the engine unbound, so Start
  // reports kNotAvailable.
  EXPECT_NE(UpdateEngine::Load(withSeparator(machine.scratch() / "none").c_str()), 0);
  EXPECT_EQ(UpdateEngine::Start(), UpdateEngine::kNotAvailable);
  EXPECT_EQ(UpdateEngine::CreateObject(1), nullptr);
  EXPECT_FALSE(UpdateEngine::Ready(nullptr));
  ASSERT_EQ(UpdateEngine::Load(withSeparator(folder).c_str()), 0);
  EXPECT_EQ(UpdateEngine::CreateObject(1), nullptr);  // construct needs a started engine
}

class ScanControlTest : public InstallFolderTest {
 protected:
  void SetUp() override { folder = makeInstallFolder({"ZIRSCAN.so"}); }
  void TearDown() override { ScanControl::Unload(); }
  fs::path folder;
};

// Hands back whatever context it is given as the owner.
void* ownerWindow(std::int32_t, std::int32_t*, void* context) { return context; }
void ignoreRecord(const std::uint8_t*, void*) {}

TEST_F(ScanControlTest, AnalysisObjectKeepsTheConfigurationWordAndIsFreedByTheLibrary) {
  ASSERT_EQ(ScanControl::Load(withSeparator(folder).c_str()), 0);
  int window = 0;
  void* analysis = ScanControl::CreateAnalysisObject(&window, 1, 0xC0FFEE, ignoreRecord, ownerWindow);
  ASSERT_NE(analysis, nullptr);
  // The word passed at creation is read back at ZIRSCAN_ANALYSIS_CONFIG_OFFSET in the returned
  // block.
  EXPECT_EQ(recordGetU32(static_cast<std::uint8_t*>(analysis), ZIRSCAN_ANALYSIS_CONFIG_OFFSET), 0xC0FFEEu);
  ScanControl::DestroyAnalysisObject(analysis);  // the library frees the block
  // DestroyAnalysisObject takes the pointer by reference and nulls it, as FreeReportObject does
  // for the report below.
  EXPECT_EQ(analysis, nullptr);

  void* report = ScanControl::CreateReportObject(ignoreRecord, &window);
  ASSERT_NE(report, nullptr);
  ScanControl::FreeReportObject(report);
  EXPECT_EQ(report, nullptr);
}

TEST_F(ScanControlTest, NothingIsCreatedWhileUnbound) {
  EXPECT_EQ(ScanControl::CreateAnalysisObject(nullptr, 1, 0, ignoreRecord, ownerWindow), nullptr);
  EXPECT_EQ(ScanControl::CreateReportObject(ignoreRecord, nullptr), nullptr);
  // Creation fails while no library is bound, and a load from a missing folder fails as well.
  EXPECT_NE(ScanControl::Load(withSeparator(machine.scratch() / "none").c_str()), 0);
}

}  // namespace
