// The main window's link with the resident monitor "Aovxdwin.exe": the registered command
// message, what the window knows of the monitor (absent, resident protection active), and the
// messages it posts to the monitor's window. The window is looked up anew for every post and
// nothing is posted while it does not exist.
//
// The two flags are read and written by the user-interface thread and the diagnosis thread.
#pragma once

#include "platform/windows.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

class MonitorLink {
 public:
  using Sleep = std::function<void(std::chrono::milliseconds)>;
  static constexpr std::chrono::milliseconds kStartWait{1000};

  // Registers "_WM_ZIRCOMMAND_MSG_". `installDir` ends with the separator.
  explicit MonitorLink(std::string installDir);

  // The registered number; 0 when the registration failed (no message is then a command).
  std::uint32_t CommandMessage() const { return commandMessage_; }
  bool IsCommand(std::uint32_t message) const { return commandMessage_ != 0 && message == commandMessage_; }

  bool MonitorAbsent() const { return absent_.load(); }
  bool ResidentActive() const { return active_.load(); }
  void SetResidentActive(bool active) { active_.store(active); }

  // Looks for the monitor's window and sets the monitor-absent flag from what it finds.
  platform::WindowHandle LookForMonitor();

  // Posts to the monitor's window; false when there is none (nothing posted).
  bool PostCommand(std::uint32_t code, std::uint32_t argument) const;
  bool Post(std::uint32_t message, std::uint64_t wParam = 0, std::uint64_t lParam = 0) const;

  // Starts install folder + "Aovxdwin.exe" and waits for it to come up (1000 ms). False when
  // the program could not be started.
  bool StartMonitor();
  // Replaces the wait after a start (tests).
  void SetStartWait(Sleep sleep) { startWait_ = std::move(sleep); }

  // Asked once at construction: the protection counts as active until the monitor answers;
  // without a monitor window it is inactive.
  void QueryStatus();
  // A status report (45330 or 45333): the monitor is there; returns whether the resident
  // protection is active by the status bits.
  bool StatusReport(std::uint32_t statusBits);
  // The monitor is gone (45331).
  void MonitorGone();

 private:
  std::string installDir_;
  std::uint32_t commandMessage_ = 0;
  std::atomic<bool> absent_{false};
  std::atomic<bool> active_{true};
  Sleep startWait_;
};
