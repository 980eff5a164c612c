// What the browser settings recovery page (71) needs besides its page services: where the core
// library and the watch list "UrlConfig.ini" are, and how the edit dialog is shown. The page
// table's factory gives the install folder's; tests give their own files and answer the
// dialog themselves.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

class TFModifConfigIE;

struct BrowserRecoveryHost {
  std::string coreLibraryFolder;  // with the trailing separator
  std::filesystem::path watchList;
  // Shows the dialog modally and returns its result; empty: QDialog::exec.
  std::function<int(TFModifConfigIE&)> showDialog;
};
