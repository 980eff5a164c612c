// Several processes and threads on one hive: every acknowledged write survives, and no reader
// ever sees part of a batch.
#include "platform/registry.h"

#include "child_process.h"
#include "temp_machine.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <thread>

using namespace platform;

namespace {

// Every writer in this file uses this one key under the local-machine root.
constexpr const char* kShared = "SOFTWARE\\Orvan Software\\Shared";

using RegistryConcurrency = TempMachineTest;

// Reopens the key for each value. It returns 1 when the key cannot be created and 2 when a write
// fails, so a child's exit status tells which step failed.
int writeMany(const std::string& prefix, int count) {
  for (int i = 0; i < count; ++i) {
    RegKey key;
    if (RegKey::create(RegRoot::LocalMachine, kShared, key) != kSuccess) return 1;
    if (key.writeDword(prefix + std::to_string(i), static_cast<std::uint32_t>(i)) != kSuccess) return 2;
  }
  return 0;
}

TEST_F(RegistryConcurrency, TwoProcessesWritingManyValuesLoseNothing) {
  constexpr int kEach = 100;
  // Started together so that their transactions interleave.
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = ::fork();
    ASSERT_GE(children[c], 0);
    // The prefixes differ per child, so the 200 names never collide. _exit keeps the child from
    // returning into the test runner.
    if (children[c] == 0) ::_exit(writeMany("process" + std::to_string(c) + " value ", kEach));
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  RegKey key;
  ASSERT_EQ(RegKey::open(RegRoot::LocalMachine, kShared, RegAccess::Read, key), kSuccess);
  std::vector<RegValue> values;
  ASSERT_EQ(key.values(values), kSuccess);
  // Two processes each wrote 100 distinct names, so exactly 200 values must exist.
  EXPECT_EQ(values.size(), 2u * kEach);
  for (int c = 0; c < 2; ++c) {
    for (int i = 0; i < kEach; ++i) {
      std::uint32_t number = 0;
      ASSERT_EQ(key.readDword("process" + std::to_string(c) + " value " + std::to_string(i), number), kSuccess);
      EXPECT_EQ(number, static_cast<std::uint32_t>(i));
    }
  }
}

TEST_F(RegistryConcurrency, ThreadsShareTheHiveSafely) {
  std::vector<std::thread> threads;
  std::vector<int> results(4, -1);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t, &results] { results[t] = writeMany("thread" + std::to_string(t) + " ", 25); });
  for (std::thread& thread : threads) thread.join();
  for (int result : results) EXPECT_EQ(result, 0);
  RegKey key;
  ASSERT_EQ(RegKey::open(RegRoot::LocalMachine, kShared, RegAccess::Read, key), kSuccess);
  std::vector<RegValue> values;
  ASSERT_EQ(key.values(values), kSuccess);
  EXPECT_EQ(values.size(), 100u);
}

// A writer process replaces a batch of values again and again; a reader in this process must
// always see every value of the batch from one and the same generation.
TEST_F(RegistryConcurrency, ReadersNeverSeeHalfABatch) {
  constexpr int kValues = 20;
  constexpr int kGenerations = 60;
  // Builds 20 Dword values whose first byte holds the generation and whose other three bytes are
  // zero. Generations up to 60 fit in that byte.
  auto batch = [](std::uint32_t generation) {
    std::vector<RegChange> changes;
    for (int i = 0; i < kValues; ++i)
      changes.push_back({RegChange::Kind::SetValue,
                         RegRoot::LocalMachine,
                         kShared,
                         {"v" + std::to_string(i), RegType::Dword, {static_cast<std::uint8_t>(generation), 0, 0, 0}}});
    return changes;
  };
  // Generation 0 is written before the writer starts, so every read finds all 20 values.
  ASSERT_EQ(regApply(batch(0)), kSuccess);
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    for (std::uint32_t g = 1; g <= kGenerations; ++g)
      if (regApply(batch(g)) != kSuccess) ::_exit(1);
    ::_exit(0);
  }
  std::set<std::uint32_t> seen;
  int status = 0;
  bool done = false;
  while (!done) {
    // done is taken before the read, so the last pass runs after the writer has exited and must
    // see generation 60.
    done = ::waitpid(writer, &status, WNOHANG) == writer;
    RegKey key;
    ASSERT_EQ(RegKey::open(RegRoot::LocalMachine, kShared, RegAccess::Read, key), kSuccess);
    std::vector<RegValue> values;
    ASSERT_EQ(key.values(values), kSuccess);
    ASSERT_EQ(values.size(), static_cast<std::size_t>(kValues));
    // Every value in one read must carry the same generation byte as the first.
    for (const RegValue& value : values) ASSERT_EQ(value.data[0], values[0].data[0]) << "a half-applied batch";
    seen.insert(values[0].data[0]);
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(seen.count(kGenerations)) << "the last batch is visible once the writer is done";
}

}  // namespace
