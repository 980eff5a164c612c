// Page 14: the introduction of the file submission.
#pragma once

#include "submission/SubmissionPage.h"

class TFrameEnvioSOS : public TSubmissionPage {
  Q_OBJECT
 public:
  TFrameEnvioSOS(PageServices& services, QWidget* parent);
};
