/*
 * Starts the record_args helper through startProcess and shellOpen, then reads back what it wrote
 * to check that the arguments, the working folder and the opened target arrive unchanged. Failures
 * must set the expected lastError, and an ended child must not be left uncollected. The fixture
 * points $ORVAN_RECORD_FILE at a scratch file before each test and clears it and $ORVAN_OPENER
 * afterwards, so the helper's record lands in that test's TempMachine.
 */
#include "platform/process.h"
#include "platform/error.h"
#include "temp_machine.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace platform;

namespace {

// The folder holding record_args and the other test binaries.
const fs::path kTestDir = ORVAN_TEST_BINARY_DIR;
const fs::path kRecorder = kTestDir / "record_args";

// What record_args wrote: its working folder, then its arguments.
std::vector<std::string> parseRecord(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  std::size_t size = 0;
  // Each entry is "<length> <text>\n": the first get skips the space, read takes exactly length
  // bytes so text may hold spaces, and the second get drops the newline. Example: "9 two words\n"
  // gives "two words".
  while (in >> size) {
    in.get();
    std::string text(size, '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    in.get();
    lines.push_back(text);
  }
  return lines;
}

std::vector<std::string> waitForRecord(const fs::path& file) {
  // Polls up to 500 times at 10 ms, about 5 s; record_args renames its file into place, so once it
  // exists it is complete.
  for (int i = 0; i < 500 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return parseRecord(file);
}

// Children of this process that have ended but were not collected.
int zombieChildren() {
  int count = 0;
  // Each stat line is "pid (name) state ppid ...". rfind of ')' copes with a name holding spaces
  // or parentheses, and +2 skips ") ". Entries without a stat file fail getline and are skipped.
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    long parent = 0;
    rest >> state >> parent;
    // State 'Z' with this process as parent is a child that ended but was not waited for.
    if (state == 'Z' && parent == ::getpid()) ++count;
  }
  return count;
}

class Processes : public TempMachineTest {
 protected:
  void SetUp() override {
    record = machine.scratch() / "record.txt";
    ::setenv("ORVAN_RECORD_FILE", record.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("ORVAN_RECORD_FILE");
    ::unsetenv("ORVAN_OPENER");
  }
  fs::path record;
};

TEST_F(Processes, PassesArgumentsUntouchedAndLeavesNoZombie) {
  // Spaces, quotes, shell metacharacters, an empty argument and non-ASCII text would all be
  // altered or split if passed through a shell.
  const std::vector<std::string> args = {"two words", "\"quoted\"", "'single'", "", "$HOME;`id`|&", "-x", "ñ"};
  const fs::path folder = machine.scratch() / "work folder";
  fs::create_directories(folder);
  ASSERT_TRUE(startProcess(kRecorder, args, folder)) << errorText(lastError());
  std::vector<std::string> got = waitForRecord(record);
  ASSERT_EQ(got.size(), args.size() + 1);
  // The helper records getcwd, which resolves links, so the folder is compared in canonical form.
  EXPECT_EQ(fs::path(got[0]), fs::canonical(folder));
  EXPECT_EQ(std::vector<std::string>(got.begin() + 1, got.end()), args);

  int zombies = 0;
  // The child may be collected only after it wrote its record, so zombies are polled for up to 2
  // s.
  for (int i = 0; i < 200 && (zombies = zombieChildren()) > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(zombies, 0);
}

TEST_F(Processes, FindsAProgramByProductName) {
  // An upper-case name with an .exe suffix still finds record_args in that folder.
  ASSERT_TRUE(startProcess(kTestDir / "RECORD_ARGS.exe", {"x"})) << errorText(lastError());
  EXPECT_EQ(waitForRecord(record).size(), 2u);
}

TEST_F(Processes, ReportsWhyAProgramCannotStart) {
  EXPECT_FALSE(startProcess(machine.scratch() / "missing program", {}));
  EXPECT_EQ(lastError(), kFileNotFound);

  const fs::path text = machine.scratch() / "not executable";
  std::ofstream(text) << "#!/bin/sh\necho hi\n";
  EXPECT_FALSE(startProcess(text, {}));
  // A file without execute permission gives kAccessDenied, and so does a folder.
  EXPECT_EQ(lastError(), kAccessDenied);

  EXPECT_FALSE(startProcess(machine.scratch(), {}));
  EXPECT_EQ(lastError(), kAccessDenied);

  EXPECT_FALSE(startProcess(kRecorder, {}, machine.scratch() / "no such folder"));
  EXPECT_EQ(lastError(), kPathNotFound);

  // An empty program path is kInvalidParameter; the missing record shows no case above started the
  // helper.
  EXPECT_FALSE(startProcess({}, {}));
  EXPECT_EQ(lastError(), kInvalidParameter);
  EXPECT_FALSE(fs::exists(record));
}

TEST_F(Processes, ShellOpenPassesTheTargetAsOneArgument) {
  ::setenv("ORVAN_OPENER", kRecorder.c_str(), 1);
  const std::string address = "http://www.example.com/page?a=1&b=two words;x";
  ASSERT_TRUE(shellOpen(address));
  std::vector<std::string> got = waitForRecord(record);
  // Only one argument follows the working folder: the whole address, spaces, & and ; included.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1], address);
}

TEST_F(Processes, ShellOpenNeverPassesAnOption) {
  ::setenv("ORVAN_OPENER", kRecorder.c_str(), 1);
  ASSERT_TRUE(shellOpen("--help me"));
  std::vector<std::string> got = waitForRecord(record);
  ASSERT_EQ(got.size(), 2u);
  // A target starting with '-' gets "./" in front, so the opener cannot read it as an option.
  EXPECT_EQ(got[1], "./--help me");
}

TEST_F(Processes, ShellOpenFailsWithoutAnOpener) {
  ::setenv("ORVAN_OPENER", (machine.scratch() / "no opener").c_str(), 1);
  EXPECT_FALSE(shellOpen("http://www.example.com/"));
  EXPECT_EQ(lastError(), kFileNotFound);
  // An empty target is refused before any opener is looked for.
  EXPECT_FALSE(shellOpen(""));
  EXPECT_EQ(lastError(), kInvalidParameter);
}

TEST(ProcessAlive, TellsRunningFromEnded) {
  EXPECT_TRUE(processAlive(currentProcessId()));
  // Neither 0 nor the largest 32-bit id is a running process.
  EXPECT_FALSE(processAlive(0));
  EXPECT_FALSE(processAlive(0xFFFFFFFFul));

  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child ends at once without running any test code.
  if (child == 0) ::_exit(0);
  // Ended but not collected: a zombie is not alive.
  for (int i = 0; i < 200 && processAlive(static_cast<unsigned long>(child)); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(processAlive(static_cast<unsigned long>(child)));
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_FALSE(processAlive(static_cast<unsigned long>(child)));
}

}  // namespace
