// The update page (1), the updates area's starting point: what updating does, the link to
// the update settings and the one that updates now.
#pragma once

#include "updates/UpdatePage.h"

class TFrameUpdate : public TUpdatePage {
  Q_OBJECT
 public:
  TFrameUpdate(PageServices& services, QWidget* parent);
};
