#include "services/ThreadMailbox.h"

ThreadMailbox::ThreadMailbox(QObject* parent) : QObject(parent) {
  connect(this, &ThreadMailbox::posted, this, &ThreadMailbox::runPosted, Qt::QueuedConnection);
}

void ThreadMailbox::Post(std::function<void()> call) {
  {
    std::lock_guard guard(lock_);
    calls_.push_back(std::move(call));
  }
  emit posted();  // one wake-up per call, so a call that runs a nested event loop holds up nothing
}

void ThreadMailbox::Clear() {
  std::lock_guard guard(lock_);
  calls_.clear();
}

void ThreadMailbox::runPosted() {
  std::function<void()> call;
  {
    std::lock_guard guard(lock_);
    if (calls_.empty()) return;  // cleared
    call = std::move(calls_.front());
    calls_.pop_front();
  }
  call();
}
