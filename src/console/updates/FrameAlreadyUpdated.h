// Page 9: the update found nothing to do; the signature file's date and identifier total.
#pragma once

#include "updates/UpdatePage.h"

class TFrameAlreadyUpdated : public TUpdatePage {
  Q_OBJECT
 public:
  TFrameAlreadyUpdated(PageServices& services, QWidget* parent);
};
