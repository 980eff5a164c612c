#include "updates/UpdatePage.h"

namespace {
constexpr int kEditionWithoutSignatureFile = 5;
}  // namespace

TUpdatePage::TUpdatePage(PageServices& services, UpdatePagesHost host, QWidget* parent)
    : TWizardPage(services, parent), host_(std::move(host)) {
  ToolsAreaColumn();
}

bool TUpdatePage::WithoutSignatureFile() const {
  return Services().Context().productId == kEditionWithoutSignatureFile;
}
