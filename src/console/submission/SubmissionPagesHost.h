// What the submission pages need from the product besides the page services: the scan
// library's file check and file chooser, the resident protection's suspicious programs and
// attacks, the renamed files of the report, the main window's area buttons, and the record
// of what was sent. The main window fills it (app/SubmissionPagesHost.cpp); page tests fake it.
#pragma once

#include "product/ProductModel.h"
#include "submission/SubmissionFiles.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Paths compared as the submission pages compare them: without regard to letter case.
bool SamePath(const std::string& a, const std::string& b);


struct SubmissionPagesHost {
  std::string productFolder;  // with separator: "AvSos.dat" lives there
  int language = 1;           // the console's language number (date order)
  // The scan library's verdict on a file (ZIRSCAN_CHECK_*), the virus name for an infected one.
  std::function<int(const std::string& path, std::string& threatName)> checkFile;
  // The scan library's chooser of several files; false when nothing was chosen.
  std::function<bool(std::vector<std::string>& paths)> chooseFiles;
  // Writes the status word of the resident protection's suspicious program `identifier`.
  std::function<void(const std::array<std::uint8_t, 16>& identifier, std::uint32_t status)> markSuspicious;
  // The items of one source (a SubmissionSource); with showAll also those already sent.
  std::function<std::vector<SRenombrado>(int source, bool showAll)> readSource;
  // The main window's area buttons.
  std::function<void(bool enabled)> enableAreaButtons;
  // Keeps the scan library's own dialogs back while the store is built (false), then allows them.
  std::function<void(bool allowed)> allowLibraryDialogs;
  // After a file submission was sent: the programs' time sent and the renamed files' list.
  std::function<void(const std::vector<SRenombrado>& items)> recordSent;
};

class PageServices;
// The product's host for the submission pages of `owner`.
SubmissionPagesHost SubmissionPagesHostFor(PageServices& services);
