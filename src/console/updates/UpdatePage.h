// What the update pages (1, 9, 10, 11) share: the tools area's left column and the update
// pages' host, over the wizard page's right part.
#pragma once

#include "tools/WizardPage.h"
#include "updates/UpdatePagesHost.h"

class TUpdatePage : public TWizardPage {
  Q_OBJECT
 public:
  TUpdatePage(PageServices& services, UpdatePagesHost host, QWidget* parent);

 protected:
  const UpdatePagesHost& Host() const { return host_; }
  // The edition without a signature file.
  bool WithoutSignatureFile() const;

 private:
  UpdatePagesHost host_;
};
