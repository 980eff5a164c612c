// Turning report events into grid rows: five visible texts, the detail text shown as the
// row's hint, and the icon number of the main window's report image list.
#pragma once

#include "report/ReportEvent.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>

inline constexpr std::uint8_t kNoReportIcon = 255;

struct ReportRow {
  std::array<QString, 6> texts;  // 0 icon column (empty), 1..4 columns, 5 detail text
  std::uint8_t icon = kNoReportIcon;
  bool threatSeen = false;  // a virus detection or a network virus
};

// What a conversion needs beyond the record: the grid's column captions (for the detail
// header lines) and the product id. Fixed texts are translated once and kept here.
class ReportRowContext {
 public:
  ReportRowContext(std::array<QString, 5> captions, int productId)
      : captions_(std::move(captions)), productId_(productId) {}

  const QString& caption(int column) const { return captions_[static_cast<std::size_t>(column)]; }
  int productId() const { return productId_; }
  // Translate() of a fixed text, remembered by the text's address.
  const QString& Translate(const char* source) const;

 private:
  std::array<QString, 5> captions_;
  int productId_;
  mutable std::unordered_map<const char*, QString> translated_;
};

// Whether a conversion composes the detail text (texts[5]). Filling a page leaves it out: it
// is the largest text of a row and is only read when the row's hint shows.
enum class RowDetail { With, Without };

// The row of one event, or nothing for an event that is not shown.
std::optional<ReportRow> ConvertReportEvent(const ReportEvent& event, const ReportRowContext& context,
                                            RowDetail detail = RowDetail::With);

// Replaces the first "%s" of a translated pattern with the value (which is never scanned).
QString FormatOne(const QString& pattern, const QString& value);
