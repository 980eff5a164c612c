// Hands calls from worker threads to the thread an object lives in.
//
// The calls wait in a queue behind a standard mutex and a queued signal without arguments
// wakes the receiving thread, so the race checker sees every hand-over: the toolkit's own
// event queue locks with primitives it cannot see, and a lambda posted through it looks like
// a race to it.
//
//   ThreadMailbox mailbox(owner);                      // lives in owner's thread
//   mailbox.Post([owner, result] { owner->Done(result); });   // from any thread
//
// Calls run in posting order, one per turn of the receiving thread's event loop; none runs
// after Clear() or after the mailbox is destroyed.
#pragma once

#include <QObject>

#include <deque>
#include <functional>
#include <mutex>

class ThreadMailbox : public QObject {
  Q_OBJECT

 public:
  explicit ThreadMailbox(QObject* parent = nullptr);

  void Post(std::function<void()> call);
  void Clear();

 signals:
  void posted();

 private:
  void runPosted();

  std::mutex lock_;
  std::deque<std::function<void()>> calls_;
};
