// The events the main window collects from the scan-control library's report object, and the
// callback through which the library hands them over one record at a time.
#pragma once

#include "interfaces/ZIRSCAN.h"
#include "report/ReportEvent.h"

#include <QElapsedTimer>

#include <cstdint>
#include <memory>
#include <vector>

class ReportEventList {
 public:
  // The record callback: copies the record unless the window is stopping or collecting is
  // suspended, and lets the user interface process pending messages now and then so it
  // stays responsive during long reads.
  static void RecordCallback(const std::uint8_t* record, void* context);

  void Clear() { events_.clear(); }
  void Append(const std::uint8_t* record) { events_.push_back(std::make_unique<ReportEvent>(record)); }
  const std::vector<std::unique_ptr<ReportEvent>>& Events() const { return events_; }

  // From the start of a submission until the next reload.
  void SetSuspended(bool suspended) { suspended_ = suspended; }
  bool Suspended() const { return suspended_; }
  void SetStopping(bool stopping) { stopping_ = stopping; }

 private:
  std::vector<std::unique_ptr<ReportEvent>> events_;
  bool suspended_ = false;
  bool stopping_ = false;
  QElapsedTimer sincePump_;
};

// Where the report comes from: the scan-control library's report object, or a stand-in.
class ReportSource {
 public:
  enum Filter { AllEvents = 0, DetectionsOnly = 1, UpdatesOnly = 2 };
  virtual ~ReportSource() = default;
  // Calls the callback once per stored event of the filter; false when the report cannot be read.
  virtual bool Read(Filter filter, void (*callback)(const std::uint8_t*, void*), void* context) = 0;
  // True when there is a report that can be cleared.
  virtual bool HasReport() = 0;
  virtual bool Clear() = 0;
  // Prints the grid's rows (copies, printer index as the print dialog chose); false on failure.
  virtual bool Print(const ZIRSCAN_PrintGrid& grid, int copies, int printerIndex) = 0;
};
