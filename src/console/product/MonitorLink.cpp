/*
 * Tracks the resident monitor through two atomic flags and reaches it by posting to its window,
 * which is looked up again for every post. QueryStatus marks the protection active before asking.
 * The monitor's later answer, through StatusReport or MonitorGone, then settles both flags.
 */
#include "product/MonitorLink.h"

#include "interfaces/ResidentMonitor.h"
#include "platform/library.h"
#include "platform/process.h"
#include "services/MachineProbes.h"

#include <thread>

MonitorLink::MonitorLink(std::string installDir)
    : installDir_(std::move(installDir)),
      commandMessage_(platform::registerWindowMessage(kZirCommandMessageName)),
      startWait_([](std::chrono::milliseconds wait) { std::this_thread::sleep_for(wait); }) {}

platform::WindowHandle MonitorLink::LookForMonitor() {
  const platform::WindowHandle window = IsResidentMonitorRunning();
  absent_.store(window == 0);
  return window;
}

bool MonitorLink::PostCommand(std::uint32_t code, std::uint32_t argument) const {
  // Without a registered message number the monitor could recognise no command, so nothing is
  // posted.
  if (commandMessage_ == 0) return false;
  return Post(commandMessage_, code, argument);
}

bool MonitorLink::Post(std::uint32_t message, std::uint64_t wParam, std::uint64_t lParam) const {
  const platform::WindowHandle window = IsResidentMonitorRunning();
  return window != 0 && platform::postMessage(window, message, wParam, lParam);
}

bool MonitorLink::StartMonitor() {
  if (installDir_.empty()) return false;
  const std::filesystem::path program = platform::findProductFile(installDir_, kAovxdProgram);
  if (program.empty() || !platform::startProcess(program, {})) return false;
  // startWait_ sleeps for the real time unless a test replaced it; an empty replacement skips the
  // wait entirely.
  if (startWait_) startWait_(kStartWait);
  return true;
}

void MonitorLink::QueryStatus() {
  active_.store(true);
  const platform::WindowHandle window = LookForMonitor();
  if (window != 0)
    platform::postMessage(window, kAovxdMsgStatusQuery, 0, 0);
  else
    active_.store(false);
}

bool MonitorLink::StatusReport(std::uint32_t statusBits) {
  // A report can only come from a running monitor, so it also clears the absent flag set by an
  // earlier look.
  absent_.store(false);
  const bool active = aovxdResidentActive(statusBits);
  active_.store(active);
  return active;
}

void MonitorLink::MonitorGone() {
  absent_.store(true);
  active_.store(false);
}
