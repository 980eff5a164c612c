/*
 * Lets a process register a message window that other processes of the same user can find by class
 * name and caption and post fixed-size messages to. Each window owns a datagram socket named
 * w<serial>.sock in the session's windows folder, with a text record w<serial>.rec beside it.
 * findWindows reads the records, checks that the owner is alive and that the socket answers, and
 * removes stale pairs. A handle packs the owner's user id in its upper 32 bits and a random serial
 * in the lower 32, so socketPathOf can locate any window's socket. Registered message numbers come
 * from an append-only name table, one name per line, guarded by an exclusive file lock.
 */
#include "platform/windows.h"

#include "platform/error.h"
#include "platform/ipc_files.h"
#include "platform/ipc_wire.h"
#include "platform/machine.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;
using ipc::Fd;

namespace {

// Passed as the folder's mode when create opens the windows folder through ipc::openFolder.
constexpr mode_t kWindowsFolderMode = 0755;
// How long registerWindowMessage waits for the exclusive lock on the atom table before it fails.
constexpr std::uint32_t kAtomLockTimeoutMs = 5000;

// Empty when the session folder is refused.
fs::path windowsFolder() {
  const fs::path session = sessionFolder();
  // An empty session path is passed through unchanged so callers can test for refusal; appending
  // would give the relative path "windows" instead.
  return session.empty() ? session : session / "windows";
}

// The windows folder of the session a handle belongs to (sessions are keyed by user id).
fs::path windowsFolderOf(WindowHandle window) {
  // The upper 32 bits hold the owner's user id, as create builds it: handle 0x000003E81A2B3C4D
  // gives uid 1000 and serial 0x1A2B3C4D.
  const unsigned uid = static_cast<unsigned>(window >> 32);
  // The caller's own windows use the current session folder; other users' windows are looked up
  // under machineRoot()/sessions/<uid>/windows.
  if (uid == currentUserId()) return windowsFolder();
  const fs::path root = machineRoot();
  return root.empty() ? root : root / "sessions" / std::to_string(uid) / "windows";
}

std::string serialName(std::uint32_t serial, const char* suffix) {
  char name[32];
  // Lower-case, zero-padded hex: serial 0x1A2B3C4D with ".sock" gives "w1a2b3c4d.sock".
  // recordSerial relies on exactly this 13-character form for records.
  std::snprintf(name, sizeof name, "w%08x%s", serial, suffix);
  return name;
}

fs::path socketPathOf(WindowHandle window) {
  return windowsFolderOf(window) / serialName(static_cast<std::uint32_t>(window), ".sock");
}

bool fail(ErrorCode code) {
  setLastError(code);
  return false;
}

// Maps errno from connect or send to what a poster sees: a missing or unbound socket means the
// handle names no live window.
ErrorCode postError(int err) {
  switch (err) {
    case ENOENT:
    case ECONNREFUSED:
    case ENOTDIR: return kInvalidHandle;
    case EAGAIN: return kNotEnoughMemory;  // the window's queue is full
    default: return ipc::errorFromErrno(err);
  }
}

// A window's queue holds only a few datagrams (the kernel's net.unix.max_dgram_qlen, 10 by
// default), where a posted message queue holds thousands: a post to a full queue waits this
// long for the receiver to make room before it fails.
constexpr int kPostRoomWaitMs = 500;

// Sends one encoded datagram over a socket connected only for this post, and succeeds only when
// the whole datagram went out.
bool sendDatagram(WindowHandle window, const ipc::Datagram& datagram) {
  // Both the whole handle and its serial half must be non-zero, because create never hands out
  // serial 0.
  if (window == 0 || static_cast<std::uint32_t>(window) == 0) return fail(kInvalidHandle);
  ipc::UnixAddress address;
  if (!address.set(socketPathOf(window))) return fail(postError(errno));
  Fd sock(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (!sock.valid()) return fail(ipc::errorFromErrno(errno));
  // Connected, so that poll tells when the receiver's queue has room again.
  if (::connect(sock.get(), address.addr(), address.length()) != 0) return fail(postError(errno));
  const auto bytes = ipc::encodeDatagram(datagram);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPostRoomWaitMs);
  for (;;) {
    // Non-blocking, so a full receiver queue returns EAGAIN instead of stalling; MSG_NOSIGNAL
    // keeps a vanished peer from raising SIGPIPE.
    const ssize_t sent = ::send(sock.get(), bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent == static_cast<ssize_t>(bytes.size())) break;
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && errno == EAGAIN) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() > 0) {
        pollfd room{sock.get(), POLLOUT, 0};
        // The extra millisecond keeps the truncated remainder from waking poll before the
        // deadline. Poll errors other than EINTR fall through to fail.
        if (::poll(&room, 1, static_cast<int>(left.count()) + 1) >= 0 || errno == EINTR) continue;
      }
    }
    // Reached on a short send (kWriteFault), on any other send error, or on EAGAIN once the
    // deadline has passed, which postError reports as kNotEnoughMemory.
    return fail(sent < 0 ? postError(errno) : kWriteFault);
  }
  setLastError(kSuccess);
  return true;
}

// Tells whether something is bound at path, because a datagram connect succeeds only when a socket
// is bound there. Errors other than refusal or absence, such as EACCES, count as alive, so the
// entry is kept.
bool socketConnectable(const fs::path& path) {
  ipc::UnixAddress address;
  if (!address.set(path)) return false;
  Fd sock(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (!sock.valid()) return true;  // cannot tell: keep the entry
  if (::connect(sock.get(), address.addr(), address.length()) == 0) return true;
  return errno != ECONNREFUSED && errno != ENOENT;
}

// Reads a whole file from its start; false when it holds more than maxBytes.
// Reads the whole file, failing when it holds more than maxBytes. The buffer starts at the
// file's present size (the atom table's bound is megabytes, the table itself small) and grows
// only when the file grows while it is read.
bool readBounded(int fd, std::size_t maxBytes, std::string& out) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return false;
  const std::size_t size = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
  if (size > maxBytes) return false;
  // One byte beyond the present size, so an unchanged file ends with a zero-byte pread: a 100-byte
  // file fills 100 bytes, then pread at offset 100 returns 0 and the buffer is cut back to 100.
  out.assign(size + 1, '\0');
  std::size_t have = 0;
  for (;;) {
    if (have == out.size()) {
      // The buffer is already above maxBytes and full, so the file holds more than maxBytes.
      if (out.size() > maxBytes) return false;
      // Doubles, but stops at maxBytes + 1, which is just enough to detect that the file exceeds
      // the bound.
      out.resize(std::min(out.size() * 2, maxBytes + 1));
    }
    // pread uses explicit offsets, so reading starts at byte 0 whatever the descriptor's current
    // position.
    const ssize_t got = ::pread(fd, out.data() + have, out.size() - have, static_cast<off_t>(have));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  if (have > maxBytes) return false;
  out.resize(have);
  return true;
}

// Opens name relative to dirFd and reads at most maxBytes of it; false if either step fails.
bool readSmallFile(int dirFd, const std::string& name, std::size_t maxBytes, std::string& out) {
  Fd fd = ipc::openRegularAt(dirFd, name, O_RDONLY, false, 0);
  return fd.valid() && readBounded(fd.get(), maxBytes, out);
}

// "w<8 hex digits>.rec" gives the window's serial number.
bool recordSerial(const std::string& fileName, std::uint32_t& serial) {
  // Exactly 13 characters, so ".rec.tmp" and ".sock" files never match. Upper-case hex digits are
  // rejected because serialName writes lower case.
  if (fileName.size() != 13 || fileName[0] != 'w' || fileName.compare(9, 4, ".rec") != 0) return false;
  unsigned value = 0;
  for (int i = 1; i < 9; ++i) {
    const char c = fileName[i];
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) return false;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  serial = value;
  // Serial 0 is never assigned, so a record naming it is refused.
  return serial != 0;
}

}  // namespace

// --- MessageWindow -----------------------------------------------------------------------

MessageWindow::~MessageWindow() { destroy(); }

bool MessageWindow::create(const std::string& className, const std::string& caption) {
  // A window cannot be created twice; destroy must come first.
  if (isCreated()) return fail(kInvalidParameter);
  if (!ipc::validWindowText(className, ipc::kMaxClassNameBytes) ||
      !ipc::validWindowText(caption, ipc::kMaxCaptionBytes))
    return fail(kInvalidParameter);
  // Remembered so that destroy and writeRecord keep using the folder the window was made in.
  folder_ = windowsFolder();
  Fd dir = ipc::openFolder(folder_, kWindowsFolderMode);
  if (!dir.valid()) return fail(ipc::errorFromErrno(errno));
  // Non-blocking, so receive returns at once when nothing is queued.
  Fd sock(::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!sock.valid()) return fail(ipc::errorFromErrno(errno));
  // Credentials come with every datagram, so the sender's user can be checked.
  const int on = 1;
  if (::setsockopt(sock.get(), SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0) return fail(ipc::errorFromErrno(errno));

  std::random_device random;
  std::uint32_t serial = 0;
  // Up to 32 random serials are tried. A taken name (EADDRINUSE) moves on to another candidate,
  // and any other bind error ends the call. Zero is skipped because it marks no window.
  for (int attempt = 0; attempt < 32 && serial == 0; ++attempt) {
    const std::uint32_t candidate = random();
    if (candidate == 0) continue;
    const fs::path path = folder_ / serialName(candidate, ".sock");
    ipc::UnixAddress address;
    if (!address.set(path)) return fail(ipc::errorFromErrno(errno));
    if (::bind(sock.get(), address.addr(), address.length()) == 0) {
      serial = candidate;
      // Only this user may post; others could only have their messages dropped anyway.
      ::chmod(path.c_str(), 0600);
    } else if (errno != EADDRINUSE) {
      return fail(ipc::errorFromErrno(errno));
    }
  }
  if (serial == 0) return fail(kUnexpected);
  handle_ = (static_cast<WindowHandle>(currentUserId()) << 32) | serial;
  // The object now owns the descriptor, and destroy closes it.
  socket_ = sock.release();
  className_ = className;
  caption_ = caption;
  // Without a record, findWindows cannot see the window, so a failed write undoes the whole
  // creation and reports the write's error.
  if (!writeRecord()) {
    const ErrorCode error = lastError();
    destroy();
    return fail(error);
  }
  setLastError(kSuccess);
  return true;
}

bool MessageWindow::writeRecord() {
  ipc::WindowRecord record;
  record.handle = handle_;
  record.pid = static_cast<unsigned long>(::getpid());
  record.uid = currentUserId();
  record.className = className_;
  record.caption = caption_;
  const std::string text = ipc::formatWindowRecord(record);
  const auto serial = static_cast<std::uint32_t>(handle_);
  // The temporary lives in the same folder, so the final rename stays within one file system.
  const fs::path temp = folder_ / serialName(serial, ".rec.tmp");
  {
    ::unlink(temp.c_str());
    // A leftover temporary from an earlier failed write was unlinked first, because O_EXCL refuses
    // an existing file. O_NOFOLLOW refuses a symbolic link put in its place.
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd.valid()) return fail(ipc::errorFromErrno(errno));
    // A single write: a short count counts as failure, and the temporary is removed.
    if (::write(fd.get(), text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      ::unlink(temp.c_str());
      return fail(kWriteFault);
    }
  }
  // Readers see the old record or the new one, never a half-written one.
  if (::rename(temp.c_str(), (folder_ / serialName(serial, ".rec")).c_str()) != 0) {
    ::unlink(temp.c_str());
    return fail(ipc::errorFromErrno(errno));
  }
  return true;
}

bool MessageWindow::setCaption(const std::string& caption) {
  if (!isCreated()) return fail(kInvalidHandle);
  if (!ipc::validWindowText(caption, ipc::kMaxCaptionBytes)) return fail(kInvalidParameter);
  // Kept so that caption_ goes back to matching the record on disk when the rewrite fails.
  const std::string previous = caption_;
  caption_ = caption;
  if (!writeRecord()) {
    caption_ = previous;
    return false;
  }
  return true;
}

void MessageWindow::destroy() {
  if (!isCreated()) return;
  const auto serial = static_cast<std::uint32_t>(handle_);
  ::unlink((folder_ / serialName(serial, ".rec")).c_str());
  ::unlink((folder_ / serialName(serial, ".sock")).c_str());
  ::close(socket_);
  socket_ = -1;
  // Zeroing the handle makes isCreated false, so a second destroy, such as the destructor's, does
  // nothing.
  handle_ = 0;
}

bool MessageWindow::receive(WindowEvent& out) {
  if (!isCreated()) return fail(kInvalidHandle);
  for (;;) {
    // One byte more than the wire size, so a longer datagram shows its extra length in got instead
    // of being cut to exactly kDatagramSize.
    std::uint8_t buffer[ipc::kDatagramSize + 1];
    union {
      cmsghdr align;
      // Room for the sender's credentials and up to 8 passed descriptors; more sets MSG_CTRUNC,
      // and the datagram is then dropped.
      char bytes[CMSG_SPACE(sizeof(ucred)) + CMSG_SPACE(sizeof(int) * 8)];
    } control{};
    iovec iov{buffer, sizeof buffer};
    msghdr msg{};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control.bytes;
    msg.msg_controllen = sizeof control.bytes;
    // MSG_CMSG_CLOEXEC marks any received descriptors close-on-exec until they are closed below.
    const ssize_t got = ::recvmsg(socket_, &msg, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
    if (got < 0) {
      if (errno == EINTR) continue;
      // An empty queue reports kNoMoreItems, which callers can tell apart from real errors.
      setLastError(errno == EAGAIN ? kNoMoreItems : ipc::errorFromErrno(errno));
      return false;
    }
    bool haveCredentials = false;
    ucred credentials{};
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c != nullptr; c = CMSG_NXTHDR(&msg, c)) {
      if (c->cmsg_level != SOL_SOCKET) continue;
      if (c->cmsg_type == SCM_RIGHTS) {
        // Descriptors nobody asked for: close them so they cannot pile up.
        const std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        // The descriptor count is the payload length after the header, divided by sizeof(int).
        for (std::size_t i = 0; i < count; ++i) {
          int fd = -1;
          std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
          if (fd >= 0) ::close(fd);
        }
      } else if (c->cmsg_type == SCM_CREDENTIALS && c->cmsg_len == CMSG_LEN(sizeof(ucred))) {
        std::memcpy(&credentials, CMSG_DATA(c), sizeof credentials);
        haveCredentials = true;
      }
    }
    // Truncated data or control data, or missing credentials, cause the datagram to be skipped;
    // the loop then takes the next one.
    if ((msg.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) != 0 || !haveCredentials) continue;
    // Only the same user or the superuser may post; datagrams from other users are dropped
    // silently.
    if (credentials.uid != ::getuid() && credentials.uid != 0) continue;
    ipc::Datagram datagram;
    if (!ipc::decodeDatagram(buffer, static_cast<std::size_t>(got), datagram)) continue;
    out.kind =
        datagram.kind == ipc::DatagramKind::BringToFront ? WindowEvent::Kind::BringToFront : WindowEvent::Kind::Message;
    out.message = datagram.message;
    out.wParam = datagram.wParam;
    out.lParam = datagram.lParam;
    // Sender pid and uid come from the kernel's credentials, not from the senderPid carried inside
    // the datagram.
    out.senderPid = static_cast<unsigned long>(credentials.pid);
    out.senderUid = credentials.uid;
    return true;
  }
}

bool MessageWindow::waitReadable(int timeoutMs) const {
  if (!isCreated()) return false;
  pollfd p{socket_, POLLIN, 0};
  for (;;) {
    // An interrupted poll restarts with the full timeout again.
    const int ready = ::poll(&p, 1, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    return ready > 0;
  }
}

// --- Search and posting --------------------------------------------------------------------

std::vector<WindowInfo> findWindows(std::string_view className, std::string_view caption) {
  std::vector<WindowInfo> found;
  const fs::path folder = windowsFolder();
  // A directory descriptor, so that the reads and removals below work relative to the folder
  // itself.
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::uint32_t serial = 0;
    if (!recordSerial(name, serial)) continue;
    std::string text;
    ipc::WindowRecord record;
    if (!readSmallFile(dir.get(), name, ipc::kMaxRecordBytes, text) || !ipc::parseWindowRecord(text, record)) continue;
    // A record must name the serial in its file name and belong to the current user; a mismatched
    // record is skipped but not removed.
    if (static_cast<std::uint32_t>(record.handle) != serial || (record.handle >> 32) != currentUserId()) continue;
    const fs::path socketPath = folder / serialName(serial, ".sock");
    // A dead owner or a socket nobody listens on means the record and its socket file are both
    // removed, whether or not the filters match.
    if (!ipc::pidAlive(record.pid) || !socketConnectable(socketPath)) {
      ::unlinkat(dir.get(), name.c_str(), 0);
      ::unlinkat(dir.get(), serialName(serial, ".sock").c_str(), 0);
      continue;
    }
    // The filters apply after cleanup, so every search also tidies entries that would not have
    // matched.
    if (!className.empty() && !ipc::equalsNoCase(className, record.className)) continue;
    if (!caption.empty() && !ipc::equalsNoCase(caption, record.caption)) continue;
    found.push_back({record.handle, record.className, record.caption, record.pid, record.uid, socketPath});
  }
  return found;
}

WindowHandle findWindow(std::string_view className, std::string_view caption) {
  const auto found = findWindows(className, caption);
  // First in directory iteration order, which the standard leaves unspecified, so it is not
  // necessarily the oldest window.
  return found.empty() ? 0 : found.front().handle;
}

bool isWindow(WindowHandle window) {
  // Only checks that the socket answers and reads no record, so it also works for other users'
  // windows.
  return window != 0 && static_cast<std::uint32_t>(window) != 0 && socketConnectable(socketPathOf(window));
}

bool postMessage(WindowHandle window, std::uint32_t message, std::uint64_t wParam, std::uint64_t lParam) {
  ipc::Datagram datagram;
  datagram.kind = ipc::DatagramKind::Message;
  datagram.message = message;
  datagram.wParam = wParam;
  datagram.lParam = lParam;
  datagram.senderPid = static_cast<std::uint32_t>(::getpid());
  return sendDatagram(window, datagram);
}

bool postBringToFront(WindowHandle window) {
  ipc::Datagram datagram;
  datagram.kind = ipc::DatagramKind::BringToFront;
  datagram.senderPid = static_cast<std::uint32_t>(::getpid());
  return sendDatagram(window, datagram);
}

// --- Registered messages -------------------------------------------------------------------

std::uint32_t registerWindowMessage(std::string_view name) {
  if (!ipc::validAtomName(name)) {
    setLastError(kInvalidParameter);
    return 0;
  }
  const fs::path session = sessionFolder();
  if (session.empty()) return 0;  // refused: lastError() is set
  Fd dir = ipc::openFolder(session, 0700);
  if (!dir.valid()) {
    setLastError(ipc::errorFromErrno(errno));
    return 0;
  }
  // O_APPEND makes each added line land at the table's current end.
  Fd table = ipc::openRegularAt(dir.get(), "atoms.tbl", O_RDWR | O_APPEND, true, 0600);
  if (!table.valid()) {
    setLastError(ipc::errorFromErrno(errno));
    return 0;
  }
  // The exclusive lock spans read, lookup and append, so two processes registering the same new
  // name cannot both append it. The lock lasts while table stays open.
  if (const int err = ipc::lockWithTimeout(table.get(), LOCK_EX, kAtomLockTimeoutMs); err != 0) {
    setLastError(ipc::errorFromErrno(err));
    return 0;
  }
  // Each name plus its newline: the largest table that kMaxAtoms full-length names can make.
  constexpr std::size_t kMaxTableBytes = ipc::kMaxAtoms * (ipc::kMaxAtomNameBytes + 1);
  std::string text;
  if (!readBounded(table.get(), kMaxTableBytes, text)) {
    setLastError(kInvalidData);
    return 0;
  }
  const ipc::AtomLookup lookup = ipc::findAtom(text, name);
  // An index below kMaxAtoms means the name is already listed. Its line index is its message
  // offset, so the third line gives kFirstRegisteredMessage + 2.
  if (lookup.index < ipc::kMaxAtoms) {
    setLastError(kSuccess);
    return ipc::kFirstRegisteredMessage + static_cast<std::uint32_t>(lookup.index);
  }
  // entries counts the lines already present; once that reaches kMaxAtoms, no new name is
  // accepted.
  if (lookup.entries >= ipc::kMaxAtoms) {
    setLastError(kNotEnoughMemory);
    return 0;
  }
  // A line cut short by a crash keeps its own number; the new name starts on a fresh line.
  std::string line = lookup.endsWithNewline ? "" : "\n";
  line.append(name);
  line += '\n';
  if (::write(table.get(), line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
    setLastError(kWriteFault);
    return 0;
  }
  setLastError(kSuccess);
  // The new line's index equals the previous entry count: with 5 lines present, the name gets
  // kFirstRegisteredMessage + 5.
  return ipc::kFirstRegisteredMessage + static_cast<std::uint32_t>(lookup.entries);
}

}  // namespace platform
