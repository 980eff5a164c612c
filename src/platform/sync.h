// Mutexes and events, named ones shared between processes.
//
// "Local\X" and unprefixed names live in the user's session, "Global\X" in a machine-wide
// folder that every user may create objects in. An object exists while some live process
// holds a handle to it: existence and mutex ownership are file locks, so a process that
// crashes leaves nothing behind (an owned mutex is then reported as abandoned).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

inline constexpr std::uint32_t kInfinite = 0xFFFFFFFFu;

enum class WaitResult {
  Signalled,  // the mutex is now owned by the calling thread, or the event was signalled
  Abandoned,  // the mutex is now owned, but its previous owner ended without releasing it
  Timeout,
  Failed,  // invalid handle (lastError() says why)
};

namespace detail {
class MutexObject;
class EventObject;
}  // namespace detail

// A mutex handle. Ownership is per thread and recursive: the owning thread may wait again
// and must release as often. Closing the last handle of a process that owns the mutex
// leaves it abandoned for the next waiter.
class Mutex {
 public:
  Mutex();
  ~Mutex();
  Mutex(Mutex&&) noexcept;
  Mutex& operator=(Mutex&&) noexcept;
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  bool valid() const { return object_ != nullptr; }
  explicit operator bool() const { return valid(); }

  WaitResult wait(std::uint32_t timeoutMs);
  // False with kNotOwner when the calling thread does not own the mutex.
  bool release();
  void close();

 private:
  friend Mutex makeMutexHandle(std::shared_ptr<detail::MutexObject>);
  std::shared_ptr<detail::MutexObject> object_;
};

// An event handle: manual-reset events stay signalled until reset; auto-reset events wake
// one waiter and reset themselves.
class Event {
 public:
  Event();
  ~Event();
  Event(Event&&) noexcept;
  Event& operator=(Event&&) noexcept;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  bool valid() const { return object_ != nullptr; }
  explicit operator bool() const { return valid(); }

  WaitResult wait(std::uint32_t timeoutMs);
  bool set();
  bool reset();
  void close();

 private:
  friend Event makeEventHandle(std::shared_ptr<detail::EventObject>);
  std::shared_ptr<detail::EventObject> object_;
};

// Creates the named mutex, or opens it when it exists: then *alreadyExisted is set,
// lastError() is kAlreadyExists and initiallyOwned is ignored. everyoneAccess lets every
// user of the machine open the object (otherwise only its creator's user may). Fails with
// kInvalidParameter for a bad name, kFilenameTooLong for a long one, kInvalidHandle when the
// name belongs to an event, kAccessDenied when the object may not be opened.
Mutex createMutex(const std::string& name, bool initiallyOwned, bool everyoneAccess = false,
                  bool* alreadyExisted = nullptr);
// Opens an existing named mutex; kFileNotFound when no live handle exists anywhere.
Mutex openMutex(const std::string& name);
// A mutex of this process only.
Mutex createUnnamedMutex(bool initiallyOwned = false);

Event createEvent(const std::string& name, bool manualReset, bool initialState, bool everyoneAccess = false,
                  bool* alreadyExisted = nullptr);
Event openEvent(const std::string& name);

}  // namespace platform
