// The background thread that runs the self-diagnosis when something may have changed.
// Created suspended; RequestDiagnosis sets the pending flag (and the delay flag for a
// delayed request) and resumes it. Each loop clears the pending flag, runs once, reports a
// published run through the completion callback, and suspends unless a request came in
// meanwhile, so any number of requests during one run lead to exactly one more run. After
// waking with the delay flag set it first waits the delay (3000 ms), then clears the flag.
//
// The callbacks run on this thread: the completion callback must not touch widgets (the main
// window posts itself command 1001 from it).
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class TThreadAutodiagnostico {
 public:
  using Run = std::function<bool()>;  // RunDiagnosis: true when results were published
  using Completed = std::function<void()>;
  using Sleep = std::function<void(std::chrono::milliseconds)>;

  static constexpr std::chrono::milliseconds kDefaultDelay{3000};

  // `sleep` replaces the delay's wait (tests); by default the wait ends early on terminate.
  TThreadAutodiagnostico(Run run, Completed completed, std::chrono::milliseconds delay = kDefaultDelay,
                         Sleep sleep = {});
  // Terminate, resume when suspended, wait.
  ~TThreadAutodiagnostico();
  TThreadAutodiagnostico(const TThreadAutodiagnostico&) = delete;
  TThreadAutodiagnostico& operator=(const TThreadAutodiagnostico&) = delete;

  void RequestDiagnosis(bool delayed);
  void Terminate();
  bool Suspended() const;
  // The value passed on to the run; always 0.
  int Argument() const { return 0; }

 private:
  void Execute();

  Run run_;
  Completed completed_;
  std::chrono::milliseconds delay_;
  Sleep sleep_;

  mutable std::mutex lock_;
  std::condition_variable wake_;
  bool pending_ = false;
  bool delayed_ = false;
  bool suspended_ = true;
  bool terminated_ = false;
  std::thread thread_;
};
