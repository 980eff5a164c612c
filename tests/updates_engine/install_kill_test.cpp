// A process killed (SIGKILL) at any step of an install: the next start of the engine leaves
// the old set of files, or the complete new one, and nothing half-written.
#include "UpdateTestKit.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <iterator>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

class InstallKillTest : public UpdateTest, public ::testing::WithParamInterface<int> {};

// Installer steps of an update of two files and the manifest, in order; the process is killed
// right after the step.
constexpr const char* kInstallerSteps[] = {
    "backups", "journal", "first_replacement", "second_replacement", "third_replacement", "flush", "commit"};

TEST_P(InstallKillTest, KilledAtAStepLeavesTheOldOrTheNewSet) {
  const int step = GetParam();
  const std::string oldSig = readText(install / "Orv.sig"), oldHelp = readText(install / "HTML" / "Help_sp.htm");
  const std::string newSig = readText(product / "Orv.sig"), newHelp = readText(product / "HTML" / "Help_sp.htm");
  std::string output;
  const int exit = runProgram(
      {UPDATE_HELPER, "core", install.string(), "file://" + repository.string(), std::to_string(step)}, &output);
  EXPECT_EQ(exit, -SIGKILL) << output;

  EngineBinding engine(install);  // its start finishes or rolls back the install
  ASSERT_TRUE(engine.ready());
  const std::string sig = readText(install / "Orv.sig"), help = readText(install / "HTML" / "Help_sp.htm");
  const bool committed = step >= 7;
  EXPECT_EQ(sig, committed ? newSig : oldSig);
  EXPECT_EQ(help, committed ? newHelp : oldHelp);
  EXPECT_EQ(fs::exists(install / "Updates" / "Installed.manifest"), committed);
  EXPECT_EQ(strayFiles(), std::vector<std::string>{});

  // And the next update completes.
  const auto result = engine.run();
  EXPECT_EQ(readText(install / "Orv.sig"), newSig);
  EXPECT_EQ(readText(install / "HTML" / "Help_sp.htm"), newHelp);
  EXPECT_EQ(result.record.signatureStatus, committed ? QXUPDATE_SIGNATURES_NONE : QXUPDATE_UPDATED);
}

INSTANTIATE_TEST_SUITE_P(Steps, InstallKillTest, ::testing::Range(1, static_cast<int>(std::size(kInstallerSteps)) + 1),
                         [](const ::testing::TestParamInfo<int>& step) {
                           return std::string("killed_after_") + kInstallerSteps[step.param - 1];
                         });

// The real engine killed at arbitrary moments of a run over HTTP.
TEST_F(InstallKillTest, KilledAtRandomMomentsNeverLeavesAMixedSet) {
  writeText(product / "Orv.sig", signatureFile(1000, 15, 8u << 20));
  ASSERT_EQ(publish(), 0);
  const std::string oldSig = readText(install / "Orv.sig"), newSig = readText(product / "Orv.sig");
  const std::string oldHelp = readText(install / "HTML" / "Help_sp.htm");
  Peer server("update_server.py", {repository.string()});
  setServer("http://127.0.0.1:" + std::to_string(server.port()) + "/ok");
  for (int delayMs : {5, 40, 80, 120, 200, 400}) {
    std::vector<std::string> argv = {UPDATE_HELPER, "engine", install.string()};
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    ::kill(pid, SIGKILL);
    int status;
    ::waitpid(pid, &status, 0);
    EngineBinding engine(install);  // recovery
    const std::string sig = readText(install / "Orv.sig");
    const bool isNew = sig == newSig;
    EXPECT_TRUE(isNew || sig == oldSig) << "after " << delayMs << " ms";
    EXPECT_EQ(readText(install / "HTML" / "Help_sp.htm") != oldHelp, isNew) << "after " << delayMs << " ms";
    EXPECT_EQ(strayFiles(), std::vector<std::string>{}) << "after " << delayMs << " ms";
    if (isNew) break;
  }
}

}  // namespace
