// The report page's controller: the event list, the chosen filter, the report source, and the
// reload, print and clear operations. It lives as long as the main window (the page's factory
// makes it on the first visit), so the collected events and the filter outlive the page.
#pragma once

#include "report/ReportEventList.h"

#include "interfaces/ZIRSCAN.h"
#include "report/FrameInforme.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

struct ConsoleContext;
class TFrameInforme;

class ReportController : public QObject {
  Q_OBJECT
 public:
  // The product's report source (the scan-control library's report object); none gives an
  // empty report. Tests and the simulator install their own.
  using SourceFactory = std::function<std::unique_ptr<ReportSource>()>;
  static void SetSourceFactory(SourceFactory factory);

  // Made with the product (or a test's page) and kept by `owner`.
  ReportController(const ConsoleContext& context, QObject* owner);

  // The page that shows the events, while it exists.
  void SetPage(TFrameInforme* page) { page_ = page; }

  void SetFilter(int filter) { filter_ = filter; }
  int Filter() const { return filter_; }
  ReportEventList& Events() { return events_; }
  bool ThreatSeen() const { return threatSeen_; }

  // Loads the chosen kind of events into the page, with the hourglass; a failure is shown in
  // the exception box.
  void Reload();
  void Print();
  // Asks, then empties the report and the grid. During a load (which lets messages run) the
  // load ends early and shows nothing of what it had read.
  void Clear();
  // Whether the report object exists (the scan-control library was loaded).
  bool HasSource() const { return source_ != nullptr; }
  // The main window's destruction: the report object, then the collected records.
  void ReleaseSource() { source_.reset(); }
  // The main window closes: a load in progress stops copying records.
  void Stop() { events_.SetStopping(true); }
  bool Loading() const { return loading_; }
  // What the user chose in the print dialog: a PDF file (path in the file system's encoding)
  // or the printer of that index among the installed ones (-1: the default), and the copies.
  struct PrintChoice {
    QByteArray outputFile;
    int copies = 1;
    int printerIndex = -1;
  };
  // What the print call of the scan-control library is given: the page's rows in grid order
  // (columns 1 to 4 with their captions and widths), the copies and the printer chosen.
  struct PrintRequest {
    QByteArray title;
    std::vector<QByteArray> captions;
    std::vector<int32_t> widths;
    std::vector<QByteArray> cells;
    QByteArray outputFile;
    int copies = 1;
    int printerIndex = -1;
    // Points into this request; valid while it lives unchanged.
    ZIRSCAN_PrintGrid Grid();

   private:
    std::vector<const char*> captionPointers;
    std::vector<const char*> cellPointers;
  };
  static PrintRequest PrintRequestFor(const TFrameInforme* page, const PrintChoice& choice);

  // Replaces the print dialog (and its check that a printer exists) in tests: fills the choice
  // and answers whether to print.
  std::function<bool(PrintChoice& choice)> confirmPrint;

 private:
  void load();

  const ConsoleContext& context_;
  QPointer<TFrameInforme> page_;
  std::unique_ptr<ReportSource> source_;
  ReportEventList events_;
  int filter_ = 0;
  bool threatSeen_ = false;
  bool loading_ = false;
  bool clearedWhileLoading_ = false;
  bool reloadAgain_ = false;
};
