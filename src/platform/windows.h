// Top-level windows that other processes find and post messages to.
//
// A window registers its class name and caption in the session and receives messages on a
// datagram socket of its own. Messages from processes of another user are dropped (the
// superuser's are accepted). Nothing here blocks: the receiving side exposes its descriptor
// so that an event loop can watch it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Identifies a window machine-wide; 0 is no window.
using WindowHandle = std::uint64_t;

struct WindowInfo {
  WindowHandle handle = 0;
  std::string className;
  std::string caption;
  unsigned long pid = 0;
  unsigned uid = 0;
  std::filesystem::path socketPath;
};

struct WindowEvent {
  enum class Kind { Message, BringToFront };
  Kind kind = Kind::Message;
  std::uint32_t message = 0;
  std::uint64_t wParam = 0;
  std::uint64_t lParam = 0;
  unsigned long senderPid = 0;  // as the kernel reports it
  unsigned senderUid = 0;
};

// A registered window of this process. Unregisters when destroyed.
class MessageWindow {
 public:
  MessageWindow() = default;
  ~MessageWindow();
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;

  // Registers the window. Class names hold at most 256 bytes, captions 1024, neither any
  // control character (kInvalidParameter).
  bool create(const std::string& className, const std::string& caption);
  void destroy();
  bool isCreated() const { return handle_ != 0; }

  WindowHandle handle() const { return handle_; }
  const std::string& className() const { return className_; }
  const std::string& caption() const { return caption_; }
  bool setCaption(const std::string& caption);

  // The receiving descriptor (readable when something arrived), -1 before create.
  int fd() const { return socket_; }
  // Takes the next valid event without blocking; false when none is pending. Malformed
  // datagrams and those of other users are dropped on the way.
  bool receive(WindowEvent& out);
  // Waits up to timeoutMs for the descriptor to become readable (for programs without an
  // event loop); true when something may be received.
  bool waitReadable(int timeoutMs) const;

 private:
  bool writeRecord();

  WindowHandle handle_ = 0;
  int socket_ = -1;
  std::string className_;
  std::string caption_;
  std::filesystem::path folder_;
};

// Live windows of this session whose class name and caption match (ASCII
// case-insensitively); an empty argument matches any. Entries of processes that are gone
// are removed on the way.
std::vector<WindowInfo> findWindows(std::string_view className, std::string_view caption);
// The first match of findWindows, or 0.
WindowHandle findWindow(std::string_view className, std::string_view caption);
// True while the window exists.
bool isWindow(WindowHandle window);

// Queues a message for the window. False (lastError() set) when the window does not exist,
// may not be reached, or its queue is full.
bool postMessage(WindowHandle window, std::uint32_t message, std::uint64_t wParam, std::uint64_t lParam);
// Asks the window to come to the front; it receives a BringToFront event.
bool postBringToFront(WindowHandle window);

// The session-wide number of a message name (0xC000-0xFFFF), the same in every process of
// the session for the same name in any letter case. 0 on failure (bad or over-long name,
// table full).
std::uint32_t registerWindowMessage(std::string_view name);

}  // namespace platform
