#include "platform/sync.h"

#include "platform/error.h"
#include "platform/ipc_files.h"
#include "platform/machine.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace platform {

namespace fs = std::filesystem;
using ipc::Fd;

namespace {

constexpr std::size_t kMaxNameBytes = 200;
constexpr std::size_t kMaxFileBaseBytes = 240;
constexpr std::uint32_t kGuardTimeoutMs = 5000;
constexpr mode_t kSharedFolderMode = 01777;  // every user may create, none may remove others'
constexpr mode_t kPrivateFolderMode = 0700;

// Byte layout of an object file: kind, signalled flag, manual-reset flag.
constexpr char kKindMutex = 'M';
constexpr char kKindEvent = 'E';
constexpr off_t kStateOffset = 1;

enum class Kind { Mutex, Event };

struct ObjectName {
  fs::path folder;
  mode_t folderMode = kPrivateFolderMode;
  std::string fileBase;  // safe file name without suffix
};

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  }
  return true;
}

// Splits the namespace prefix off and maps the rest to a file name that cannot leave the
// folder: letters, digits, '_' and '-' stay, every other byte becomes %XX.
bool parseName(const std::string& name, ObjectName& out) {
  std::string rest = name;
  bool global = false;
  if (startsWithNoCase(name, "Global\\")) {
    global = true;
    rest = name.substr(7);
  } else if (startsWithNoCase(name, "Local\\")) {
    rest = name.substr(6);
  }
  if (rest.empty() || rest.find("..") != std::string::npos) {
    setLastError(kInvalidParameter);
    return false;
  }
  if (rest.size() > kMaxNameBytes) {
    setLastError(kFilenameTooLong);
    return false;
  }
  static const char* hex = "0123456789ABCDEF";
  std::string base;
  for (unsigned char c : rest) {
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') {
      setLastError(kInvalidParameter);
      return false;
    }
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (plain || c == '_' || c == '-') {
      base += static_cast<char>(c);
    } else {
      base += '%';
      base += hex[c >> 4];
      base += hex[c & 0xF];
    }
  }
  if (base.size() > kMaxFileBaseBytes) {
    setLastError(kFilenameTooLong);
    return false;
  }
  const fs::path parent = global ? machineFolder() : sessionFolder();
  if (parent.empty()) return false;  // refused: lastError() is set
  out.folder = parent / "objects";
  out.folderMode = global ? kSharedFolderMode : kPrivateFolderMode;
  out.fileBase = base;
  return true;
}

bool failErrno(int err) {
  setLastError(ipc::errorFromErrno(err));
  return false;
}

// Holds the folder's guard lock: every decision about existence is taken under it.
class FolderGuard {
 public:
  explicit FolderGuard(const ObjectName& name) : dir_(ipc::openFolder(name.folder, name.folderMode)) {
    if (!dir_.valid()) {
      error_ = errno;
      return;
    }
    error_ = ipc::lockWithTimeout(dir_.get(), LOCK_EX, kGuardTimeoutMs);
  }
  bool held() const { return dir_.valid() && error_ == 0; }
  int error() const { return error_; }
  int dir() const { return dir_.get(); }

 private:
  Fd dir_;  // closing it drops the lock
  int error_ = 0;
};

// The owner file holds the owning process's id in decimal, padded with NUL bytes to a fixed
// size; all NUL (or an empty file) means no owner. Marks are written over the same bytes, never
// by cutting the file: cutting frees its block, which on a file system that discards freed
// blocks makes the writer wait for the disk.
constexpr std::size_t kOwnerMarkSize = 16;

bool ownerMarked(int fd) {
  char first = 0;
  return ::pread(fd, &first, 1, 0) == 1 && first != '\0';
}

// False when the mark could not be written.
bool writeOwnerMark(int fd, const std::string& text) {
  char mark[kOwnerMarkSize] = {};
  text.copy(mark, kOwnerMarkSize - 1);
  return ::pwrite(fd, mark, sizeof mark, 0) == static_cast<ssize_t>(sizeof mark);
}

void unlinkObjectFiles(int dir, const std::string& base) {
  ::unlinkat(dir, (base + ".obj").c_str(), 0);
  ::unlinkat(dir, (base + ".own").c_str(), 0);
}

}  // namespace

namespace detail {

// The files of one named object held open by this process. Every live handle anywhere holds
// a shared lock on the object file; the mutex owner holds an exclusive lock on the owner file.
class NamedFiles {
 public:
  ObjectName name;
  Fd object;
  Fd owner;
  bool complete = false;  // fully opened; an unfinished open is closed under its caller's guard

  ~NamedFiles() {
    if (!complete) return;
    FolderGuard guard(name);
    // The last handle on the machine removes the files, so the name is free again.
    if (guard.held() && ::flock(object.get(), LOCK_EX | LOCK_NB) == 0) unlinkObjectFiles(guard.dir(), name.fileBase);
    owner.reset();
    object.reset();
  }
};

class MutexObject {
 public:
  std::mutex lock;
  std::condition_variable changed;
  std::thread::id owner;
  unsigned recursion = 0;
  bool acquiring = false;  // a thread of this process is taking the machine-wide lock
  std::unique_ptr<NamedFiles> files;

  // Called with the machine-wide lock just taken: a leftover mark means the previous owner
  // ended without releasing.
  bool markOwned() {
    const bool abandoned = ownerMarked(files->owner.get());
    // The mark only serves abandonment reports (a failed write changes nothing else); ownership
    // itself is the lock.
    (void)writeOwnerMark(files->owner.get(), std::to_string(::getpid()));
    return abandoned;
  }

  void unmarkOwned() {
    // Same as above: a stale mark only makes the next owner report abandonment.
    (void)writeOwnerMark(files->owner.get(), {});
    ::flock(files->owner.get(), LOCK_UN);
  }
};

class EventObject {
 public:
  std::mutex lock;  // threads of this process share one descriptor, so they need their own lock
  bool manualReset = false;
  std::unique_ptr<NamedFiles> files;

  bool lockState(short type) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = kStateOffset;
    fl.l_len = 1;
    while (::fcntl(files->object.get(), F_OFD_SETLKW, &fl) != 0) {
      if (errno != EINTR) return false;
    }
    return true;
  }
  void unlockState() { lockState(F_UNLCK); }

  int readState() {
    char c = 0;
    return ::pread(files->object.get(), &c, 1, kStateOffset) == 1 ? c : -1;
  }
  bool writeState(char value) { return ::pwrite(files->object.get(), &value, 1, kStateOffset) == 1; }
};

}  // namespace detail

namespace {

using detail::EventObject;
using detail::MutexObject;
using detail::NamedFiles;

// The named objects this process holds, so that handles of one process share one set of
// files (and the per-thread ownership of mutexes works across handles).
struct ProcessObjects {
  std::mutex lock;
  std::map<std::string, std::weak_ptr<MutexObject>> mutexes;
  std::map<std::string, std::weak_ptr<EventObject>> events;
};

ProcessObjects& processObjects() {
  static ProcessObjects* objects = new ProcessObjects;  // outlives static destructors
  return *objects;
}

std::string keyOf(const ObjectName& name) { return (name.folder / name.fileBase).string(); }

mode_t fileModeFor(bool everyoneAccess) { return everyoneAccess ? 0666 : 0600; }

// Opens or creates the object's files under the folder guard. Returns null with lastError set.
std::unique_ptr<NamedFiles> openFiles(const ObjectName& name, Kind kind, bool create, bool everyoneAccess,
                                      bool& existed, bool manualReset, bool initialState) {
  existed = false;
  FolderGuard guard(name);
  if (!guard.held()) {
    setLastError(guard.error() == EWOULDBLOCK ? kWaitTimeout : ipc::errorFromErrno(guard.error()));
    return nullptr;
  }
  const mode_t mode = fileModeFor(everyoneAccess);
  auto files = std::make_unique<NamedFiles>();
  files->name = name;
  files->object = ipc::openRegularAt(guard.dir(), name.fileBase + ".obj", O_RDWR, create, mode);
  if (!files->object.valid()) {
    failErrno(errno);
    return nullptr;
  }
  const char kindByte = kind == Kind::Mutex ? kKindMutex : kKindEvent;
  if (::flock(files->object.get(), LOCK_EX | LOCK_NB) == 0) {
    // No live handle anywhere: whatever the files hold is left over from a crash.
    if (!create) {
      unlinkObjectFiles(guard.dir(), name.fileBase);
      files->object.reset();
      setLastError(kFileNotFound);
      return nullptr;
    }
    const char header[3] = {kindByte, static_cast<char>(initialState ? 1 : 0), static_cast<char>(manualReset ? 1 : 0)};
    // Written over what a crashed process left, then cut to the header: the file keeps its block.
    if (::pwrite(files->object.get(), header, 3, 0) != 3 || ::ftruncate(files->object.get(), 3) != 0) {
      failErrno(errno);
      return nullptr;
    }
    ::fchmod(files->object.get(), mode);
  } else if (errno == EWOULDBLOCK) {
    existed = true;
    char header[3] = {};
    if (::pread(files->object.get(), header, 3, 0) != 3 || header[0] != kindByte) {
      setLastError(kInvalidHandle);  // the name belongs to an object of another kind
      files->object.reset();
      return nullptr;
    }
  } else {
    failErrno(errno);
    return nullptr;
  }
  // The exclusive lock (if taken) becomes the handle's shared lock; nobody can take an
  // exclusive one in between, since that only happens under the guard.
  if (::flock(files->object.get(), LOCK_SH | LOCK_NB) != 0) {
    failErrno(errno);
    files->object.reset();
    return nullptr;
  }
  if (kind == Kind::Mutex) {
    files->owner = ipc::openRegularAt(guard.dir(), name.fileBase + ".own", O_RDWR, true, mode);
    if (!files->owner.valid()) {
      failErrno(errno);
      return nullptr;
    }
    // A new object forgets the mark of an owner that crashed with the old one.
    if (!existed && ownerMarked(files->owner.get()) && !writeOwnerMark(files->owner.get(), {})) {
      failErrno(errno);
      return nullptr;
    }
  }
  files->complete = true;
  return files;
}

template <typename Object>
std::shared_ptr<Object> findLive(std::map<std::string, std::weak_ptr<Object>>& table, const std::string& key) {
  auto it = table.find(key);
  if (it == table.end()) return nullptr;
  auto live = it->second.lock();
  if (!live) table.erase(it);
  return live;
}

WaitResult waitFailed(ErrorCode code) {
  setLastError(code);
  return WaitResult::Failed;
}

}  // namespace

// --- Mutex -------------------------------------------------------------------------------

Mutex::Mutex() = default;
Mutex::~Mutex() = default;
Mutex::Mutex(Mutex&&) noexcept = default;
Mutex& Mutex::operator=(Mutex&&) noexcept = default;

void Mutex::close() { object_.reset(); }

Mutex makeMutexHandle(std::shared_ptr<detail::MutexObject> object) {
  Mutex handle;
  handle.object_ = std::move(object);
  return handle;
}

WaitResult Mutex::wait(std::uint32_t timeoutMs) {
  if (!object_) return waitFailed(kInvalidHandle);
  MutexObject& m = *object_;
  const auto me = std::this_thread::get_id();
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + std::chrono::milliseconds(timeoutMs);
  std::unique_lock lk(m.lock);
  if (m.owner == me) {
    ++m.recursion;
    return WaitResult::Signalled;
  }
  auto freeInProcess = [&] { return m.owner == std::thread::id() && !m.acquiring; };
  if (timeoutMs == kInfinite) {
    m.changed.wait(lk, freeInProcess);
  } else if (!m.changed.wait_until(lk, deadline, freeInProcess)) {
    return WaitResult::Timeout;
  }
  bool abandoned = false;
  if (m.files) {
    m.acquiring = true;
    lk.unlock();
    std::uint32_t left = kInfinite;
    if (timeoutMs != kInfinite) {
      const auto now = std::chrono::steady_clock::now();
      left = now >= deadline ? 0
                             : static_cast<std::uint32_t>(
                                   std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count());
    }
    const int err = ipc::lockWithTimeout(m.files->owner.get(), LOCK_EX, left);
    if (err == 0) abandoned = m.markOwned();
    lk.lock();
    m.acquiring = false;
    if (err != 0) {
      m.changed.notify_all();
      if (err == EWOULDBLOCK) return WaitResult::Timeout;
      return waitFailed(ipc::errorFromErrno(err));
    }
  }
  m.owner = me;
  m.recursion = 1;
  return abandoned ? WaitResult::Abandoned : WaitResult::Signalled;
}

bool Mutex::release() {
  if (!object_) {
    setLastError(kInvalidHandle);
    return false;
  }
  MutexObject& m = *object_;
  std::lock_guard lk(m.lock);
  if (m.owner != std::this_thread::get_id()) {
    setLastError(kNotOwner);
    return false;
  }
  if (--m.recursion == 0) {
    if (m.files) m.unmarkOwned();
    m.owner = std::thread::id();
    m.changed.notify_all();
  }
  return true;
}

Mutex createUnnamedMutex(bool initiallyOwned) {
  auto object = std::make_shared<MutexObject>();
  if (initiallyOwned) {
    object->owner = std::this_thread::get_id();
    object->recursion = 1;
  }
  setLastError(kSuccess);
  return makeMutexHandle(std::move(object));
}

namespace {

Mutex openOrCreateMutex(const std::string& name, bool create, bool initiallyOwned, bool everyoneAccess,
                        bool* alreadyExisted) {
  if (alreadyExisted) *alreadyExisted = false;
  ObjectName parsed;
  if (!parseName(name, parsed)) return Mutex();
  ProcessObjects& table = processObjects();
  std::lock_guard lk(table.lock);
  const std::string key = keyOf(parsed);
  if (findLive(table.events, key)) {
    setLastError(kInvalidHandle);
    return Mutex();
  }
  if (auto live = findLive(table.mutexes, key)) {
    if (alreadyExisted) *alreadyExisted = true;
    setLastError(create ? kAlreadyExists : kSuccess);
    return makeMutexHandle(std::move(live));
  }
  bool existed = false;
  auto files = openFiles(parsed, Kind::Mutex, create, everyoneAccess, existed, false, false);
  if (!files) return Mutex();
  auto object = std::make_shared<MutexObject>();
  object->files = std::move(files);
  if (create && initiallyOwned && !existed) {
    if (::flock(object->files->owner.get(), LOCK_EX | LOCK_NB) == 0) {
      object->markOwned();
      object->owner = std::this_thread::get_id();
      object->recursion = 1;
    }
  }
  table.mutexes[key] = object;
  if (alreadyExisted) *alreadyExisted = existed;
  setLastError(existed && create ? kAlreadyExists : kSuccess);
  return makeMutexHandle(std::move(object));
}

}  // namespace

Mutex createMutex(const std::string& name, bool initiallyOwned, bool everyoneAccess, bool* alreadyExisted) {
  return openOrCreateMutex(name, true, initiallyOwned, everyoneAccess, alreadyExisted);
}

Mutex openMutex(const std::string& name) { return openOrCreateMutex(name, false, false, false, nullptr); }

// --- Event -------------------------------------------------------------------------------

Event::Event() = default;
Event::~Event() = default;
Event::Event(Event&&) noexcept = default;
Event& Event::operator=(Event&&) noexcept = default;

void Event::close() { object_.reset(); }

Event makeEventHandle(std::shared_ptr<detail::EventObject> object) {
  Event handle;
  handle.object_ = std::move(object);
  return handle;
}

WaitResult Event::wait(std::uint32_t timeoutMs) {
  if (!object_) return waitFailed(kInvalidHandle);
  EventObject& e = *object_;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int step = 1;
  for (;;) {
    {
      std::lock_guard lk(e.lock);
      if (e.manualReset) {
        if (e.readState() == 1) return WaitResult::Signalled;
      } else {
        if (!e.lockState(F_WRLCK)) return waitFailed(ipc::errorFromErrno(errno));
        const bool signalled = e.readState() == 1;
        if (signalled) e.writeState(0);
        e.unlockState();
        if (signalled) return WaitResult::Signalled;
      }
    }
    if (timeoutMs != kInfinite) {
      const auto now = std::chrono::steady_clock::now();
      if (now >= deadline) return WaitResult::Timeout;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
      if (left < step) step = static_cast<int>(left > 0 ? left : 1);
    }
    ipc::backoffSleep(step);
  }
}

namespace {

bool writeEventState(const std::shared_ptr<EventObject>& object, char value) {
  if (!object) {
    setLastError(kInvalidHandle);
    return false;
  }
  std::lock_guard lk(object->lock);
  if (!object->lockState(F_WRLCK)) return failErrno(errno);
  const bool ok = object->writeState(value);
  const int err = errno;
  object->unlockState();
  return ok || failErrno(err);
}

Event openOrCreateEvent(const std::string& name, bool create, bool manualReset, bool initialState, bool everyoneAccess,
                        bool* alreadyExisted) {
  if (alreadyExisted) *alreadyExisted = false;
  ObjectName parsed;
  if (!parseName(name, parsed)) return Event();
  ProcessObjects& table = processObjects();
  std::lock_guard lk(table.lock);
  const std::string key = keyOf(parsed);
  if (findLive(table.mutexes, key)) {
    setLastError(kInvalidHandle);
    return Event();
  }
  if (auto live = findLive(table.events, key)) {
    if (alreadyExisted) *alreadyExisted = true;
    setLastError(create ? kAlreadyExists : kSuccess);
    return makeEventHandle(std::move(live));
  }
  bool existed = false;
  auto files = openFiles(parsed, Kind::Event, create, everyoneAccess, existed, manualReset, initialState);
  if (!files) return Event();
  auto object = std::make_shared<EventObject>();
  object->files = std::move(files);
  char header[3] = {};
  if (::pread(object->files->object.get(), header, 3, 0) == 3) object->manualReset = header[2] != 0;
  table.events[key] = object;
  if (alreadyExisted) *alreadyExisted = existed;
  setLastError(existed && create ? kAlreadyExists : kSuccess);
  return makeEventHandle(std::move(object));
}

}  // namespace

bool Event::set() { return writeEventState(object_, 1); }
bool Event::reset() { return writeEventState(object_, 0); }

Event createEvent(const std::string& name, bool manualReset, bool initialState, bool everyoneAccess,
                  bool* alreadyExisted) {
  return openOrCreateEvent(name, true, manualReset, initialState, everyoneAccess, alreadyExisted);
}

Event openEvent(const std::string& name) { return openOrCreateEvent(name, false, false, false, false, nullptr); }

}  // namespace platform
