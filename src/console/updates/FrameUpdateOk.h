// Page 10: the update installed something. The identifier counts when the signature file
// changed, the new program and help versions when they changed, and a notice: the news of the
// update, a restart, or the advice to scan the whole system.
#pragma once

#include "updates/UpdateEngine.h"
#include "updates/UpdatePage.h"

class TFrameUpdateOk : public TUpdatePage {
  Q_OBJECT
 public:
  TFrameUpdateOk(PageServices& services, QWidget* parent);

 private:
  void ShowFigures(const UpdateEngine::RunOutcome& outcome);
  void ShowNotice(const UpdateEngine::RunOutcome& outcome);

  QLabel* dataSection_ = nullptr;
  QWidget* dataRule_ = nullptr;
  Row newCount_, total_, program_, help_;
  Notice notice_;
  QString newsAddress_;
};
