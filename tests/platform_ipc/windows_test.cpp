/*
 * Tests the platform message-window layer end to end. Windows are created with a class and
 * caption, found by searches on either or both, and reached by posting datagrams to a per-window
 * Unix socket. PeerProcess command lines drive another process to search, post, register windows
 * or register message names. The tests cover sender credentials, back-pressure when a socket's
 * queue is full, and removal of records left by killed processes. They also check that malformed
 * or other-user datagrams are dropped, and that socket paths beyond the sockaddr_un limit still
 * work. The last group checks the session table that maps registered message names to numbers.
 */
#include "peer_process.h"
#include "temp_machine.h"

#include "platform/error.h"
#include "platform/ipc_wire.h"
#include "platform/machine.h"
#include "platform/windows.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

using namespace platform;

namespace {

// Message number shared by several tests; the peer is given the same value as the text "45329".
constexpr std::uint32_t kSwitchResident = 45329;

// Formats a handle as lowercase hex with no prefix, the form the peer prints after "found" and
// "window"; for example 255 becomes "ff".
std::string hex(WindowHandle handle) {
  char text[32];
  std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(handle));
  return text;
}

// Receives the next event, waiting up to timeoutMs for it.
bool receiveWithin(MessageWindow& window, WindowEvent& out, int timeoutMs) {
  // Tries a receive first, so an event already queued is taken without waiting. Only when none is
  // there does it wait up to timeoutMs for readability and try once more.
  return window.receive(out) || (window.waitReadable(timeoutMs) && window.receive(out));
}

class WindowsTest : public TempMachineTest {};

TEST_F(WindowsTest, PostedMessageArrivesInAnotherProcess) {
  MessageWindow monitor;
  ASSERT_TRUE(monitor.create("AOVXD_WIN", "Vigia VxD"));
  // The peer searches with a lower-case class, so class matching ignores case. It then posts
  // wParam 3 with lParam 18446744073709551615, the largest 64-bit value, and finally asks for
  // bring-to-front.
  PeerProcess peer({"find-window", "aovxd_win", "Vigia VxD", "post", "45329", "3", "18446744073709551615", "bring"});
  EXPECT_EQ(peer.nextLine(), "found " + hex(monitor.handle()));
  EXPECT_EQ(peer.nextLine(), "posted");
  EXPECT_EQ(peer.nextLine(), "posted");
  WindowEvent event;
  ASSERT_TRUE(receiveWithin(monitor, event, 5000));
  EXPECT_EQ(event.kind, WindowEvent::Kind::Message);
  EXPECT_EQ(event.message, kSwitchResident);
  EXPECT_EQ(event.wParam, 3u);
  // ~0ull is that all-ones value, so lParam keeps all 64 bits on the way through.
  EXPECT_EQ(event.lParam, ~0ull);
  EXPECT_EQ(event.senderPid, static_cast<unsigned long>(peer.pid()));
  EXPECT_EQ(event.senderUid, currentUserId());
  ASSERT_TRUE(receiveWithin(monitor, event, 5000));
  EXPECT_EQ(event.kind, WindowEvent::Kind::BringToFront);
  // Nothing else is queued, so a plain receive returns false at once rather than blocking.
  EXPECT_FALSE(monitor.receive(event));
}

// A window's socket queues only a few datagrams: a burst of posts waits for the receiver to
// make room, and every message arrives in order; a receiver that never reads makes a post
// fail after a bounded wait.
TEST_F(WindowsTest, ABurstOfPostsWaitsForRoomAndAPostToAStuckWindowFails) {
  MessageWindow monitor;
  ASSERT_TRUE(monitor.create("AOVXD_WIN", "Vigia VxD"));
  constexpr int kBurst = 40;
  std::vector<bool> posted;
  std::thread sender([&] {
    for (int i = 0; i < kBurst; ++i) posted.push_back(postMessage(monitor.handle(), kSwitchResident, i, 0));
  });
  // The reader starts 100 ms after the sender, so the socket fills up, and later posts must wait
  // for room instead of failing.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::vector<std::uint64_t> received;
  WindowEvent event;
  while (received.size() < kBurst && receiveWithin(monitor, event, 5000)) received.push_back(event.wParam);
  sender.join();
  EXPECT_EQ(posted, std::vector<bool>(kBurst, true));
  ASSERT_EQ(received.size(), static_cast<std::size_t>(kBurst));
  // wParam carried the loop index, so reading 0 to 39 in order shows that no post was lost or
  // reordered.
  for (int i = 0; i < kBurst; ++i) EXPECT_EQ(received[static_cast<std::size_t>(i)], static_cast<std::uint64_t>(i));

  const auto start = std::chrono::steady_clock::now();
  int accepted = 0;
  while (accepted < 1000 && postMessage(monitor.handle(), kSwitchResident, 0, 0)) ++accepted;
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_LT(accepted, 1000);
  // The failing post reports kNotEnoughMemory after waiting at least 400 ms and less than 5 s.
  EXPECT_EQ(lastError(), kNotEnoughMemory);
  EXPECT_GE(waited, std::chrono::milliseconds(400));
  EXPECT_LT(waited, std::chrono::seconds(5));
}

TEST_F(WindowsTest, WindowOfAnotherProcessReceives) {
  // The peer registers a window, prints its handle, and then performs two receives, each given
  // 10000 as its argument.
  PeerProcess console({"register-window", "TAgromenaguer", "Orvan", "receive", "10000", "receive", "10000"});
  const std::string registered = console.nextLine();
  const auto found = findWindows("TAgromenaguer", "");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(registered, "window " + hex(found[0].handle));
  EXPECT_EQ(found[0].pid, static_cast<unsigned long>(console.pid()));
  EXPECT_TRUE(postBringToFront(found[0].handle));
  EXPECT_EQ(console.nextLine(), "front");
  EXPECT_TRUE(postMessage(found[0].handle, 0xC000, 1006, 10));
  // 0xC000 is printed as 49152 in decimal, followed by wParam, lParam and this process's id as the
  // sender.
  EXPECT_EQ(console.nextLine(), "message 49152 1006 10 " + std::to_string(::getpid()));
}

TEST_F(WindowsTest, SearchMatchesClassAndCaption) {
  MessageWindow monitor;
  MessageWindow console;
  ASSERT_TRUE(monitor.create("AOVXD_WIN", "Vigia VxD"));
  ASSERT_TRUE(console.create("TAgromenaguer", "Orvan Antivirus"));
  // Two empty strings match every window, so both windows are returned.
  EXPECT_EQ(findWindows("", "").size(), 2u);
  EXPECT_EQ(findWindow("AOVXD_WIN", ""), monitor.handle());
  // The caption matches regardless of case.
  EXPECT_EQ(findWindow("", "vigia vxd"), monitor.handle());
  // When both are given, class and caption must both match.
  EXPECT_EQ(findWindow("AOVXD_WIN", "Orvan Antivirus"), 0u);
  EXPECT_EQ(findWindow("InstallShield_Win", ""), 0u);
  ASSERT_TRUE(console.setCaption("Otro"));
  EXPECT_EQ(findWindow("", "Otro"), console.handle());
  EXPECT_EQ(findWindow("", "Orvan Antivirus"), 0u);
  // A caption with a line break is refused, and the previous caption stays searchable.
  EXPECT_FALSE(console.setCaption("bad\ncaption"));
  EXPECT_EQ(findWindow("", "Otro"), console.handle());
  const WindowHandle old = monitor.handle();
  monitor.destroy();
  EXPECT_EQ(findWindow("AOVXD_WIN", ""), 0u);
  EXPECT_FALSE(isWindow(old));
  EXPECT_FALSE(postMessage(old, 1, 2, 3));
  // A destroyed window's handle fails with kInvalidHandle, and a zero handle fails as well.
  EXPECT_EQ(lastError(), kInvalidHandle);
  EXPECT_FALSE(postMessage(0, 1, 2, 3));
}

TEST_F(WindowsTest, RejectsBadClassNamesAndCaptions) {
  // Each case has exactly one bad field: a 257-character class, a 1025-character caption, a line
  // break in the class, or a caption with an embedded NUL. The NUL caption is built with an
  // explicit length so that the NUL is kept.
  const std::string longClass(257, 'c');
  const std::string longCaption(1025, 'c');
  const std::pair<std::string, std::string> cases[] = {
      {longClass, "x"}, {"x", longCaption}, {"a\nb", "x"}, {"x", std::string("a\0b", 3)}};
  for (const auto& [cls, caption] : cases) {
    MessageWindow window;
    EXPECT_FALSE(window.create(cls, caption));
    EXPECT_EQ(lastError(), kInvalidParameter);
  }
}

TEST_F(WindowsTest, StaleEntriesOfAKilledProcessAreRemoved) {
  PeerProcess peer({"register-window", "AOVXD_WIN", "Vigia VxD", "hold"});
  // rfind from position 0 checks only that the line starts with "window ".
  ASSERT_EQ(peer.nextLine().rfind("window ", 0), 0u);
  ASSERT_EQ(peer.nextLine(), "holding");
  const auto found = findWindows("AOVXD_WIN", "Vigia VxD");
  ASSERT_EQ(found.size(), 1u);
  peer.kill();
  // The killed peer leaves its socket file behind. The search that follows removes it together
  // with the record.
  EXPECT_TRUE(std::filesystem::exists(found[0].socketPath)) << "a killed process cannot clean up";
  EXPECT_TRUE(findWindows("AOVXD_WIN", "").empty());
  EXPECT_FALSE(std::filesystem::exists(found[0].socketPath));
  // Afterwards the session's windows folder holds nothing, so no record is left.
  EXPECT_TRUE(std::filesystem::is_empty(sessionFolder() / "windows"));
  EXPECT_FALSE(postMessage(found[0].handle, 1, 0, 0));
}

TEST_F(WindowsTest, RecordOfALiveProcessWithoutItsSocketIsStale) {
  // A reused process id must not keep a dead window alive: the socket decides.
  MessageWindow window;
  ASSERT_TRUE(window.create("AOVXD_WIN", "Vigia VxD"));
  const auto found = findWindows("AOVXD_WIN", "");
  ASSERT_EQ(found.size(), 1u);
  ::close(window.fd());  // the socket goes away while the record and this process stay
  // The descriptor is closed while the record and this process remain, yet the next search no
  // longer lists the window.
  EXPECT_TRUE(findWindows("AOVXD_WIN", "").empty());
}

TEST_F(WindowsTest, MalformedDatagramsAreDropped) {
  MessageWindow window;
  ASSERT_TRUE(window.create("AOVXD_WIN", "Vigia VxD"));
  // Path of the only window's socket, used to send raw bytes without going through postMessage.
  const auto path = findWindows("", "")[0].socketPath.string();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path);
  // Copies the path without its terminator. The zero-initialised address supplies the terminator,
  // and the length check above leaves room for it.
  std::memcpy(address.sun_path, path.c_str(), path.size());
  const int sock = ::socket(AF_UNIX, SOCK_DGRAM, 0);
  auto send = [&](const void* data, std::size_t size) {
    ASSERT_EQ(::sendto(sock, data, size, 0, reinterpret_cast<sockaddr*>(&address), sizeof address),
              static_cast<ssize_t>(size));
  };
  ipc::Datagram good;
  good.message = 7;
  // A valid encoded datagram carrying message 7 serves as the base for every altered variant
  // below.
  auto bytes = ipc::encodeDatagram(good);
  send(bytes.data(), bytes.size() - 1);  // short
  std::uint8_t longer[64] = {};
  std::memcpy(longer, bytes.data(), bytes.size());
  // The long variant is the valid bytes padded with zeros to 64 bytes.
  send(longer, sizeof longer);  // long
  auto badMagic = bytes;
  // Flips the lowest bit of byte 0; the next variant instead sets byte 4 to 9.
  badMagic[0] ^= 1;
  send(badMagic.data(), badMagic.size());
  auto badKind = bytes;
  badKind[4] = 9;
  send(badKind.data(), badKind.size());
  send("", 0);
  send(bytes.data(), bytes.size());
  ::close(sock);
  WindowEvent event;
  // Of the six sends, only the last, unaltered datagram is delivered. The short, long, two altered
  // and empty ones are dropped without an event.
  ASSERT_TRUE(receiveWithin(window, event, 1000));
  EXPECT_EQ(event.message, 7u);
  EXPECT_FALSE(window.receive(event));
}

TEST_F(WindowsTest, MessageOfAnotherUserIsDropped) {
  // Switching to another user needs root, so the test is skipped otherwise.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to post as another user";
  // Opens the machine root to others, so that the child running as uid 65534 can traverse the
  // folders toward the socket.
  std::filesystem::permissions(machine.root(), std::filesystem::perms(0755));
  MessageWindow window;
  ASSERT_TRUE(window.create("AOVXD_WIN", "Vigia VxD"));
  const auto socketPath = findWindows("", "")[0].socketPath;
  auto postAsNobody = [&](std::uint32_t message) {
    const pid_t child = ::fork();
    if (child == 0) {
      // The group is changed before the user, because once root is given up the group can no
      // longer be changed. Exit 3 marks a failed switch.
      if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0) ::_exit(3);
      ::_exit(postMessage(window.handle(), message, 0, 0) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Returns 0 when the post succeeded, 1 when it was refused, 3 when the switch failed, and -1
    // when the child did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  // Before the permissions are widened, the post itself is refused.
  EXPECT_EQ(postAsNobody(1), 1) << "only the window's user may reach its socket";
  // Even with the socket (and the private session folder) opened to everyone, the receiver
  // drops the other user's message.
  std::filesystem::permissions(socketPath, std::filesystem::perms(0666));
  std::filesystem::permissions(std::filesystem::path(socketPath).parent_path().parent_path(),
                               std::filesystem::perms(0711));
  // Now the post succeeds and the socket becomes readable, yet receive discards the datagram.
  EXPECT_EQ(postAsNobody(2), 0);
  ASSERT_TRUE(window.waitReadable(1000));
  WindowEvent event;
  EXPECT_FALSE(window.receive(event));
  ASSERT_TRUE(postMessage(window.handle(), 3, 0, 0));
  ASSERT_TRUE(receiveWithin(window, event, 1000));
  EXPECT_EQ(event.message, 3u);
  // This process runs as root, so the sender uid it reports is 0.
  EXPECT_EQ(event.senderUid, 0u);
}

TEST_F(WindowsTest, SocketPathsLongerThanTheAddressLimitWork) {
  // Two 60-character levels make the socket path longer than sun_path, which the check below
  // confirms.
  const auto deep = machine.root() / std::string(60, 'd') / std::string(60, 'e');
  std::filesystem::create_directories(deep);
  ::setenv("ORVAN_ROOT", deep.c_str(), 1);
  MessageWindow window;
  ASSERT_TRUE(window.create("AOVXD_WIN", "Vigia VxD"));
  const auto found = findWindows("AOVXD_WIN", "");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_GT(found[0].socketPath.string().size(), sizeof(sockaddr_un::sun_path));
  ASSERT_TRUE(postMessage(found[0].handle, 45334, 0, 0));
  WindowEvent event;
  ASSERT_TRUE(receiveWithin(window, event, 1000));
  EXPECT_EQ(event.message, 45334u);
}

// --- Registered messages ------------------------------------------------------------------

TEST_F(WindowsTest, RegisteredNumbersAgreeAcrossProcesses) {
  // Registered numbers lie between 0xC000 and 0xFFFF.
  const std::uint32_t command = registerWindowMessage("_WM_ZIRCOMMAND_MSG_");
  EXPECT_GE(command, 0xC000u);
  EXPECT_LE(command, 0xFFFFu);
  // The peer registers the same name in lower case and gets the same number, so names match
  // regardless of case. "Another" gets a different number, equal to what this process gets for
  // "ANOTHER".
  PeerProcess peer({"atom", "_wm_zircommand_msg_", "atom", "Another"});
  EXPECT_EQ(peer.nextLine(), "atom " + std::to_string(command));
  const std::string another = peer.nextLine();
  EXPECT_NE(another, "atom " + std::to_string(command));
  EXPECT_EQ(another, "atom " + std::to_string(registerWindowMessage("ANOTHER")));
  EXPECT_EQ(registerWindowMessage("_WM_ZIRCOMMAND_MSG_"), command);
}

TEST_F(WindowsTest, RegistrationRejectsBadNames) {
  // An empty name, a 256-character name and a name with a line break each return 0 with
  // kInvalidParameter. A 255-character name is accepted.
  for (const std::string& name : {std::string(), std::string(256, 'n'), std::string("a\nb")}) {
    EXPECT_EQ(registerWindowMessage(name), 0u);
    EXPECT_EQ(lastError(), kInvalidParameter);
  }
  EXPECT_NE(registerWindowMessage(std::string(255, 'n')), 0u);
}

TEST_F(WindowsTest, TableCutShortKeepsEarlierNumbers) {
  const std::uint32_t first = registerWindowMessage("First");
  {
    // Appends an unterminated line directly to the session table, as a write cut short would leave
    // it.
    std::FILE* table = std::fopen((sessionFolder() / "atoms.tbl").c_str(), "ab");
    ASSERT_NE(table, nullptr);
    std::fputs("Half-writ", table);
    std::fclose(table);
  }
  const std::uint32_t second = registerWindowMessage("Second");
  // The partial line takes a number of its own, so Second gets first + 2 while First keeps its
  // number.
  EXPECT_EQ(second, first + 2) << "the cut line keeps its own number";
  EXPECT_EQ(registerWindowMessage("first"), first);
  EXPECT_EQ(registerWindowMessage("Second"), second);
}

}  // namespace
