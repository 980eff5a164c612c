// The resident monitor: its hidden window, the messages it follows, the configuration it
// reads, the state it publishes and the blocks it counts.
#pragma once

#include "AutoUpdate.h"
#include "ProductLibrary.h"
#include "Protections.h"
#include "ReportRecorder.h"

#include "interfaces/ResidentMonitor.h"
#include "platform/folders.h"
#include "platform/library.h"
#include "platform/sync.h"
#include "platform/windows.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace aovxd {

class Monitor {
 public:
  explicit Monitor(std::filesystem::path installFolder);
  ~Monitor();
  Monitor(const Monitor&) = delete;
  Monitor& operator=(const Monitor&) = delete;

  // Claims the single-instance mutex and creates the window. False with a message in
  // `error` when another monitor runs or the window cannot be made.
  bool start(std::string& error);
  // Follows messages until WM_CLOSE arrives or `stopRequested` returns true.
  void run(bool (*stopRequested)());
  // Withdraws the published state, tells the console and removes the window.
  void finish();

 private:
  void handle(const platform::WindowEvent& event);
  void handleCommand(std::uint32_t command, std::uint64_t argument);
  // Reads the configuration again and publishes; tells the console when the state changed
  // or `announce` is set.
  void refresh(bool announce);
  bool publish();
  void postToConsole(std::uint32_t message, std::uint64_t wParam);
  void simulateBlock(std::uint64_t argument);
  void addSuspiciousProgram(const std::filesystem::path& program);
  std::uint32_t readSwitch(std::uint32_t group, std::uint32_t value);
  void recordSwitches(std::uint64_t active);
  // Starts an automatic update when its time has come and automatic updates are on, tells
  // the console when one replaced the signature file, and has the user notified of one that
  // installed anything while (1, 0x40005) is on.
  void automaticUpdates();

  std::filesystem::path installFolder_;
  platform::Mutex instance_;
  platform::MessageWindow window_;
  std::uint32_t commandMessage_ = 0;
  bool residentOn_ = true;
  bool closing_ = false;
  bool published_ = false;
  ProtectionState state_;
  std::uint32_t switches_ = 0;  // the last reading of readSwitches
  bool switchesRead_ = false;
  std::uint32_t generation_ = 0;
  std::unique_ptr<platform::TempFile> stateFile_;  // the published file, open with its lock

  ProductLibrary config_;
  std::uint32_t configHandle_ = 0;
  bool configRead_ = false;
  ProductLibrary counters_;
  bool countersReady_ = false;
  ProductLibrary guard_;
  std::uint32_t guardHandle_ = 0;
  bool guardTried_ = false;
  ReportRecorder report_;
  AutoUpdate autoUpdate_;
  std::chrono::seconds automaticInterval_{4 * 3600};
  std::chrono::steady_clock::time_point nextAutomatic_;
};

}  // namespace aovxd
