// What the compose page of support questions and suggestions asks of the product besides its
// page services (whose submission session holds the submission object): where the country
// list lives, the single-file chooser, the user's default mail
// address and the product information's support and legal-matters addresses. The page table's
// factory builds the product's host (SupportPageHostFor); tests build their own.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>

class PageServices;

struct SupportPageHost {
  // The product INI file names the technical-support address: no country choice.
  bool supportAddressFixed = false;
  // The folder of "countlst.cl", with its separator.
  std::string productFolder;
  // Lets the user choose one file; nothing when the user chose none.
  std::function<std::optional<std::string>()> chooseFile;
  // The user's address from the mail programs' settings; empty when none.
  std::function<std::string()> defaultSenderAddress;
  // From the product information; empty when it has none.
  std::function<std::string()> defaultSupportAddress;
  std::function<std::string()> legalAddress;
  // Opens a "mailto:" address with the desktop's mail program.
  std::function<void(const std::string& mailto)> openMailTo;
};

// The product's host for the compose page of `owner`.
SupportPageHost SupportPageHostFor(PageServices& services);
