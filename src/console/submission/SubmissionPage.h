// What the submission wizard's pages (14, 15, 16, 18, 21) share: the services area's left
// column, the wizard's state and the product, and the way back to the area the wizard started
// from.
#pragma once

#include "product/ProductModel.h"
#include "submission/SubmissionSession.h"
#include "tools/WizardPage.h"

#include <initializer_list>

class TSubmissionPage : public TWizardPage {
  Q_OBJECT
 public:
  TSubmissionPage(PageServices& services, QWidget* parent);

 protected:
  SubmissionSession& Session() { return Services().Submission(); }
  ProductModel& Product() { return Services().Product(); }
  PageNavigation& Navigation() { return Services().Navigation(); }
  // The tools area (page 66) for a suggestion, else the services area (page 3).
  void BackToArea();
  // A translated format with each %s filled in turn.
  static QString Filled(const QString& format, std::initializer_list<QString> values);
  // The message box with information, warning or error icon and the OK button.
  void Inform(const QString& text, const QString& caption, std::uint32_t icon);
};
