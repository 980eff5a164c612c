// The hand-over of calls from worker threads to the user-interface thread that the known-threat
// loader, the suspicious-program count and the diagnosis thread use.
#include "services/ThreadMailbox.h"

#include <gtest/gtest.h>
#include <QTest>

#include <memory>
#include <thread>
#include <vector>

namespace {

// Two workers post 500 calls each. After both join, qWaitFor processes this thread's events for up
// to 10 s until all 1000 calls have run. Only the order within each poster is checked, not how the
// two are interleaved.
TEST(ThreadMailboxTest, CallsFromSeveralThreadsRunOnTheReceivingThreadInPostingOrder) {
  ThreadMailbox mailbox;
  constexpr int kPerThread = 500;
  std::vector<int> seen[2];
  bool allOnThisThread = true;
  const auto self = std::this_thread::get_id();
  std::vector<std::thread> workers;
  for (int t = 0; t < 2; ++t)
    workers.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i)
        mailbox.Post([&, t, i] {
          // This stays true only if every posted call ran on the thread that created the mailbox.
          allOnThisThread = allOnThisThread && std::this_thread::get_id() == self;
          seen[t].push_back(i);
        });
    });
  for (std::thread& worker : workers) worker.join();
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen[0].size() + seen[1].size() == 2 * kPerThread; }, 10000));
  EXPECT_TRUE(allOnThisThread);
  for (const std::vector<int>& calls : seen)
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(calls[static_cast<std::size_t>(i)], i);
}

// Clear drops the held call, so runs ends at 10, not 11. The call posted just before destruction
// never runs, even after 100 ms of event processing.
TEST(ThreadMailboxTest, ClearedOrDestroyedMailboxRunsNothingItHeld) {
  int runs = 0;
  auto mailbox = std::make_unique<ThreadMailbox>();
  std::thread([&] { mailbox->Post([&] { ++runs; }); }).join();
  mailbox->Clear();
  std::thread([&] { mailbox->Post([&] { runs += 10; }); }).join();  // a post after the clear runs
  ASSERT_TRUE(QTest::qWaitFor([&] { return runs != 0; }, 5000));
  EXPECT_EQ(runs, 10);
  std::thread([&] { mailbox->Post([&] { ++runs; }); }).join();
  mailbox.reset();
  QTest::qWait(100);
  EXPECT_EQ(runs, 10);
}

}  // namespace
