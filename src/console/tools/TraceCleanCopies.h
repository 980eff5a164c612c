// The core library's trace-clean subsystem as the browser settings recovery page uses it: the
// analysis-system binding, its handle and the trace-clean binding, opened in that order and
// closed in the reverse one. Any step that fails leaves the object closed: Get and Store then
// answer kClosed and nothing is written.
#pragma once

#include "interfaces/qskas.h"
#include "tools/BrowserSettingEntry.h"

#include <memory>
#include <string>

class NucleoMainDll;
class NucleoTraceCleanDll;

class TraceCleanCopies {
 public:
  static constexpr int kClosed = -1;

  // installFolder ends with the separator.
  explicit TraceCleanCopies(const std::string& installFolder);
  ~TraceCleanCopies();
  TraceCleanCopies(const TraceCleanCopies&) = delete;
  TraceCleanCopies& operator=(const TraceCleanCopies&) = delete;

  bool IsOpen() const { return traceClean_ != nullptr; }
  // The saved copy of the entry's value into `entry`; non-zero when there is no usable copy.
  int Get(BrowserSettingEntry& entry);
  // Keeps the entry's value, default and missing flag as its saved copy.
  int Store(BrowserSettingEntry& entry);

 private:
  std::unique_ptr<NucleoMainDll> analysis_;
  AS_HANDLE handle_ = nullptr;
  std::unique_ptr<NucleoTraceCleanDll> traceClean_;
};
