// What the settings pages ask of the main window and the product besides their page
// services: the blocked-programs count and the window that lists them, the resident monitor,
// the main window's switch operations, the firewall state and the product's programs. The page
// table's factories build the product's host (SettingsPageHostFor); tests build their own.
#pragma once

#include "product/ProductModel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class PageServices;

struct SettingsPageHost {
  // Programs the unknown-threat protection blocked: the main window's count, and the
  // alert-window library's window that lists them.
  std::function<std::uint32_t()> blockedPrograms;
  std::function<void()> showBlockedPrograms;

  // The resident monitor: running at the last look, started (then looked for again), and
  // what is posted to its window (nothing when it has none).
  std::function<bool()> monitorRunning;
  std::function<void()> startMonitor;
  std::function<void(std::uint32_t code, std::uint32_t argument)> postCommand;
  std::function<void(std::uint32_t message)> postMessage;

  // The main window's switch operations: store, save, then the monitor told or started.
  std::function<void(bool on)> switchTechnologies;
  std::function<void()> switchUnsafeInternetOn;
  std::function<void()> switchIntrusionProtection;  // takes the pending intrusion switch
  std::function<void(bool on)> switchNetworkVirusProtection;
  std::function<void(bool showAlways, int level)> applySelfDiagnosisSettings;

  std::function<FirewallFacts()> firewall;
  std::function<void(bool on)> setPendingIntrusionSwitch;

  // Product information items, the checks before installing a protection (each with its
  // message) and the product's programs.
  std::function<std::uint32_t(std::uint32_t id)> productItem;
  std::function<bool()> memoryForProtections;
  std::function<bool()> administratorToInstall;
  std::function<bool(const char* program, const std::vector<std::string>& arguments)> runProductProgram;
};

// The product's host for the settings pages of `owner`.
SettingsPageHost SettingsPageHostFor(PageServices& services);
