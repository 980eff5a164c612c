// The services page (3): the maker's web service, support by mail and file submissions as
// five links, and the area's explanation in the left column.
#pragma once

#include "tools/LinkPage.h"

class TFServiciosVigilor : public TLinkPage {
  Q_OBJECT
 public:
  TFServiciosVigilor(PageServices& services, QWidget* parent);

 private:
  // A new file submission on the wizard's first page.
  void StartFileSubmission();
};
