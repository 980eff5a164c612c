// The report page: the protection events in a grid, the event filter, and the links that save,
// print and clear the report. Its controller (made by the page's factory, kept by the main
// window) owns the event list and the report source and loads, prints and clears.
#pragma once

#include "pages/PageFrame.h"
#include "report/ReportRows.h"
#include "report/ScanControl.h"

#include <QPointer>

#include <deque>
#include <memory>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class TRSColumn;
class TRSGrid;
class TRSGridItem;
class ReportEventList;
class ReportController;

// What a row keeps besides its texts: the icon number and the date read once at fill time,
// so that sorting by date never parses date texts, and its event, whose detail text is
// composed only when the row's hint shows.
struct ReportItemData {
  std::uint8_t icon = kNoReportIcon;
  double date = 0;
  const ReportEvent* event = nullptr;
};

class TFrameInforme : public TPageFrame {
  Q_OBJECT
 public:
  TFrameInforme(PageServices& services, ReportController& controller, QWidget* parent);

  TRSGrid* GridReporte() const { return grid_; }
  QComboBox* FCBSeleccionEventos() const { return filter_; }
  QFrame* PanelAviso() const { return notice_; }

  // Clears the grid and converts the events in list order; true when a row shows a threat.
  bool FillReport(const ReportEventList& events);
  // The detail text of a row, shown as its hint; empty once the events it was filled from
  // are released.
  QString DetailText(TRSGridItem* item) const;
  // The report comparison: dates (with the scan start/end rule) or texts.
  int CompararItems(TRSGridItem* item1, TRSGridItem* item2, int column) const;
  // After the first load of a visit: the notice when a threat was seen, else a taller grid.
  void ShowNotice(bool threatSeen);
  // Saves the rows in the grid's order through the scan-control library's text report;
  // false when not written.
  bool SaveTo(const QString& fileName) const;
  // The text report of the rows in the grid's order (invalid without the library).
  std::unique_ptr<ScanControl::TextReport> BuildTextReport() const;

  // Asks for the file name (default in tests: none).
  std::function<QString()> askSaveFileName;

 private:
  void LinkGuardarClick();
  bool GridReportePintarCabecera(QPainter& canvas, const QRect& rect, TRSColumn* column);
  bool GridReportePintarSubitem(TRSGridItem* item, int column, QPainter& canvas, const QRect& rect);

  ReportController& controller_;
  TRSGrid* grid_ = nullptr;
  QComboBox* filter_ = nullptr;
  QFrame* notice_ = nullptr;
  QLabel* title_ = nullptr;
  ReportRowContext RowContext() const;

  std::deque<ReportItemData> itemData_;
  std::weak_ptr<const void> eventsAlive_;
  bool noticeDecided_ = false;
};
