/*
 * Tests the platform named mutex and event objects: which names are accepted, how names map to
 * files under the temporary machine's object folder, recursive per-thread mutex ownership,
 * auto-reset and manual-reset events, and behaviour across processes. The cross-process tests
 * start ipc_peer through PeerProcess with a list of steps and compare its printed lines in order,
 * so each nextLine call also waits until the child has reached that step. SyncProcessTest runs
 * every cross-process case once for each name form: unprefixed, Local and Global.
 */
#include "case_names.h"
#include "peer_process.h"
#include "temp_machine.h"

#include "platform/error.h"
#include "platform/machine.h"
#include "platform/sync.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace platform;

namespace {

class SyncTest : public TempMachineTest {};

// --- Names -------------------------------------------------------------------------------

struct BadName {
  const char* name;
  ErrorCode error;
};

TEST_F(SyncTest, RejectsNamesThatCouldLeaveTheirFolder) {
  // 201 characters must fail with kFilenameTooLong, a different code from the malformed names
  // below.
  const std::string tooLong(201, 'a');
  // Each name is tried for both kinds because they share one namespace: bare prefixes, slashes,
  // parent references, a second backslash after Local, and control characters are all refused with
  // kInvalidParameter.
  const BadName cases[] = {
      {"", kInvalidParameter},
      {"Local\\", kInvalidParameter},
      {"Global\\", kInvalidParameter},
      {"a/b", kInvalidParameter},
      {"Global\\../../etc/passwd", kInvalidParameter},
      {"..", kInvalidParameter},
      {"Local\\x\\y", kInvalidParameter},
      {"tab\tname", kInvalidParameter},
      {"line\nbreak", kInvalidParameter},
      {tooLong.c_str(), kFilenameTooLong},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(createMutex(c.name, false).valid());
    EXPECT_EQ(lastError(), c.error);
    EXPECT_FALSE(createEvent(c.name, true, false).valid());
    EXPECT_EQ(lastError(), c.error);
  }
  // Nothing was created anywhere above the object folders.
  EXPECT_FALSE(std::filesystem::exists(machine.root() / "etc"));
}

TEST_F(SyncTest, UnusualCharactersMapToDistinctObjects) {
  bool existed = true;
  // "%41" must not be decoded into "A", so this name and the next one are distinct and both report
  // that they did not exist.
  auto a = createMutex("Local\\a b.c%41", false, false, &existed);
  ASSERT_TRUE(a.valid());
  EXPECT_FALSE(existed);
  auto b = createMutex("Local\\a b.cA", false, false, &existed);
  ASSERT_TRUE(b.valid());
  EXPECT_FALSE(existed);
  auto c = createMutex("Local\\ORVBASE_mutex", false, false, &existed);
  // Only d's result is checked: it differs from c in letter case alone.
  auto d = createMutex("Local\\orvbase_MUTEX", false, false, &existed);
  EXPECT_FALSE(existed) << "object names are case-sensitive";
}

// The unprefixed and Local forms name the same object, so the second create reports existed and
// kAlreadyExists, while the Global form is a separate object.
TEST_F(SyncTest, LocalAndUnprefixedShareTheSessionNamespace) {
  bool existed = false;
  auto a = createMutex("AVBaseMutexLocal", true);
  auto b = createMutex("Local\\AVBaseMutexLocal", true, false, &existed);
  EXPECT_TRUE(existed);
  EXPECT_EQ(lastError(), kAlreadyExists);
  auto g = createMutex("Global\\AVBaseMutexLocal", true, true, &existed);
  EXPECT_FALSE(existed);
}

TEST_F(SyncTest, GlobalFolderIsSharedAndSticky) {
  auto m = createMutex("Global\\AVBaseMutexGlobal", true, true);
  ASSERT_TRUE(m.valid());
  struct stat st {};
  ASSERT_EQ(::stat((machineFolder() / "objects").c_str(), &st), 0);
  // 01777 is world-writable with the sticky bit, so any user may create objects in the folder but
  // only remove their own.
  EXPECT_EQ(st.st_mode & 07777, 01777u);
  ASSERT_EQ(::stat((machineFolder() / "objects" / "AVBaseMutexGlobal.obj").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666u);
  // With the third argument false (ipc_peer's EVERYONE) the object file is 0600, against 0666 for
  // the true case above.
  auto own = createMutex("Global\\Private", false, false);
  ASSERT_EQ(::stat((machineFolder() / "objects" / "Private.obj").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A name held by a mutex makes both creating and opening an event fail with kInvalidHandle rather
// than yield a second object.
TEST_F(SyncTest, MutexAndEventShareOneNamespace) {
  auto m = createMutex("Shared", false);
  ASSERT_TRUE(m.valid());
  EXPECT_FALSE(createEvent("Shared", true, false).valid());
  EXPECT_EQ(lastError(), kInvalidHandle);
  EXPECT_FALSE(openEvent("Shared").valid());
  EXPECT_EQ(lastError(), kInvalidHandle);
}

// --- Mutex in one process ---------------------------------------------------------------

TEST_F(SyncTest, OwnershipIsRecursivePerThread) {
  // Created owned, so the thread holds one level and wait(0) adds a second; after one release
  // another thread still times out, after the second it gets in, and a third release fails with
  // kNotOwner.
  auto m = createMutex("Recursive", true);
  ASSERT_TRUE(m.valid());
  EXPECT_EQ(m.wait(0), WaitResult::Signalled);  // second level
  std::atomic<int> other{-1};
  std::thread([&] { other = static_cast<int>(m.wait(50)); }).join();
  EXPECT_EQ(other, static_cast<int>(WaitResult::Timeout));
  EXPECT_TRUE(m.release());
  std::thread([&] { other = static_cast<int>(m.wait(0)); }).join();
  EXPECT_EQ(other, static_cast<int>(WaitResult::Timeout)) << "still owned once";
  EXPECT_TRUE(m.release());
  EXPECT_FALSE(m.release());
  EXPECT_EQ(lastError(), kNotOwner);
  std::thread([&] {
    other = static_cast<int>(m.wait(0));
    m.release();
  }).join();
  EXPECT_EQ(other, static_cast<int>(WaitResult::Signalled));
}

// Ownership follows the thread, not the handle: the two levels taken through a and b each need one
// release, through either handle.
TEST_F(SyncTest, HandlesOfOneProcessShareOwnership) {
  auto a = createMutex("Twice", false);
  auto b = openMutex("Twice");
  ASSERT_TRUE(b.valid());
  EXPECT_EQ(a.wait(0), WaitResult::Signalled);
  EXPECT_EQ(b.wait(0), WaitResult::Signalled) << "the owning thread may enter through any handle";
  std::atomic<int> other{-1};
  std::thread([&] { other = static_cast<int>(b.wait(0)); }).join();
  EXPECT_EQ(other, static_cast<int>(WaitResult::Timeout));
  EXPECT_TRUE(b.release());
  EXPECT_TRUE(a.release());
}

TEST_F(SyncTest, UnnamedMutexExcludesOtherThreads) {
  auto m = createUnnamedMutex();
  ASSERT_EQ(m.wait(500), WaitResult::Signalled);
  std::atomic<int> other{-1};
  std::thread waiter([&] {
    other = static_cast<int>(m.wait(2000));
    if (other == static_cast<int>(WaitResult::Signalled)) m.release();
  });
  // The 30 ms pause gives the waiter time to block, so other still holding -1 shows it is waiting
  // rather than done.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(other, -1) << "the waiter must still be blocked";
  EXPECT_TRUE(m.release());
  waiter.join();
  EXPECT_EQ(other, static_cast<int>(WaitResult::Signalled));
  // A default-constructed Mutex has no object behind it, so wait reports Failed.
  EXPECT_EQ(Mutex().wait(0), WaitResult::Failed);
}

// The inner scope destroys the only handle, so the name vanishes: opening fails with kFileNotFound
// and a new create reports not existed.
TEST_F(SyncTest, ClosingTheLastHandleFreesTheName) {
  bool existed = true;
  {
    auto m = createMutex("Transient", false);
    ASSERT_TRUE(m.valid());
  }
  EXPECT_FALSE(openMutex("Transient").valid());
  EXPECT_EQ(lastError(), kFileNotFound);
  auto again = createMutex("Transient", false, false, &existed);
  EXPECT_FALSE(existed);
}

// --- Events in one process --------------------------------------------------------------

TEST_F(SyncTest, AutoResetEventWakesOneWaiter) {
  // Auto-reset and initially set: one wait consumes the signal, and after set a wait through a
  // second handle consumes it, leaving e to time out.
  auto e = createEvent("Auto", false, true);
  ASSERT_TRUE(e.valid());
  EXPECT_EQ(e.wait(0), WaitResult::Signalled);
  EXPECT_EQ(e.wait(0), WaitResult::Timeout) << "reset by the first wait";
  EXPECT_TRUE(e.set());
  auto other = openEvent("Auto");
  EXPECT_EQ(other.wait(0), WaitResult::Signalled);
  EXPECT_EQ(e.wait(0), WaitResult::Timeout);
}

TEST_F(SyncTest, ManualResetEventStaysSignalled) {
  bool existed = true;
  auto e = createEvent("Manual", true, false, false, &existed);
  EXPECT_FALSE(existed);
  EXPECT_EQ(e.wait(10), WaitResult::Timeout);
  EXPECT_TRUE(e.set());
  EXPECT_EQ(e.wait(0), WaitResult::Signalled);
  EXPECT_EQ(e.wait(0), WaitResult::Signalled);
  EXPECT_TRUE(e.reset());
  EXPECT_EQ(e.wait(0), WaitResult::Timeout);
  // A second creator gets the existing event; its own arguments are ignored.
  auto again = createEvent("Manual", false, true, false, &existed);
  EXPECT_TRUE(existed);
  EXPECT_EQ(lastError(), kAlreadyExists);
  // The event stays reset from the reset above even though this creator passed initial true.
  EXPECT_EQ(again.wait(0), WaitResult::Timeout);
}

TEST_F(SyncTest, OpenEventFailsWhenNoneExists) {
  // Opening never creates, so with no object under this name it fails with kFileNotFound.
  EXPECT_FALSE(openEvent("ORVBASE_LOADED").valid());
  EXPECT_EQ(lastError(), kFileNotFound);
}

// --- Between processes ------------------------------------------------------------------

class SyncProcessTest : public SyncTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // Another process that creates the object (a mutex it owns, or an event it sets) and holds it.
  static std::unique_ptr<PeerProcess> holder(const std::string& name, bool isMutex) {
    // The two "1" arguments make the mutex owned or the event manual-reset and set, and "hold"
    // keeps the peer and its handle alive until kill; reading both lines first proves the object
    // exists on return.
    auto peer = std::make_unique<PeerProcess>(
        std::vector<std::string>{isMutex ? "create-mutex" : "create-event", name, "1", "1", "hold"});
    EXPECT_EQ(peer->nextLine(), std::string(isMutex ? "mutex" : "event") + " created");
    EXPECT_EQ(peer->nextLine(), "holding");
    return peer;
  }
};

TEST_P(SyncProcessTest, SecondCreatorSeesTheMutexExisted) {
  const std::string name = GetParam();
  bool existed = true;
  auto mine = createMutex(name, true, true, &existed);
  ASSERT_TRUE(mine.valid());
  EXPECT_FALSE(existed);
  // The peer finds the mutex existing and not its own, so its 100 ms wait times out, and its 10000
  // ms wait succeeds only after mine.release.
  PeerProcess peer({"create-mutex", name, "1", "1", "wait-mutex", "100", "wait-mutex", "10000"});
  EXPECT_EQ(peer.nextLine(), "mutex existed");
  EXPECT_EQ(peer.nextLine(), "wait timeout") << "initiallyOwned is ignored for an existing mutex";
  EXPECT_TRUE(mine.release());
  EXPECT_EQ(peer.nextLine(), "wait signalled");
}

TEST_P(SyncProcessTest, CrashedHolderLeavesNothingBehind) {
  const std::string name = GetParam();
  // Both kinds use the same name in turn, so the killed mutex holder must leave nothing behind or
  // the event create would fail with kInvalidHandle.
  for (const char* kind : {"mutex", "event"}) {
    SCOPED_TRACE(kind);
    const bool isMutex = std::string(kind) == "mutex";
    auto peer = holder(name, isMutex);
    EXPECT_TRUE(isMutex ? openMutex(name).valid() : openEvent(name).valid());
    peer->kill();
    if (isMutex) {
      EXPECT_FALSE(openMutex(name).valid());
    } else {
      EXPECT_FALSE(openEvent(name).valid());
    }
    EXPECT_EQ(lastError(), kFileNotFound);
    bool existed = true;
    if (isMutex) {
      auto fresh = createMutex(name, false, true, &existed);
      EXPECT_EQ(fresh.wait(0), WaitResult::Signalled) << "a fresh mutex is not abandoned";
      fresh.release();
    } else {
      auto fresh = createEvent(name, true, false, true, &existed);
      EXPECT_EQ(fresh.wait(0), WaitResult::Timeout) << "the crashed creator's state is gone";
    }
    EXPECT_FALSE(existed);
  }
}

// Files left by a killed holder are taken over by the next creator, without the crashed
// owner's mark or the crashed creator's state.
TEST_P(SyncProcessTest, ANewObjectOverTheFilesOfAKilledHolderStartsClean) {
  const std::string name = GetParam();
  for (const char* kind : {"mutex", "event"}) {
    SCOPED_TRACE(kind);
    const bool isMutex = std::string(kind) == "mutex";
    // The temporary peer is killed and reaped within this statement, so no handle on the name
    // remains when the next create runs.
    holder(name, isMutex)->kill();
    bool existed = true;
    if (isMutex) {
      auto fresh = createMutex(name, false, true, &existed);
      ASSERT_TRUE(fresh.valid());
      EXPECT_EQ(fresh.wait(0), WaitResult::Signalled) << "not abandoned: the object is new";
      EXPECT_TRUE(fresh.release());
      // A second wait after the release also succeeds at once, so the first release left no
      // ownership level behind.
      EXPECT_EQ(fresh.wait(0), WaitResult::Signalled);
      EXPECT_TRUE(fresh.release());
    } else {
      auto fresh = createEvent(name, true, false, true, &existed);
      ASSERT_TRUE(fresh.valid());
      EXPECT_EQ(fresh.wait(0), WaitResult::Timeout) << "created unset, whatever the crashed creator left";
    }
    EXPECT_FALSE(existed);
  }
}

TEST_P(SyncProcessTest, OwnerKilledLeavesTheMutexAbandoned) {
  const std::string name = GetParam();
  // mine is created unowned so the peer can take it; while the peer holds it mine times out, and
  // after the kill mine's wait reports Abandoned yet grants ownership, which is why the release
  // then succeeds.
  auto mine = createMutex(name, false, true);
  ASSERT_TRUE(mine.valid());
  PeerProcess peer({"open-mutex", name, "wait-mutex", "5000", "hold"});
  ASSERT_EQ(peer.nextLine(), "mutex opened");
  ASSERT_EQ(peer.nextLine(), "wait signalled");
  ASSERT_EQ(peer.nextLine(), "holding");
  EXPECT_EQ(mine.wait(0), WaitResult::Timeout);
  peer.kill();
  EXPECT_EQ(mine.wait(2000), WaitResult::Abandoned);
  EXPECT_TRUE(mine.release());
  EXPECT_EQ(mine.wait(0), WaitResult::Signalled) << "released properly this time";
  EXPECT_TRUE(mine.release());
}

TEST_P(SyncProcessTest, EventSetByAnotherProcessWakesTheWaiter) {
  const std::string name = GetParam();
  // Auto-reset and unset: the set is kept until a wait takes it, so it does not matter whether the
  // waiter is already blocked; its first wait takes the signal and its second times out.
  auto mine = createEvent(name, false, false, true);
  ASSERT_TRUE(mine.valid());
  PeerProcess waiter({"open-event", name, "wait-event", "10000", "wait-event", "100"});
  ASSERT_EQ(waiter.nextLine(), "event opened");
  EXPECT_TRUE(mine.set());
  EXPECT_EQ(waiter.nextLine(), "wait signalled");
  EXPECT_EQ(waiter.nextLine(), "wait timeout");
  PeerProcess setter({"open-event", name, "set-event"});
  EXPECT_EQ(setter.nextLine(), "event opened");
  EXPECT_EQ(setter.nextLine(), "set");
  // No other wait is pending for the setter's signal, so it stays set for mine.
  EXPECT_EQ(mine.wait(5000), WaitResult::Signalled);
}

INSTANTIATE_TEST_SUITE_P(Namespaces, SyncProcessTest,
                         ::testing::Values("ORVBASE_LOADED", "Local\\AVBaseMutexLocal", "Global\\AVBaseMutexGlobal"),
                         [](const ::testing::TestParamInfo<const char*>& name) { return CaseName(name.param); });

TEST_F(SyncTest, SimultaneousCreatorsAgreeOnOneCreator) {
  std::vector<std::unique_ptr<PeerProcess>> peers;
  for (int i = 0; i < 6; ++i) {
    // Each peer creates unowned and then holds, so no handle closes during the race and the name
    // cannot vanish and be created twice; exactly one must report created and five existed.
    peers.push_back(
        std::make_unique<PeerProcess>(std::vector<std::string>{"create-mutex", "Global\\Race", "0", "1", "hold"}));
  }
  int created = 0;
  int existed = 0;
  for (auto& peer : peers) {
    const std::string line = peer->nextLine();
    created += line == "mutex created";
    existed += line == "mutex existed";
    EXPECT_EQ(peer->nextLine(), "holding");
  }
  EXPECT_EQ(created, 1);
  EXPECT_EQ(existed, 5);
}

}  // namespace
