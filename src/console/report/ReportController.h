// The main window's side of the report: the event list, the chosen filter, the report source,
// and the reload, print and clear operations it performs for the report page.
#pragma once

#include "report/ReportEventList.h"

#include "interfaces/ZIRSCAN.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class TFormMain;
class TFrameInforme;

class ReportController : public QObject {
  Q_OBJECT
 public:
  // The product's report source (the scan-control library's report object); none gives an
  // empty report. Tests and the simulator install their own.
  using SourceFactory = std::function<std::unique_ptr<ReportSource>()>;
  static void SetSourceFactory(SourceFactory factory);

  // The window's controller, created and plugged into its report entry points on first use.
  static ReportController* Attach(TFormMain* window);
  static ReportController* Of(TFormMain* window);

  void SetFilter(int filter) { filter_ = filter; }
  int Filter() const { return filter_; }
  ReportEventList& Events() { return events_; }
  bool ThreatSeen() const { return threatSeen_; }

  void Reload();
  void Print();
  void Clear();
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
  static PrintRequest PrintRequestFor(const TFrameInforme* page, const QPrinter& printer);

  // Asks whether a printer exists and lets the user set one up; tests replace it.
  std::function<bool(QPrinter& printer)> confirmPrint;

 private:
  explicit ReportController(TFormMain* window);
  TFrameInforme* page() const;

  TFormMain* window_;
  std::unique_ptr<ReportSource> source_;
  ReportEventList events_;
  int filter_ = 0;
  bool threatSeen_ = false;
};
