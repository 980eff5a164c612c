#include "pages/LeaveRules.h"

#include "pages/PageTable.h"

#include <algorithm>

namespace leave_rules {

using namespace Page;

// Page 22's save also writes the update settings of page 28 while its frame exists (it was
// left for page 22 and is kept hidden).
const LeaveRule kProxySettings{
    .quietTo = {UpdateSettings}, .flagStays = true, .saves = {ProxySettings, UpdateSettings}};
const LeaveRule kUpdateSettings{
    .quietTo = {ProxySettings}, .quietToAreaPage = true, .keepsFlagTo = ProxySettings, .saves = {UpdateSettings}};
const LeaveRule kExclusions{.quietTo = {ExclusionsScan, Settings},
                            .ask = LeaveAsk::SettingsOrPendingSwitches,
                            .flagStays = true,
                            .pendingSwitches = true};
const LeaveRule kExclusionsScan{.quietTo = {Exclusions, ExclusionsFiles, ExclusionsMalware},
                                .ask = LeaveAsk::PendingSwitches,
                                .flagStays = true,
                                .pendingSwitches = true};
const LeaveRule kExclusionLists{.quietTo = {ExclusionsScan, Exclusions, ExclusionsFiles, ExclusionsMalware},
                                .ask = LeaveAsk::PendingSwitches,
                                .flagStays = true,
                                .pendingSwitches = true};
const LeaveRule kUnsafeInternet{.quietTo = {Settings}, .saves = {UnsafeInternet}};
// Page 71 saves page 79's choice, which only its frame (left for page 71) can apply.
const LeaveRule kBrowserRecovery{
    .ask = LeaveAsk::BrowserRecovery, .saves = {BrowserProtection}, .clearsBrowserChoice = true};
const LeaveRule kVulnerabilities{.quietTo = {Settings}, .saves = {Vulnerabilities}};
const LeaveRule kSelfDiagnosisSettings{.quietTo = {ResidentSettings}, .saves = {SelfDiagnosisSettings}};
const LeaveRule kBrowserProtection{
    .quietTo = {Settings, BrowserRecovery}, .saves = {BrowserProtection}, .clearsBrowserChoice = true};

}  // namespace leave_rules

namespace {

bool asks(const LeaveRule& rule, int going, const LeaveState& state) {
  switch (rule.ask) {
    case LeaveAsk::SettingsChanged: return state.settingsChanged != 0;
    case LeaveAsk::SettingsOrPendingSwitches: return state.settingsChanged != 0 || state.pendingSwitches;
    case LeaveAsk::PendingSwitches: return state.pendingSwitches;
    case LeaveAsk::BrowserRecovery:
      // Opened from page 79 with a pending choice: asks for anywhere but back to 79. Else
      // going to the tools page is quiet, and opened from the tools page it asks when the
      // settings changed.
      if (state.previousPage == Page::BrowserProtection && state.browserChoicePending)
        return going != Page::BrowserProtection;
      if (going == Page::Tools) return false;
      return state.previousPage == Page::Tools && state.settingsChanged != 0;
  }
  return false;
}

}  // namespace

LeaveDecision DecideLeave(const LeaveRule* rule, int going, const LeaveState& state) {
  LeaveDecision decision;
  if (!rule) return decision;
  const bool quiet =
      (going != 0 && std::find(rule->quietTo.begin(), rule->quietTo.end(), going) != rule->quietTo.end()) ||
      (rule->quietToAreaPage && going == state.areaPage);
  decision.flagStays = rule->flagStays || (rule->keepsFlagTo != 0 && going == rule->keepsFlagTo);
  if (quiet) return decision;
  decision.ask = asks(*rule, going, state);
  decision.clearPendingSwitches = rule->pendingSwitches;
  decision.clearBrowserChoice = rule->clearsBrowserChoice && decision.ask;
  return decision;
}
