#include "report/ReportEventList.h"

#include <QCoreApplication>

#include <new>
#include <type_traits>

static_assert(std::is_trivially_destructible_v<ReportEvent> && alignof(ReportEvent) == 1,
              "events are kept in plain byte blocks");

void ReportEventList::Clear() {
  events_.clear();
  blocks_.clear();
  usedInLastBlock_ = kBlockEvents;
}

void ReportEventList::Append(const std::uint8_t* record) {
  if (usedInLastBlock_ == kBlockEvents) {
    blocks_.push_back(std::make_unique_for_overwrite<unsigned char[]>(kBlockEvents * sizeof(ReportEvent)));
    usedInLastBlock_ = 0;
  }
  void* slot = blocks_.back().get() + usedInLastBlock_++ * sizeof(ReportEvent);
  events_.push_back(new (slot) ReportEvent(record));
}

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
