#include "report/ReportEventList.h"

#include <QCoreApplication>

void ReportEventList::RecordCallback(const std::uint8_t* record, void* context) {
  auto* list = static_cast<ReportEventList*>(context);
  if (!list || !record || list->stopping_ || list->suspended_) return;
  list->Append(record);
  // Pumping after every record would cost more than the read itself on large reports; every
  // 30 ms keeps the window just as responsive.
  constexpr qint64 kPumpIntervalMs = 30;
  if (!list->sincePump_.isValid() || list->sincePump_.elapsed() >= kPumpIntervalMs) {
    QCoreApplication::processEvents();
    list->sincePump_.start();
  }
}
