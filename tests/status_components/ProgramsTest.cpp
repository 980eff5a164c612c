// The task launcher and the firewall setup as real programs.
#include "ChildProcess.h"

#include "platform/registry.h"
#include "temp_machine.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The registry key under which the programs record requests and the tests read them back.
constexpr const char* kProductKey = "SOFTWARE\\Orvan Software\\Orvan Antivirus Base";

// Each test gets a shell script that stands in for the opener and is reached through an
// environment variable, so opened addresses land in a record file. Programs also run without a
// display.
class ProgramsTest : public TempMachineTest {
 protected:
  void SetUp() override {
    record = machine.scratch() / "opened.txt";
    const fs::path opener = machine.scratch() / "record opener";
    // printf '%s\n' "$1" appends one line per opened address, so several opens would show as
    // several lines.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << record.string() << "\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    ::setenv("ORVAN_OPENER", opener.c_str(), 1);
    ::unsetenv("DISPLAY");
  }
  void TearDown() override { ::unsetenv("ORVAN_OPENER"); }

  // The poll waits up to 100 × 50 ms = 5 s when an open is expected and 0.5 s when not. It returns
  // the record's text, or an empty string if the file never appears.
  std::string opened(bool expectSomething) {
    for (int i = 0; i < (expectSomething ? 100 : 10) && !fs::exists(record); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path record;
};

}  // namespace

TEST_F(ProgramsTest, TaskLauncherOpensWebAddressesOnly) {
  const fs::path avjobs = productDir() / "AvJobs";
  // The address is passed through unchanged, query string included.
  EXPECT_EQ(runProgram(avjobs, {"/LaunchURL:https://www.orvan.example/descargas?id=5&l=es"}), 0);
  EXPECT_EQ(opened(true), "https://www.orvan.example/descargas?id=5&l=es\n");

  fs::remove(record);
  struct {
    const char* url;
  } refused[] = {{"file:///etc/passwd"}, {"javascript:alert(1)"}, {"/usr/bin/xterm"}, {"http://"},
                 {"https:///x"},         {"http://a b"}};
  // Each refused address exits with 3, and the final check confirms none of them reached the
  // opener.
  for (const auto& r : refused) {
    EXPECT_EQ(runProgram(avjobs, {std::string("/LaunchURL:") + r.url}), 3) << r.url;
  }
  EXPECT_EQ(opened(false), "");
}

TEST_F(ProgramsTest, TaskLauncherAsksForARestartAndRecordsIt) {
  std::string output;
  // A restart request prints a message and sets RestartRequested to 1 under the current user's
  // product key.
  EXPECT_EQ(runProgram(productDir() / "AvJobs", {"/Reiniciar"}, &output), 0);
  EXPECT_NE(output.find("reiniciar tu ordenador"), std::string::npos) << output;
  platform::RegKey key;
  ASSERT_EQ(platform::RegKey::open(platform::RegRoot::CurrentUser, kProductKey, platform::RegAccess::Read, key),
            platform::kSuccess);
  std::uint32_t value = 0;
  EXPECT_EQ(key.readDword("RestartRequested", value), platform::kSuccess);
  EXPECT_EQ(value, 1u);
}

TEST_F(ProgramsTest, UnknownArgumentsAreRefusedWithAMessage) {
  struct {
    const char* program;
    std::vector<std::string> args;
  } cases[] = {
      {"AvJobs", {}},
      {"AvJobs", {"/Reiniciarlo"}},
      {"AvJobs", {"/Borrar"}},
      {"AvJobs", {"/Reiniciar", "/Reiniciar"}},
      {"FwSetup", {}},
      {"FwSetup", {"/tx"}},
      {"FwSetup", {"/tp", "/cp"}},
  };
  // Every case exits with 2: no argument, near-miss or unknown options, a repeated option, or two
  // setup options at once.
  for (const auto& c : cases) {
    EXPECT_EQ(runProgram(productDir() / c.program, c.args), 2) << c.program;
  }
  // None of the refused runs opened anything.
  EXPECT_EQ(opened(false), "");
}

TEST_F(ProgramsTest, FirewallSetupRecordsTheInstallationRequest) {
  const fs::path setup = productDir() / "FwSetup";
  // Option letters are accepted in either case. The two runs record separate flags in the same
  // Setup key.
  EXPECT_EQ(runProgram(setup, {"/tp"}), 0);
  EXPECT_EQ(runProgram(setup, {"/CP"}), 0);
  platform::RegKey key;
  ASSERT_EQ(platform::RegKey::open(platform::RegRoot::LocalMachine, std::string(kProductKey) + "\\Setup",
                                   platform::RegAccess::Read, key),
            platform::kSuccess);
  std::uint32_t tp = 0, cp = 0;
  EXPECT_EQ(key.readDword("InstallUnknownThreatProtection", tp), platform::kSuccess);
  EXPECT_EQ(key.readDword("InstallConnectionProtection", cp), platform::kSuccess);
  EXPECT_EQ(tp, 1u);
  EXPECT_EQ(cp, 1u);
  std::string when;
  EXPECT_EQ(key.readString("RequestedAt", when), platform::kSuccess);
  // The request time is stored as a string of 19 characters.
  EXPECT_EQ(when.size(), 19u);
  EXPECT_FALSE(platform::regKeyExists(platform::RegRoot::LocalMachine, "SOFTWARE\\Orvan Software\\Firewall"))
      << "a request does not make the firewall look installed";
}
