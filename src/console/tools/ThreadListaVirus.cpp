#include "tools/ThreadListaVirus.h"

#include "tools/SignatureFile.h"


namespace {

constexpr int kMaxBatchesInFlight = 2;

}  // namespace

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
  if (worker_.joinable()) worker_.join();
  stop_ = false;
  inFlight_ = 0;
  const unsigned generation = ++generation_;
  worker_ = std::thread([this, parameters, generation] { run(parameters, generation); });
  running_ = true;
  return true;
}

void TThreadListaVirus::Terminate() {
  stop_ = true;
  std::lock_guard guard(lock_);
  room_.notify_all();
}

void TThreadListaVirus::Stop() {
  Terminate();
  if (worker_.joinable()) worker_.join();
  ++generation_;
  mailbox_->Clear();  // nothing the worker had posted is delivered
  running_ = false;
}

bool TThreadListaVirus::waitForRoom() {
  std::unique_lock guard(lock_);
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
    room_.wait_until(guard, until, [this] { return stop_.load(); });
  }
  if (!stop_) {
    if (list) {
      result->entries = static_cast<int>(list->Size());
    } else {
      auto read = std::make_shared<KnownThreatList>();
      OpenedSignatureFile file(parameters.installFolder);
      result->status = file.Status();
      result->errorLine = file.ErrorLine();
      result->entries = file.Count();
      if (file.Opened()) this->read(parameters, file, *read);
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
      if (delivered && delivery.Flush()) result->listed = static_cast<int>(delivery.Listed());
    }
  }
  result->stopped = stop_;
  if (parameters.mode == Mode::List && !result->stopped) result->list = list;
  mailbox_->Post([this, result, generation] {
    if (generation != generation_) return;
    if (worker_.joinable()) worker_.join();
    running_ = false;
    if (OnFinished) OnFinished(*result);
  });
}

bool TThreadListaVirus::read(const Parameters& parameters, OpenedSignatureFile& file, KnownThreatList& list) {
  const int count = file.Count();
  const bool picker = parameters.mode == Mode::Picker;
  std::string name, text;
  constexpr int kSampled = 1024;
  for (int i = 0; i < count && !stop_; ++i) {
    if (i == kSampled && count > 2 * kSampled) {
      // Room for the whole file, from the size of what was read so far plus a margin.
      const double scale = 1.1 * count / kSampled;
      list.Reserve(static_cast<std::size_t>(count), static_cast<std::size_t>(double(list.NameBytes()) * scale),
                   static_cast<std::size_t>(double(list.UpperBytes()) * scale));
    }
    if (!file.Select(i)) continue;
    int type = 0, id = 0;
    file.Type(type);
    if (picker && !TypeWanted(parameters.typeIndex, type)) continue;
    if (!file.Name(name, picker ? OpenedSignatureFile::kLongNameBuffer : OpenedSignatureFile::kNameBuffer) ||
        name.empty())
      continue;
    file.DetectionId(id);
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
  for (std::size_t k = 0; k < count; ++k) {
    if (!batch_) {
      batch_ = std::make_shared<std::vector<KnownThreat>>();
      batch_->reserve(batchSize_);
    }
    const std::uint32_t p = positions[k];
    const std::string_view name = list_.Name(p);
    batch_->push_back({list_.Entry(p), list_.DetectionId(p), list_.Type(p),
                       QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))});
    if (batch_->size() == batchSize_ && !Flush()) return false;
  }
  return !loader_.stop_;
}

bool TThreadListaVirus::Delivery::Flush() {
  if (!batch_) return !loader_.stop_;
  if (!loader_.waitForRoom()) return false;
  listed_ += batch_->size();
  TThreadListaVirus* loader = &loader_;
  loader->mailbox_->Post([loader, batch = std::move(batch_), generation = generation_] {
    if (generation != loader->generation_) return;  // a stopped run's worker is gone already
    if (loader->OnBatch) loader->OnBatch(*batch);
    std::lock_guard guard(loader->lock_);
    --loader->inFlight_;
    loader->room_.notify_all();
  });
  batch_.reset();
  return true;
}
