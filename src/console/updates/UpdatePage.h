// What the update pages (1, 9, 10, 11) share: the tools area's left column over the wizard
// page's right part; the pages ask the product for the run and its results.
#pragma once

#include "tools/WizardPage.h"

class TUpdatePage : public TWizardPage {
  Q_OBJECT
 public:
  TUpdatePage(PageServices& services, QWidget* parent);

 protected:
  // The edition without a signature file.
  bool WithoutSignatureFile() const;
};
