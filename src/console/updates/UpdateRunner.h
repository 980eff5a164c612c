// The main window's on-demand updates: one at a time (a re-entrance flag), the window and its
// area and help buttons disabled while the engine runs and enabled again on every path, the
// statuses preset and copied back, and the result page chosen from them.
#pragma once

#include "updates/UpdateEngine.h"

#include <QString>

#include <cstdint>
#include <functional>

class UpdateRunner {
 public:
  struct Hooks {
    // true: hourglass, window, area and help buttons disabled; false: all enabled again and
    // the window focused, the default cursor back.
    std::function<void(bool running)> setRunning;
    std::function<bool()> automaticRunning;  // the engine's busy()
    std::function<std::int32_t(UpdateEngine::RunOutcome&)> run;
    std::function<void(const QString& text, const QString& caption)> information;
    std::function<void()> wakeDiagnosis;
    std::function<void(int page, int previousPage)> showPage;
    std::function<QString()> brandingText4;
  };

  // Result pages.
  static constexpr int kNoPage = 0;
  static constexpr int kAlreadyUpdated = 9;
  static constexpr int kUpdateDone = 10;
  static constexpr int kUpdateFailed = 11;

  explicit UpdateRunner(Hooks hooks) : hooks_(std::move(hooks)) {}

  bool Running() const { return running_; }
  // Runs an update; `previousPage` is recorded as the page the result page returns to
  // (-1: the current page).
  void Run(int previousPage);
  // The same, unless an automatic update is running: then only an information box.
  void RunUnlessRunning();
  // The statuses and texts of the last run.
  const UpdateEngine::RunOutcome& LastOutcome() const { return outcome_; }
  // The page a finished run (result 0) leads to.
  static int ResultPage(const UpdateStatuses& statuses);

 private:
  Hooks hooks_;
  bool running_ = false;
  UpdateEngine::RunOutcome outcome_;
};
