// Page 11: the update failed. The update engine's message for the classified cause, its
// address when it has one, the advice to check the proxy, and a retry that keeps the page
// the first run started from as the page to return to.
#pragma once

#include "updates/UpdatePage.h"

class TLink;

class TFrameUpdateError : public TUpdatePage {
  Q_OBJECT
 public:
  TFrameUpdateError(PageServices& services, QWidget* parent);

  // Both fill the page from the statuses of the last run.
  void PreparePage() override;
  void ShownAgain() override;

 private:
  void Fill();
  void OpenAddress();

  TOrnHTMLLabel* message_ = nullptr;
  TLink* address_ = nullptr;
  Notice notice_;
};
