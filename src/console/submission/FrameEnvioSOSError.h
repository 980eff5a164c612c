// Page 15: the send failed or was cancelled; "Reintentar" sends the same store again.
#pragma once

#include "submission/SubmissionPage.h"

class TFrameEnvioSOSError : public TSubmissionPage {
  Q_OBJECT
 public:
  TFrameEnvioSOSError(PageServices& services, QWidget* parent);
};
