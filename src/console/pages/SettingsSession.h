// The settings state that outlives the page frames: the settings-changed flag the leave-page
// check reads, the pending protection switches of the exclusions pages, the pending
// browser-protection choice, page 28's values kept during a visit to page 22, and the
// self-diagnosis level page 73 keeps. The main window owns one for the whole run.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

class SettingsSession {
 public:
  // The settings-changed flag.
  std::uint8_t Changed() const { return changed_; }
  void SetChanged(std::uint8_t changed) { changed_ = changed; }
  void MarkChanged() { changed_ = 1; }
  void ClearChanged() { changed_ = 0; }

  // Unsaved protection switches of page 50, kept while the exclusions pages are visited.
  bool PendingSwitchesSet() const { return pendingSet_; }
  const std::array<bool, 3>& PendingSwitches() const { return pending_; }
  void SetPendingSwitches(const std::array<bool, 3>& switches) {
    pending_ = switches;
    pendingSet_ = true;
  }
  void ClearPendingSwitches() {
    pending_ = {};
    pendingSet_ = false;
  }
  // What applying the pending switches does (the unknown-threat settings' apply); the leave
  // rules of the exclusions group run it on a Yes.
  void SetPendingSwitchesApply(std::function<void(const std::array<bool, 3>&)> apply) { apply_ = std::move(apply); }
  void ApplyPendingSwitches() const {
    if (apply_) apply_(pending_);
  }

  // Page 79's unsaved choice (true: ask), kept while page 71 is visited from it.
  bool BrowserChoicePending() const { return browserPending_; }
  bool BrowserChoice() const { return browserChoice_; }
  void SetBrowserChoice(bool ask) {
    browserPending_ = true;
    browserChoice_ = ask;
  }
  void ClearBrowserChoice() {
    browserPending_ = false;
    browserChoice_ = false;
  }

  // Page 28's unsaved values, kept while page 22 is shown from it.
  struct KeptUpdateSettings {
    bool valid = false;
    bool automaticUpdate = false;
    bool notify = false;
    std::uint8_t changed = 0;
  };
  const KeptUpdateSettings& KeptUpdate() const { return keptUpdate_; }
  void KeepUpdateSettings(bool automaticUpdate, bool notify) {
    keptUpdate_ = {true, automaticUpdate, notify, changed_};
  }
  void ForgetUpdateSettings() { keptUpdate_ = {}; }
  // Another component switched automatic updates or their notice off meanwhile.
  void KeptAutomaticUpdateOff() { keptUpdate_.automaticUpdate = false; }
  void KeptNotifyOff() { keptUpdate_.notify = false; }

  // The sensitivity level page 73 keeps for its apply.
  int SelfDiagnosisLevel() const { return selfDiagnosisLevel_; }
  void SetSelfDiagnosisLevel(int level) { selfDiagnosisLevel_ = level; }

 private:
  std::uint8_t changed_ = 0;
  bool pendingSet_ = false;
  std::array<bool, 3> pending_{};
  std::function<void(const std::array<bool, 3>&)> apply_;
  bool browserPending_ = false;
  bool browserChoice_ = false;
  KeptUpdateSettings keptUpdate_;
  int selfDiagnosisLevel_ = 0;
};
