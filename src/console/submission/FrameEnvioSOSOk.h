// Page 18: the send succeeded. A file submission records what it sent.
#pragma once

#include "submission/SubmissionPage.h"

class TFrameEnvioSOSOk : public TSubmissionPage {
  Q_OBJECT
 public:
  TFrameEnvioSOSOk(PageServices& services, QWidget* parent);
};
