#include "report/ReportEventList.h"

#include <QCoreApplication>

#include <cstdint>
#include <new>

#include <sys/mman.h>
#include <type_traits>

static_assert(std::is_trivially_destructible_v<ReportEvent> && alignof(ReportEvent) == 1,
              "events are kept in plain byte blocks");

ReportEventList::Block ReportEventList::NewBlock() {
  // Twice the size is mapped so that a block aligned to its size can be cut out of it: only
  // aligned blocks can be backed by a huge page.
  void* mapped = mmap(nullptr, 2 * kBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kBlockBytes - 1) & ~std::uintptr_t(kBlockBytes - 1);
  if (aligned > start) munmap(mapped, aligned - start);
  if (const std::uintptr_t tail = start + 2 * kBlockBytes - (aligned + kBlockBytes); tail > 0)
    munmap(reinterpret_cast<void*>(aligned + kBlockBytes), tail);
  madvise(reinterpret_cast<void*>(aligned), kBlockBytes, MADV_HUGEPAGE);  // advice only: may be refused
  return Block(reinterpret_cast<unsigned char*>(aligned));
}

void ReportEventList::BlockRelease::operator()(unsigned char* block) const { munmap(block, kBlockBytes); }

void ReportEventList::Clear() {
  alive_ = std::make_shared<int>(0);
  events_.clear();
  blocks_.clear();
  usedInLastBlock_ = kBlockEvents;
}

void ReportEventList::Append(const std::uint8_t* record) {
  if (usedInLastBlock_ == kBlockEvents) {
    blocks_.push_back(NewBlock());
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
