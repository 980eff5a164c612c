/*
 * Implements the helpers shared by the services tests. They include registry writers that fail the
 * current test through ASSERT, file writers, a builder of product-information images on top of
 * chp::buildImage, a fork-based runner that gives up root, a poller for files written by other
 * processes, and a shell-script recorder. ASSERT inside a void helper returns only from that
 * helper, so the calling test keeps running after a failure is recorded.
 */
#include "ServicesTestSupport.h"

#include "ChpWriter.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

std::string productFolder() { return productDir().string() + "/"; }
std::string fixtureFolder(const std::string& name) { return std::string(ORVAN_SERVICES_FIXTURES) + "/" + name + "/"; }

void setDword(platform::RegRoot root, const std::string& key, const std::string& name, std::uint32_t value) {
  platform::RegKey k;
  ASSERT_EQ(platform::RegKey::create(root, key, k), platform::kSuccess);
  ASSERT_EQ(k.writeDword(name, value), platform::kSuccess);
}

void setString(platform::RegRoot root, const std::string& key, const std::string& name, const std::string& value) {
  platform::RegKey k;
  ASSERT_EQ(platform::RegKey::create(root, key, k), platform::kSuccess);
  ASSERT_EQ(k.writeString(name, value), platform::kSuccess);
}

void setInstallFolder(const fs::path& folder) {
  std::string text = folder.string();
  // Stores the Instalador value with a trailing slash in every case, so "dir" and "dir/" both
  // become "dir/".
  if (text.back() != '/') text += '/';
  setString(platform::RegRoot::LocalMachine, "SOFTWARE\\Orvan Software\\Orvan Antivirus Base", "Instalador", text);
}

void writeFile(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  // Parent folders are created first. The temporary stream flushes and closes at the end of the
  // statement.
  std::ofstream(path, std::ios::binary) << content;
}

void writeProductInfo(const fs::path& path, const std::string& description) {
  std::vector<std::uint8_t> image;
  std::string error;
  // A description the builder rejects fails the test with the builder's message and writes no
  // file.
  ASSERT_TRUE(chp::buildImage(description, image, error)) << error;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool runUnprivileged(const std::function<bool()>& fn) {
  const pid_t child = fork();
  if (child == 0) {
    // Only a root child changes identity, and it exits with 3 if that fails. setgid comes before
    // setuid because a process that has already left root can no longer change its group.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    _exit(fn() ? 0 : 1);
  }
  int status = 0;
  // The parent blocks until the child ends. Only a normal exit with status 0 counts as fn having
  // returned true.
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 3) << "could not give up root";
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string waitForFile(const fs::path& path) {
  // 100 tries 50 ms apart give about five seconds. An empty file counts as not yet written, and an
  // empty string is returned on timeout.
  for (int i = 0; i < 100; ++i) {
    const std::string content = readFile(path);
    if (!content.empty()) return content;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return {};
}

void writeRecorder(const fs::path& program, const fs::path& log) {
  // The log path sits in single quotes inside the script, so a path containing a space works. Each
  // argument becomes one line of the log.
  writeFile(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + log.string() + "'; done\n");
  // Owner rwx and read plus execute for group and others, so the script can be executed.
  fs::permissions(program, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read |
                               fs::perms::group_exec | fs::perms::others_exec);
}
