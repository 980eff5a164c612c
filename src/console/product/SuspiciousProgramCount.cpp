/*
 * Runs the suspicious-program count on one worker at a time and brings each end back to the
 * owner's thread through a shared mailbox. Start, Ended and Finish coordinate through running_,
 * again_ and finishing_. The mailbox is shared with the workers, so one that outlives this object
 * finds owner null and posts nothing.
 */
#include "product/SuspiciousProgramCount.h"

#include <QCoreApplication>

#include <system_error>
#include <thread>

SuspiciousProgramCount::SuspiciousProgramCount(Count count, std::function<void()> ended, QObject* parent)
    : QObject(parent), countFn_(std::move(count)), ended_(std::move(ended)) {
  mailbox_->owner = this;
}

SuspiciousProgramCount::~SuspiciousProgramCount() {
  if (running_) running_->Terminate();
  std::lock_guard<std::mutex> guard(mailbox_->lock);
  mailbox_->owner = nullptr;
}

void SuspiciousProgramCount::Start() {
  if (finishing_) return;
  if (running_) {
    again_ = true;
    return;
  }
  try {
    running_ = TThreadEsperaObtenerNumeroSospechosos::Start(
        count_, countFn_, [mailbox = mailbox_](const std::shared_ptr<TThreadEsperaObtenerNumeroSospechosos>& worker) {
          // Posted to the owner's thread; dropped when the owner is deleted first.
          std::lock_guard<std::mutex> guard(mailbox->lock);
          if (SuspiciousProgramCount* owner = mailbox->owner)
            owner->endings_->Post([owner, worker] { owner->Ended(worker); });
        });
  } catch (const std::system_error&) {
    // When the thread cannot be created no worker is remembered, so a later Start tries again
    // instead of waiting for an end that never comes.
    running_.reset();
  }
}

void SuspiciousProgramCount::Ended(const std::shared_ptr<TThreadEsperaObtenerNumeroSospechosos>& worker) {
  // Ends from a worker that was replaced or already dropped by Finish are ignored.
  if (worker != running_) return;
  running_.reset();
  if (worker->Terminated()) return;
  if (ended_) ended_();
  if (again_ && !finishing_) {
    again_ = false;
    Start();
  }
}

void SuspiciousProgramCount::Finish() {
  finishing_ = true;
  for (int round = 0; round < kWaitRounds && running_; ++round) {
    std::this_thread::sleep_for(kWaitRound);
    QCoreApplication::processEvents();
  }
  if (running_) {
    running_->Terminate();
    running_.reset();
  }
}
