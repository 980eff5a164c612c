// What the status page asks of the main window and the product besides its page services:
// the diagnosis results, the switch operations and the product's programs and counters. The
// page table's factory builds the product's host (StatusPageHostFor); tests build their own
// that records the calls.
#pragma once

#include "tools/Counters.h"

#include <QPixmap>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class DiagnosisResultsStore;
class PageServices;

struct StatusPageHost {
  // The main window's copy of the diagnosis results (read under its mutex, 500 ms at most).
  DiagnosisResultsStore* results = nullptr;
  std::function<void(bool delayed)> requestDiagnosis;

  // The main window's switch operations and the commands posted to the resident monitor.
  std::function<void(std::uint32_t code, std::uint32_t argument)> postMonitorCommand;
  std::function<void(bool on)> switchResidentProtection;
  std::function<void(bool on)> switchTechnologies;
  std::function<void()> switchIntrusionAndNetworkOn;
  std::function<void()> switchUnsafeInternetOn;
  std::function<bool()> firewallPresent;

  // Updates: run one unless one is running; the signature date the update engine knows.
  std::function<void()> runUpdate;
  std::function<QString()> signatureDate;

  // Product programs and checks.
  std::function<bool(const char* program, const std::vector<std::string>& arguments)> runProductProgram;
  std::function<bool()> memoryForProtections;     // with its message
  std::function<bool()> administratorToInstall;   // with its message
  std::function<std::string(std::uint32_t id)> productText;  // GetProductText
  std::function<void(const char* serviceKey)> openServicePage;

  // Blocked threats of the last month; false when the counters cannot be read.
  std::function<bool(BlockedThreatTotals& totals)> lastMonthTotals;
  // A bitmap of the branding library; a null pixmap when it has none.
  std::function<QPixmap(int id)> brandingBitmap;
};

// The product's host for the status page of `owner`.
StatusPageHost StatusPageHostFor(PageServices& services);
