/*
 * Loads known threats on a worker thread and delivers them to the owner in batches through a
 * mailbox. Start launches run, which waits out the start delay, reads the signature file (or takes
 * a given list), searches or deduplicates it, and streams positions through Delivery. At most two
 * posted batches may wait to be handled, which throttles the worker. Every posted closure carries
 * its run's generation, and Stop bumps generation_ so anything from an older run is dropped; the
 * final closure joins the worker and calls OnFinished.
 */
#include "tools/ThreadListaVirus.h"

#include "tools/SignatureFile.h"

#include <system_error>

namespace {

// Flush blocks once two batches are posted but not yet handled.
constexpr int kMaxBatchesInFlight = 2;
// Files with this many entries or more are read in two halves at once.
constexpr int kEntriesReadInHalves = 100000;

}  // namespace

// Type index 1 to 4 picks one type code (7, 6, 5, 4 in turn); any other index accepts codes 4 to
// 7.
bool TThreadListaVirus::TypeWanted(int typeIndex, int type) {
  switch (typeIndex) {
    case 1: return type == 7;
    case 2: return type == 6;
    case 3: return type == 5;
    case 4: return type == 4;
    default: return type >= 4 && type <= 7;
  }
}

TThreadListaVirus::TThreadListaVirus(QObject* parent) : QObject(parent), mailbox_(new ThreadMailbox(this)) {}

TThreadListaVirus::~TThreadListaVirus() { Stop(); }

bool TThreadListaVirus::Start(const Parameters& parameters) {
  if (running_) return false;
  // Assigning over a joinable std::thread would terminate the program, so a leftover thread is
  // joined first.
  if (worker_.joinable()) worker_.join();
  stop_ = false;
  inFlight_ = 0;
  // The new generation tags everything this run posts.
  const unsigned generation = ++generation_;
  worker_ = std::thread([this, parameters, generation] { run(parameters, generation); });
  running_ = true;
  return true;
}

void TThreadListaVirus::Terminate() {
  stop_ = true;
  // Notifying under the lock means a waiter cannot check stop_ and then miss the wake-up.
  std::lock_guard guard(lock_);
  room_.notify_all();
}

void TThreadListaVirus::Stop() {
  Terminate();
  if (worker_.joinable()) worker_.join();
  // Closures already queued from the joined run now see a stale generation and return without
  // effect.
  ++generation_;
  mailbox_->Clear();  // nothing the worker had posted is delivered
  running_ = false;
}

bool TThreadListaVirus::waitForRoom() {
  std::unique_lock guard(lock_);
  // Woken by Terminate or by a handled batch freeing its slot.
  room_.wait(guard, [this] { return stop_ || inFlight_ < kMaxBatchesInFlight; });
  if (stop_) return false;
  ++inFlight_;
  return true;
}

void TThreadListaVirus::run(Parameters parameters, unsigned generation) {
  auto result = std::make_shared<Result>();
  std::shared_ptr<const KnownThreatList> list = parameters.searchIn;
  const auto until = std::chrono::steady_clock::now() + parameters.startDelay;
  {
    std::unique_lock guard(lock_);
    // The start delay is cut short by Terminate.
    room_.wait_until(guard, until, [this] { return stop_.load(); });
  }
  if (!stop_) {
    if (list) {
      result->entries = static_cast<int>(list->Size());
    } else {
      auto read = std::make_shared<KnownThreatList>();
      readFile(parameters, *result, *read);
      list = std::move(read);
    }
    if (!stop_ && result->status == 0) {
      Delivery delivery(*this, *list, parameters.batchSize, generation);
      bool delivered = false;
      if (parameters.mode == Mode::List) {
        delivered = list->Find(parameters.searchText, [&delivery](const std::uint32_t* positions, std::size_t count) {
          return delivery.Add(positions, count);
        });
      } else {
        const std::vector<std::uint32_t> order = list->Distinct(parameters.excluded);
        delivered = delivery.Add(order.data(), order.size());
      }
      // listed is set only when every position was handed over and the last partial batch posted;
      // a stop leaves it unset.
      if (delivered && delivery.Flush()) result->listed = static_cast<int>(delivery.Listed());
    }
  }
  result->stopped = stop_;
  // Only a completed List run keeps the list in the result; picker runs drop it.
  if (parameters.mode == Mode::List && !result->stopped) result->list = list;
  mailbox_->Post([this, result, generation] {
    if (generation != generation_) return;
    // Joining here lets the next Start find no thread left running.
    if (worker_.joinable()) worker_.join();
    running_ = false;
    if (OnFinished) OnFinished(*result);
  });
}

void TThreadListaVirus::readFile(const Parameters& parameters, Result& result, KnownThreatList& list) {
  // A large file is read in two halves at once, the second by a helper with its own opening
  // of the file (the library's handles belong to the thread that made them).
  struct SecondHalf {
    KnownThreatList list;
    int count = -1, time = 0, from = 0;
    bool read = false;
  } second;
  std::thread helper;
  // On a single-core machine no helper is started and the worker reads everything.
  if (std::thread::hardware_concurrency() > 1) {
    try {
      helper = std::thread([this, &parameters, &second] {
        OpenedSignatureFile file(parameters.installFolder);
        second.count = file.Count();
        // The helper quits without reading when its opening fails, the file has fewer than 100000
        // entries or has no time; the worker then reads that half itself.
        if (!file.Opened() || second.count < kEntriesReadInHalves || !file.FileTime(second.time)) return;
        second.from = second.count / 2;
        second.read = read(parameters, file, second.from, second.count, second.list);
      });
    } catch (const std::system_error&) {
      // No helper: the worker reads it all.
    }
  }
  OpenedSignatureFile file(parameters.installFolder);
  result.status = file.Status();
  result.errorLine = file.ErrorLine();
  result.entries = file.Count();
  const int count = result.entries;
  int time = 0;
  // Halves are used only when a helper exists and this opening also sees a large file with a time.
  const bool halves = helper.joinable() && file.Opened() && count >= kEntriesReadInHalves && file.FileTime(time);
  const int half = halves ? count / 2 : count;
  if (file.Opened()) read(parameters, file, 0, half, list);
  if (helper.joinable()) helper.join();
  if (halves && half < count) {
    // The helper's half counts only when it read the same file (an update may replace it).
    if (second.read && second.count == count && second.time == time && second.from == half)
      list.Append(std::move(second.list));
    else
      read(parameters, file, half, count, list);
  }
}

bool TThreadListaVirus::read(const Parameters& parameters, OpenedSignatureFile& file, int from, int to,
                             KnownThreatList& list) {
  const bool picker = parameters.mode == Mode::Picker;
  std::string name, text;
  constexpr int kSampled = 1024;
  const std::size_t nameBytes = list.NameBytes(), upperBytes = list.UpperBytes();
  for (int i = from; i < to && !stop_; ++i) {
    // After the first 1024 entries of a range longer than 2048, the bytes they took are scaled to
    // the whole range with a 10% margin: for 200000 entries the scale is 1.1 * 200000 / 1024,
    // about 214.8, so 20000 name bytes so far reserve about 4.3 million.
    if (i == from + kSampled && to - from > 2 * kSampled) {
      // Room for the whole range, from the size of what was read so far plus a margin.
      const double scale = 1.1 * (to - from) / kSampled;
      list.Reserve(list.Size() + static_cast<std::size_t>(to - from),
                   nameBytes + static_cast<std::size_t>(double(list.NameBytes() - nameBytes) * scale),
                   upperBytes + static_cast<std::size_t>(double(list.UpperBytes() - upperBytes) * scale));
    }
    // Entries that cannot be selected or have no name are skipped; a failed type or id read leaves
    // 0.
    if (!file.Select(i)) continue;
    int type = 0, id = 0;
    file.Type(type);
    if (picker && !TypeWanted(parameters.typeIndex, type)) continue;
    if (!file.Name(name, picker ? OpenedSignatureFile::kLongNameBuffer : OpenedSignatureFile::kNameBuffer) ||
        name.empty())
      continue;
    file.DetectionId(id);
    // In picker mode text is never filled, so an empty second text is stored.
    if (!picker) file.SecondText(text);
    list.Append(i, id, type, name, text);
  }
  return !stop_;
}

TThreadListaVirus::Delivery::Delivery(TThreadListaVirus& loader, const KnownThreatList& list, int batchSize,
                                      unsigned generation)
    : loader_(loader),
      list_(list),
      batchSize_(static_cast<std::size_t>(batchSize > 0 ? batchSize : 2048)),
      generation_(generation) {}

bool TThreadListaVirus::Delivery::Add(const std::uint32_t* positions, std::size_t count) {
  constexpr std::size_t kPrefetched = 64;
  for (std::size_t k = 0; k < count; ++k) {
    // Every 64 positions the next 64 entries are prefetched, since name order scatters them over
    // the list.
    if (k % kPrefetched == 0) list_.Prefetch(positions + k, std::min(kPrefetched, count - k));
    if (!batch_) {
      batch_ = std::make_shared<std::vector<KnownThreat>>();
      batch_->reserve(batchSize_);
    }
    const std::uint32_t p = positions[k];
    const std::string_view name = list_.Name(p);
    batch_->push_back({list_.Entry(p), list_.DetectionId(p), list_.Type(p),
                       QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))});
    // A full batch is posted at once; a refused post, when stopped, ends the search.
    if (batch_->size() == batchSize_ && !Flush()) return false;
  }
  return !loader_.stop_;
}

bool TThreadListaVirus::Delivery::Flush() {
  // With nothing pending this succeeds unless stopped.
  if (!batch_) return !loader_.stop_;
  if (!loader_.waitForRoom()) return false;
  // listed_ counts only entries actually posted.
  listed_ += batch_->size();
  TThreadListaVirus* loader = &loader_;
  loader->mailbox_->Post([loader, batch = std::move(batch_), generation = generation_] {
    if (generation != loader->generation_) return;  // a stopped run's worker is gone already
    if (loader->OnBatch) loader->OnBatch(*batch);
    std::lock_guard guard(loader->lock_);
    // The slot is freed only after OnBatch returns, so the worker never runs more than two batches
    // ahead of the owner's handling.
    --loader->inFlight_;
    loader->room_.notify_all();
  });
  batch_.reset();
  return true;
}
