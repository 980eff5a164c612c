/*
 * Tests the background diagnosis thread and the store that guards published results with a lock.
 * The thread takes its run, completion and sleep callbacks from a Recorder, which logs each call
 * and can hold runs so a test can pile up requests mid-run. settle then waits for the thread to go
 * back to suspended. The store tests hold its lock from another thread, or give it a pending first
 * run, and check what reads and publications see meanwhile.
 */
#include "status/DiagnosisResultsStore.h"
#include "status/ThreadAutodiagnostico.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Records what the thread does, and lets a test hold a run until it releases it.
class Recorder {
 public:
  // Logs and counts the run, wakes waitForRuns, then blocks while runs are held. The wait releases
  // lock_, so hold(false) can get in. Returning publish_ tells the thread whether to report
  // completion.
  bool run() {
    std::unique_lock<std::mutex> guard(lock_);
    events_.push_back("run");
    ++runs_;
    changed_.notify_all();
    changed_.wait(guard, [this] { return !holdRuns_; });
    return publish_;
  }
  // Only logs the delay, so delayed requests take no real time here.
  void sleep(std::chrono::milliseconds ms) {
    std::lock_guard<std::mutex> guard(lock_);
    events_.push_back("sleep " + std::to_string(ms.count()));
  }
  void completed() {
    std::lock_guard<std::mutex> guard(lock_);
    events_.push_back("completed");
  }
  void hold(bool on) {
    std::lock_guard<std::mutex> guard(lock_);
    holdRuns_ = on;
    changed_.notify_all();
  }
  // Woken by run() as each run starts, so it returns once n runs have begun, not finished.
  void waitForRuns(int n) {
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait(guard, [&] { return runs_ >= n; });
  }
  std::vector<std::string> events() {
    std::lock_guard<std::mutex> guard(lock_);
    return events_;
  }
  bool publish_ = true;

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<std::string> events_;
  int runs_ = 0;
  bool holdRuns_ = false;
};

struct ThreadFixture {
  Recorder rec;
  // Declared after rec, so it is destroyed first and its callbacks never outlive rec. The fourth
  // argument swaps the real sleep for Recorder::sleep.
  TThreadAutodiagnostico thread{[this] { return rec.run(); }, [this] { rec.completed(); },
                                TThreadAutodiagnostico::kDefaultDelay,
                                [this](std::chrono::milliseconds ms) { rec.sleep(ms); }};

  // Waits until the thread has suspended after `runs` runs.
  void settle(int runs) {
    // Runs are counted as they start, so the loop also waits for the thread to suspend before
    // events are compared.
    rec.waitForRuns(runs);
    while (!thread.Suspended()) std::this_thread::yield();
  }
};

}  // namespace

TEST(ThreadAutodiagnostico, StartsSuspendedAndRunsOnFirstRequest) {
  ThreadFixture f;
  EXPECT_TRUE(f.thread.Suspended());
  EXPECT_TRUE(f.rec.events().empty());
  f.thread.RequestDiagnosis(false);
  f.settle(1);
  EXPECT_EQ(f.rec.events(), (std::vector<std::string>{"run", "completed"}));
}

TEST(ThreadAutodiagnostico, RequestsDuringOneRunLeadToExactlyOneMoreRun) {
  ThreadFixture f;
  // Holding the first run lets five requests arrive during it. They fold into one pending request,
  // so exactly two runs happen.
  f.rec.hold(true);
  f.thread.RequestDiagnosis(false);
  f.rec.waitForRuns(1);
  for (int i = 0; i < 5; ++i) f.thread.RequestDiagnosis(false);
  f.rec.hold(false);
  f.settle(2);
  EXPECT_EQ(f.rec.events(), (std::vector<std::string>{"run", "completed", "run", "completed"}));
}

TEST(ThreadAutodiagnostico, DelayedRequestWaitsBeforeTheNextRun) {
  ThreadFixture f;
  f.thread.RequestDiagnosis(false);
  f.settle(1);
  // A delayed request sleeps for kDefaultDelay, logged as 3000 ms, before running.
  f.thread.RequestDiagnosis(true);
  f.settle(2);
  EXPECT_EQ(f.rec.events(), (std::vector<std::string>{"run", "completed", "sleep 3000", "run", "completed"}));
  f.thread.RequestDiagnosis(false);
  f.settle(3);
  EXPECT_EQ(f.rec.events().size(), 7u) << "the delay flag is cleared after one wait";
}

TEST(ThreadAutodiagnostico, UnpublishedRunIsNotReported) {
  ThreadFixture f;
  f.rec.publish_ = false;
  f.thread.RequestDiagnosis(false);
  f.settle(1);
  EXPECT_EQ(f.rec.events(), (std::vector<std::string>{"run"}));
}

TEST(ThreadAutodiagnostico, EndsWhileWaitingTheRealDelay) {
  std::atomic<int> runs{0};
  // The real one-hour delay is used here, so destroying the thread must break off the wait at once
  // and skip the run.
  auto thread = std::make_unique<TThreadAutodiagnostico>([&] { return ++runs, true; }, [] {}, std::chrono::hours(1));
  thread->RequestDiagnosis(false);
  while (runs < 1 || !thread->Suspended()) std::this_thread::yield();
  thread->RequestDiagnosis(true);  // the thread now waits an hour
  thread.reset();                  // must end it at once, without another run
  EXPECT_EQ(runs, 1);
}

TEST(DiagnosisResultsStore, PublisherThatCannotTakeTheMutexKeepsThePreviousCopy) {
  // While another thread holds the lock, publish and read fail at once instead of waiting. The
  // test depends on this, since the holder only lets go after both return. The older copy at level
  // 40 stays.
  DiagnosisResultsStore store;
  DiagnosisResults first;
  first.setU32(HCHK_RES_LEVEL, 40);
  ASSERT_TRUE(store.publish(first));

  std::mutex m;
  std::condition_variable cv;
  bool held = false, done = false;
  std::thread holder([&] {
    ASSERT_TRUE(store.lock());
    {
      std::lock_guard<std::mutex> g(m);
      held = true;
    }
    cv.notify_all();
    std::unique_lock<std::mutex> g(m);
    cv.wait(g, [&] { return done; });
    store.unlock();
  });
  {
    std::unique_lock<std::mutex> g(m);
    cv.wait(g, [&] { return held; });
  }
  DiagnosisResults second;
  second.setU32(HCHK_RES_LEVEL, 90);
  EXPECT_FALSE(store.publish(second));
  DiagnosisResults seen;
  EXPECT_FALSE(store.read(seen));
  {
    std::lock_guard<std::mutex> g(m);
    done = true;
  }
  cv.notify_all();
  holder.join();
  ASSERT_TRUE(store.read(seen));
  EXPECT_EQ(seen.u32(HCHK_RES_LEVEL), 40u);
  ASSERT_TRUE(store.publish(second));
  ASSERT_TRUE(store.read(seen));
  EXPECT_EQ(seen.u32(HCHK_RES_LEVEL), 90u);
}

// The construction's run goes on beside the first page: a read made meanwhile gets that run's
// results, and a copy published meanwhile is not overwritten by it.
TEST(DiagnosisResultsStore, ReadsAndPublicationsWaitForTheFirstRun) {
  // For each order, the first run is held until 50 ms after the store receives it, so the read or
  // publication below happens while the run is still pending.
  for (const bool publishFirst : {false, true}) {
    DiagnosisResultsStore store;
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> go = release.get_future().share();
    std::shared_future<void> run = std::async(std::launch::async, [&store, &started, go] {
                                     started.set_value();
                                     go.wait();
                                     DiagnosisResults results;
                                     results.setU32(HCHK_RES_LEVEL, 70);
                                     ASSERT_TRUE(store.lock());
                                     store.setLocked(results);
                                     store.unlock();
                                   }).share();
    // Reads and publications wait for this future, so the read sees the run's 70, and a
    // publication of 95 lands after the run and is kept.
    store.SetFirstRun(run);
    started.get_future().wait();
    std::thread releaser([&release] {
      std::this_thread::sleep_for(50ms);
      release.set_value();
    });
    DiagnosisResults seen;
    if (publishFirst) {
      DiagnosisResults mine;
      mine.setU32(HCHK_RES_LEVEL, 95);
      ASSERT_TRUE(store.publish(mine));
      ASSERT_TRUE(store.read(seen));
      EXPECT_EQ(seen.u32(HCHK_RES_LEVEL), 95u) << "published after the first run";
    } else {
      ASSERT_TRUE(store.read(seen));
      EXPECT_EQ(seen.u32(HCHK_RES_LEVEL), 70u) << "the first run's results";
    }
    releaser.join();
  }
}
