/*
 * Opens help topics, preferring the compiled help viewer and falling back to the HTML pages under
 * the install folder. OpenHelpForPage turns a page number into a map id through HelpPageTable,
 * builds the HTML fallback name with that id as anchor, and passes both to OpenHelp. OpenHelp
 * bumps an access counter in the product ini before trying either route.
 */
#include "services/Help.h"

#include "platform/library.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "services/MachineProbes.h"
#include "services/ProductEnvironment.h"
#include "services/ProductInfo.h"
#include "services/RegistryIni.h"
#include "services/WebLinks.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

// HelpMapIdForPage scans these rows in order, so a page listed twice answers with its first row:
// page 51 yields 61, never 85. Only the final {0, 0} row ends the scan; {0, 55} is an ordinary
// entry.
const HelpPageRow HelpPageTable[kHelpPageRows] = {
    {19, 45},   {0, 55},    {1, 65},    {10, 65},   {9, 65},    {5, 80},    {3, 125},   {28, 70},   {22, 70},
    {51, 61},   {64, 95},   {27, 100},  {65, 90},   {35, 120},  {2, 60},    {66, 60},   {67, 35},   {68, 160},
    {0, 55},    {69, 170},  {14, 145},  {18, 145},  {16, 145},  {21, 145},  {13, 135},  {17, 135},  {38, 135},
    {70, 140},  {71, 140},  {50, 96},   {59, 64},   {51, 85},   {52, 69},   {55, 73},   {63, 71},   {54, 71},
    {56, 62},   {61, 64},   {60, 66},   {58, 77},   {62, 82},   {72, 96},   {73, 96},   {74, 246},  {75, 247},
    {76, 248},  {77, 249},  {78, 250},  {79, 251},  {80, 253},  {81, 254},  {82, 255},  {83, 256},  {84, 257},
    {85, 258},  {86, 259},  {87, 260},  {88, 261},  {89, 262},  {90, 264},  {92, 34},   {93, 38},   {94, 185},
    {150, 98},  {151, 75},  {152, 130}, {153, 101}, {154, 330}, {155, 96},  {156, 100}, {157, 262}, {158, 261},
    {159, 30},  {160, 97},  {161, 102}, {162, 103}, {163, 140}, {201, 246}, {202, 249}, {203, 250}, {204, 251},
    {205, 252}, {206, 253}, {207, 254}, {208, 255}, {0, 0}};

namespace {

constexpr const char* kHtmlHelpClassKey = "CLSID\\{ADB880A6-D8FF-11CF-9377-00AA003B7A11}";

// The count starts at 0, so a counter the read leaves unset is written as 1; nothing is counted
// when the ini path is empty.
void countHelpAccess() {
  const std::string ini = ProductFilePath(kProductIniFile);
  if (ini.empty()) return;
  std::uint32_t count = 0;
  IniReadNumber(ini.c_str(), "Updates&Upgrades", "HelpAccessCounter", &count);
  IniWriteNumber(ini.c_str(), "Updates&Upgrades", "HelpAccessCounter", count + 1);
}

}  // namespace

// All three checks must pass: the class key exists, hhctrl.ocx is in the emulated system folder,
// and its version is at least 4.73, so 4.72 fails while 4.73 and 5.0 pass.
bool IsHtmlHelpAvailable() {
  if (!platform::regKeyExists(platform::RegRoot::ClassesRoot, kHtmlHelpClassKey)) return false;
  const fs::path control = platform::findProductFile(GetSystemDir(), "hhctrl.ocx");
  if (control.empty()) return false;
  const auto version = platform::fileVersion(control.string());
  return version && (version->major > 4 || (version->major == 4 && version->minor >= 73));
}

bool OpenHelp(bool byMapId, int mapId, const char* htmlPage, const char* helpFileName) {
  countHelpAccess();
  const std::string install = InstallFolder();
  if (install.empty()) return false;
  // The compiled route needs a non-empty help file name, HTML Help, the file under HELP/ and
  // hh.exe in the system folder; if any one is missing, control falls through to the HTML page.
  if (helpFileName && *helpFileName && IsHtmlHelpAvailable()) {
    const fs::path helpFile = platform::findProductFile(install + "HELP/", helpFileName);
    const fs::path viewer = platform::findProductFile(GetSystemDir(), "hh.exe");
    if (!helpFile.empty() && !viewer.empty()) {
      std::vector<std::string> args;
      if (byMapId) args = {"-mapid", std::to_string(mapId)};
      args.push_back(helpFile.string());
      return platform::startProcess(viewer, args);
    }
  }
  if (htmlPage && *htmlPage) {
    const std::string page = htmlPage;
    // The anchor is kept out of the file lookup: "Help_sp.htm#map65" searches HTML/ for
    // Help_sp.htm and passes "#map65" on; without a '#' the anchor is empty.
    const auto hash = page.find('#');
    const fs::path file = platform::findProductFile(install + "HTML/", page.substr(0, hash));
    if (file.empty()) return false;
    return OpenInstalledPage(file, hash == std::string::npos ? std::string() : page.substr(hash));
  }
  return false;
}

int HelpMapIdForPage(int productId, int page) {
  if (productId != 0 && productId != 5) return 0;
  for (const HelpPageRow& row : HelpPageTable) {
    if (row.page == 0 && row.mapId == 0) break;
    if (row.page == page) return row.mapId;
  }
  return 0;
}

bool OpenHelpForPage(int productId, int page, const ProductInfoRecord* record) {
  const int mapId = HelpMapIdForPage(productId, page);
  // Returning here skips OpenHelp, so an unmapped page is not counted as a help access.
  if (mapId == 0) return false;
  ProductInfoRecord temporary;
  if (!record) {
    LoadProductInfo(temporary);
    record = &temporary;
  }
  // E.g. page 10 maps to 65, giving "Help_sp.htm#map65" as the fallback page.
  const std::string htmlPage = std::string(kHelpHtmlPage) + "#map" + std::to_string(mapId);
  return OpenHelp(true, mapId, htmlPage.c_str(), record->helpFileName().c_str());
}
