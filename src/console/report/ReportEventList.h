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

  void Clear();
  // Copies the record into the list.
  void Append(const std::uint8_t* record);
  // The copies in the order appended; they live until the list is cleared or destroyed.
  const std::vector<const ReportEvent*>& Events() const { return events_; }
  // Expires when the copies of the moment are released, so that a holder of pointers into
  // them can tell whether they still point anywhere.
  std::weak_ptr<const void> CopiesAlive() const { return alive_; }

  // From the start of a submission until the next reload.
  void SetSuspended(bool suspended) { suspended_ = suspended; }
  bool Suspended() const { return suspended_; }
  void SetStopping(bool stopping) { stopping_ = stopping; }

 private:
  // The copies are kept in blocks of 2 MiB that the kernel may back with huge pages: a large
  // report then costs one allocation and one page fault per block instead of one allocation
  // per record and one fault per 4 KiB, which made most of its load time.
  static constexpr std::size_t kBlockBytes = std::size_t(2) << 20;
  static constexpr std::size_t kBlockEvents = kBlockBytes / ReportEvent::kSize;
  struct BlockRelease {
    void operator()(unsigned char* block) const;
  };
  using Block = std::unique_ptr<unsigned char, BlockRelease>;
  static Block NewBlock();
  std::vector<Block> blocks_;
  std::size_t usedInLastBlock_ = kBlockEvents;
  std::vector<const ReportEvent*> events_;
  std::shared_ptr<const void> alive_ = std::make_shared<int>(0);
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
