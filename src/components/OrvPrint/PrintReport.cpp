/*
 * Prints a grid of texts through Qt. PrintReportGrid checks the grid and the copy count, points a
 * QPrinter either at a PDF file or at an installed printer chosen by index, and opens a QPainter
 * on it. PageWriter then measures the column widths once, in its constructor, and Print walks the
 * rows. A new page starts whenever the next row would reach the foot area. Each page carries the
 * title, the caption row and a rule, and ends with its page number. Copies are made by the printer
 * when it supports them; otherwise Print repeats the whole document.
 */
#include "PrintReport.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace orvprint {

namespace {

// Upper bounds checked by PrintGridValid and PrintReportGrid before any layout starts.
constexpr int kMaxColumns = 64;
constexpr int kMaxRows = 10'000'000;
constexpr int kMaxCopies = 999;

// A null text becomes an empty string, so a missing caption or cell prints as a blank.
QString utf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// Lays out one page after another: the title and the captions on top of every page, the
// rows below, the page number at the foot.
class PageWriter {
 public:
  PageWriter(QPrinter& printer, QPainter& painter, const ZIRSCAN_PrintGrid& grid)
      : printer_(printer), painter_(painter), grid_(grid) {
    // The viewport is in device pixels; moving it to the origin makes every drawing coordinate
    // below relative to the printable area's top left.
    area_ = painter.viewport();
    area_.moveTo(0, 0);
    body_ = painter.font();
    body_.setPointSizeF(9);
    bold_ = body_;
    bold_.setBold(true);
    titleFont_ = bold_;
    titleFont_.setPointSizeF(13);
    // A line is the font height plus a third of it: a 48-pixel font gives 48 + 16 = 64 pixels per
    // row.
    lineHeight_ = QFontMetrics(body_, &printer).height() + QFontMetrics(body_, &printer).height() / 3;
    // fitColumns measures with body_ and bold_, so the fonts must be set up before this call. The
    // column rectangles sit at y 0 and are shifted down to each row as it prints.
    const std::vector<int> widths = fitColumns(area_.width());
    int x = 0;
    for (int c = 0; c < grid.columnCount; ++c) {
      columns_.push_back(QRect(x, 0, widths[std::size_t(c)], lineHeight_));
      x += widths[std::size_t(c)];
    }
  }

  bool Print(int copies) {
    for (int copy = 0; copy < copies; ++copy) {
      // Every copy after the first starts on a fresh page, and its page numbers restart at 1.
      if (copy > 0 && !printer_.newPage()) return false;
      page_ = 0;
      if (!startPage()) return false;
      for (int row = 0; row < grid_.rowCount; ++row) {
        if (y_ + lineHeight_ > footTop() && !nextPage()) return false;
        // Cells are stored row by row: row r, column c is at r * columnCount + c. The product is
        // taken in size_t, because up to 10,000,000 rows times 64 columns does not fit in an int.
        printRow(grid_.cells + std::size_t(row) * std::size_t(grid_.columnCount), body_);
      }
      // The last page of each copy gets its number here, since nextPage only numbers the pages it
      // leaves.
      printFoot();
    }
    return true;
  }

 private:
  // Every column whose longest text fits gets what it needs; the columns that need more share
  // what is left in proportion to their widths on screen.
  std::vector<int> fitColumns(int pageWidth) const {
    const int columns = grid_.columnCount;
    const QFontMetrics boldMetrics(bold_, &printer_), metrics(body_, &printer_);
    const int gap = metrics.averageCharWidth() * 2;
    std::vector<int> natural(std::size_t(columns), 0), widths(std::size_t(columns), 0);
    for (int c = 0; c < columns; ++c) {
      // Captions are measured in bold, cells in the body font. The scan of the rows stops once a
      // column needs the whole page width, since any wider text would be shared out anyway.
      int need = boldMetrics.horizontalAdvance(utf8(grid_.captions[c]));
      for (int row = 0; row < grid_.rowCount && need < pageWidth; ++row)
        need = std::max(need, metrics.horizontalAdvance(
                                  utf8(grid_.cells[std::size_t(row) * std::size_t(columns) + std::size_t(c)])));
      // Each column gets two average character widths more than its text, as a gap before the next
      // column.
      natural[std::size_t(c)] = need + gap;
    }
    std::vector<bool> settled(std::size_t(columns), false);
    int left = pageWidth, open = columns;
    // A column whose longest text fits an equal share of what is left gets what it needs.
    for (bool changed = true; changed && open > 0;) {
      changed = false;
      for (int c = 0; c < columns; ++c) {
        if (settled[std::size_t(c)] || natural[std::size_t(c)] > left / open) continue;
        widths[std::size_t(c)] = natural[std::size_t(c)];
        left -= natural[std::size_t(c)];
        --open;
        settled[std::size_t(c)] = changed = true;
        // Stopping when no column is open keeps left / open from dividing by zero.
        if (open == 0) break;
      }
    }
    double weight = 0;
    for (int c = 0; c < columns; ++c)
      if (!settled[std::size_t(c)]) weight += grid_.widths[c];
    // The open columns split what is left by their on-screen widths: 600 left with weights 1 and 2
    // gives 200 and 400. Truncation to int may leave a few pixels unused.
    if (weight > 0) {
      for (int c = 0; c < columns; ++c)
        if (!settled[std::size_t(c)]) widths[std::size_t(c)] = int(left * grid_.widths[c] / weight);
    } else {
      // Everything fits: the spare room goes to the last column.
      widths[std::size_t(columns - 1)] += left;
    }
    return widths;
  }

  // The foot area is the last two lines of the page: the page number fills the lowest one, and the
  // one above stays blank.
  int footTop() const { return area_.bottom() - lineHeight_ * 2; }

  // Always succeeds; it returns bool so that nextPage can pass on its result.
  bool startPage() {
    ++page_;
    y_ = 0;
    painter_.setFont(titleFont_);
    const int titleHeight = QFontMetrics(titleFont_, &printer_).height();
    painter_.drawText(QRect(0, 0, area_.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      utf8(grid_.title).trimmed());
    // The captions sit half a line below the title. The rule is drawn under them, and the rows
    // start a quarter line lower.
    y_ = titleHeight + lineHeight_ / 2;
    printRow(grid_.captions, bold_);
    painter_.drawLine(0, y_, area_.width(), y_);
    y_ += lineHeight_ / 4;
    return true;
  }

  bool nextPage() {
    printFoot();
    // If the printer cannot start a new page, printing stops and Print reports failure.
    if (!printer_.newPage()) return false;
    return startPage();
  }

  void printFoot() {
    painter_.setFont(body_);
    painter_.drawText(QRect(0, area_.bottom() - lineHeight_, area_.width(), lineHeight_),
                      Qt::AlignRight | Qt::AlignVCenter, QString::number(page_));
  }

  // texts must hold columnCount entries. Each cell is one average character narrower than its
  // column, which keeps a space between columns. Line breaks become spaces so every cell stays on
  // one line, and text too long is cut with an ellipsis.
  void printRow(const char* const* texts, const QFont& font) {
    painter_.setFont(font);
    const QFontMetrics metrics(font, &printer_);
    for (int c = 0; c < grid_.columnCount; ++c) {
      const QRect cell = columns_[std::size_t(c)].translated(0, y_).adjusted(0, 0, -metrics.averageCharWidth(), 0);
      QString text = utf8(texts[c]);
      text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
      painter_.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(text, Qt::ElideRight, cell.width()));
    }
    y_ += lineHeight_;
  }

  QPrinter& printer_;
  QPainter& painter_;
  const ZIRSCAN_PrintGrid& grid_;
  QRect area_;
  QFont body_, bold_, titleFont_;
  int lineHeight_ = 0;
  std::vector<QRect> columns_;
  int y_ = 0;
  int page_ = 0;
};

}  // namespace

bool PrintGridValid(const ZIRSCAN_PrintGrid& grid) {
  if (grid.columnCount < 1 || grid.columnCount > kMaxColumns || grid.rowCount < 0 || grid.rowCount > kMaxRows)
    return false;
  // cells may be null only when there are no rows. Widths must be positive because fitColumns
  // divides by their sum.
  if (!grid.captions || !grid.widths || (grid.rowCount > 0 && !grid.cells)) return false;
  for (int c = 0; c < grid.columnCount; ++c)
    if (grid.widths[c] <= 0) return false;
  return true;
}

bool PrintReportGrid(const ZIRSCAN_PrintGrid& grid, int copies, int printerIndex) {
  // Fonts and painting on a printer need the GUI application of the process.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  if (!PrintGridValid(grid) || copies < 1 || copies > kMaxCopies) return false;

  QPrinter printer(QPrinter::HighResolution);
  const QString outputFile = utf8(grid.outputFile);
  // A non-empty output file means PDF output, and printerIndex is then ignored.
  if (!outputFile.isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(outputFile);
  } else {
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    // A negative index picks the default printer. An index past the end of the list leaves chosen
    // null, and printing fails.
    QPrinterInfo chosen = printerIndex < 0 ? QPrinterInfo::defaultPrinter() : QPrinterInfo();
    if (printerIndex >= 0 && printerIndex < printers.size()) chosen = printers[printerIndex];
    if (chosen.isNull()) return false;
    printer.setPrinterName(chosen.printerName());
  }
  printer.setDocName(utf8(grid.title).trimmed());
  // Margins of 15 mm on every side; the viewport used for layout is what remains inside them.
  printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  printer.setCopyCount(copies);
  // Copies the printer does not make itself are printed one after another.
  const int printedCopies = printer.supportsMultipleCopies() ? 1 : copies;

  QPainter painter;
  if (!painter.begin(&printer)) return false;
  PageWriter writer(printer, painter, grid);
  const bool printed = writer.Print(printedCopies);
  // end() runs even when printing failed, so the job is always closed; either failure gives false.
  return painter.end() && printed;
}

}  // namespace orvprint
