/*
 * Runs one on-demand update at a time through hooks and maps its statuses to a result page. Run
 * guards against re-entry, disables the window through setRunning and presets the statuses. It
 * hands a copy of the outcome to the run hook and keeps what comes back. It then shows an
 * information box or the result page; setRunning(false) ends every path that started the run.
 */
#include "updates/UpdateRunner.h"

#include "services/Translation.h"

int UpdateRunner::ResultPage(const UpdateStatuses& s) {
  // No-page codes beat success: program 0 with help at its no-page code gives kNoPage.
  if (s.program == QXUPDATE_PROGRAM_NO_PAGE || s.help == QXUPDATE_HELP_NO_PAGE) return kNoPage;
  if (s.signatures == 0 || s.program == 0 || s.program == QXUPDATE_PROGRAM_RESTART || s.help == 0 ||
      s.help == QXUPDATE_HELP_UPDATED_TOO)
    return kUpdateDone;
  // Only four statuses are checked here; component5 and component6 play no part in "already
  // updated".
  if (s.signatures == QXUPDATE_SIGNATURES_NONE && s.component4 == QXUPDATE_COMPONENT_NONE &&
      s.program == QXUPDATE_PROGRAM_NONE && s.help == QXUPDATE_HELP_NONE)
    return kAlreadyUpdated;
  return kUpdateFailed;
}

void UpdateRunner::RunUnlessRunning() {
  // An unset automaticRunning hook counts as not running; information is called without a check,
  // so it must be set.
  if (hooks_.automaticRunning && hooks_.automaticRunning()) {
    hooks_.information(Translate("Tu antivirus ya se está actualizando de forma automática en este momento."),
                       Translate("Actualización"));
    return;
  }
  Run(-1);
}

void UpdateRunner::Run(int previousPage) {
  if (running_) return;
  running_ = true;
  hooks_.setRunning(true);

  // Presets: nothing to do. Component status 6 keeps what the engine last said.
  outcome_.statuses.signatures = QXUPDATE_SIGNATURES_NONE;
  outcome_.statuses.component4 = QXUPDATE_COMPONENT_NONE;
  outcome_.statuses.component5 = QXUPDATE_COMPONENT_NONE;
  outcome_.statuses.program = QXUPDATE_PROGRAM_NONE;
  outcome_.statuses.help = QXUPDATE_HELP_NONE;
  outcome_.newsAddress.clear();
  UpdateEngine::RunOutcome outcome = outcome_;
  const std::int32_t result = hooks_.run(outcome);
  outcome_ = outcome;

  if (result == QXUPDATE_RUN_AUTOMATIC_RUNNING) {
    const QString brand = hooks_.brandingText4 ? hooks_.brandingText4() : QString();
    hooks_.information(
        Translate("%s ya se está actualizando de forma automática en este momento.").replace("%s", brand),
        Translate("Actualización"));
  } else if (result == QXUPDATE_RUN_FINISHED) {
    const int page = ResultPage(outcome_.statuses);
    if (page != kNoPage) {
      // Only a signatures status of 0 wakes the diagnosis, and only when that hook is set.
      if (outcome_.statuses.signatures == 0 && hooks_.wakeDiagnosis) hooks_.wakeDiagnosis();
      hooks_.showPage(page, previousPage);
    }
  }
  hooks_.setRunning(false);
  running_ = false;
}
