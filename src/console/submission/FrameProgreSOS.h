// Page 21: sending the message of any wizard (support question, suggestion, file submission)
// with its size and progress; only "Cancelar" works while the send runs.
#pragma once

#include "submission/SubmissionPage.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TFrameProgreSOS : public TSubmissionPage {
  Q_OBJECT
 public:
  TFrameProgreSOS(PageServices& services, QWidget* parent);

  void Send();    // "Enviar"
  void Cancel();  // "Cancelar"
  void Back();    // "< Atrás"

 private:
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
  QLabel* explanation_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* send_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* back_ = nullptr;
};
