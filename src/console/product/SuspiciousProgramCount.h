// The main window's count of the programs the resident protection blocked as suspicious, and
// the worker that refreshes it. The count is read by the settings pages' blocked-unknown-viruses
// link; the end notification runs on the user-interface thread.
//
// A start while a count runs is remembered and runs when that one ends, so only one worker
// runs at a time and the last request is always counted.
#pragma once

#include "services/ThreadMailbox.h"
#include "tools/ThreadEsperaObtenerNumeroSospechosos.h"

#include <QObject>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class SuspiciousProgramCount : public QObject {
  Q_OBJECT
 public:
  using Count = TThreadEsperaObtenerNumeroSospechosos::Count;
  static constexpr int kWaitRounds = 5;
  static constexpr std::chrono::milliseconds kWaitRound{200};

  // `count` does the counting on the worker; `ended` runs on this object's thread after each
  // count that was not stopped.
  SuspiciousProgramCount(Count count, std::function<void()> ended, QObject* parent = nullptr);
  ~SuspiciousProgramCount() override;

  void Start();
  // Replaces how the next counts are made.
  void SetCount(Count count) { countFn_ = std::move(count); }
  std::uint32_t Value() const { return count_->load(); }
  bool Running() const { return static_cast<bool>(running_); }

  // Destruction: while a worker is remembered, up to five times wait 200 ms and let pending
  // messages run; a worker still running after that is stopped (its count is dropped).
  void Finish();

 private:
  void Ended(const std::shared_ptr<TThreadEsperaObtenerNumeroSospechosos>& worker);

  // Where workers send their end: cleared when this object goes, under its lock, so a worker
  // that outlives it posts nothing.
  struct Mailbox {
    std::mutex lock;
    SuspiciousProgramCount* owner = nullptr;
  };

  Count countFn_;
  std::shared_ptr<Mailbox> mailbox_ = std::make_shared<Mailbox>();
  ThreadMailbox* endings_ = new ThreadMailbox(this);
  std::function<void()> ended_;
  std::shared_ptr<std::atomic<std::uint32_t>> count_ = std::make_shared<std::atomic<std::uint32_t>>(0);
  std::shared_ptr<TThreadEsperaObtenerNumeroSospechosos> running_;
  bool again_ = false;
  bool finishing_ = false;
};
