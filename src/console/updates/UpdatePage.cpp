/*
 * Gives the update pages the tools area's left column and a test for the one edition without a
 * signature file.
 */
#include "updates/UpdatePage.h"

namespace {
constexpr int kEditionWithoutSignatureFile = 5;
}  // namespace

TUpdatePage::TUpdatePage(PageServices& services, QWidget* parent) : TWizardPage(services, parent) { ToolsAreaColumn(); }

bool TUpdatePage::WithoutSignatureFile() const {
  return Services().Context().productId == kEditionWithoutSignatureFile;
}
