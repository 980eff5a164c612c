// The product's host of the compose page: the install folder's country list, the scan library's
// chooser of one file, the mail programs' default address, the product information's
// addresses and the desktop's mail program.
#include "submission/SupportPageHost.h"

#include "app/Main.h"
#include "app/MainSubmission.h"
#include "report/ScanControl.h"
#include "services/MailAccounts.h"
#include "services/ProductInfo.h"
#include "services/WebLinks.h"

SupportPageHost SupportPageHostFor(TFormMain& owner) {
  SupportPageHost host;
  if (SubmissionObjects* objects = SubmissionObjects::Of(owner)) host.supportAddressFixed = objects->SupportAddressFixed();
  host.productFolder = owner.Context().installDir;
  host.chooseFile = []() -> std::optional<std::string> {
    std::vector<std::string> paths;
    if (!ScanControl::ChooseFiles(ZIRSCAN_CHOOSE_ONE_FILE, paths) || paths.empty()) return std::nullopt;
    return paths.front();
  };
  host.defaultSenderAddress = [] {
    std::string address;
    return FindDefaultMailAddress(address) ? address : std::string();
  };
  host.defaultSupportAddress = [] { return GetProductText(kDefaultSupportAddressText); };
  host.legalAddress = [] { return GetProductText(kLegalAddressText); };
  host.openMailTo = [](const std::string& mailto) { ShellOpen(mailto); };
  return host;
}
