// The alert-window library "BSForms.dll" and the news-channel library "QSAEng.dll" as the
// console uses them: the shared message-box routine, the about box, the bulletins and the
// news submenu of the help menu.
//
// Tests and scripted runs: when the environment variable ORVAN_AUTO_ANSWER is set, the
// message-box routine shows nothing. It writes one line per box to standard error,
//   "message box (<alert library|system>): <caption>: <text>"
// and returns the answer the variable names: "yes", "no", "ok", "cancel", "link" or a number.
#pragma once

#include <QString>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class QMenu;

namespace alerts {

// The guard of the alert library's loading: created once by start-up, closed at the end of
// the main window's destruction. Without it the library cannot be loaded.
void CreateAlertLibraryGuard();
void CloseAlertLibraryGuard();
// The guard itself, for code that must hold it (tests hold it to delay a load).
std::timed_mutex* AlertLibraryGuard();

// 0 when loaded, 1 when not available. folder: none = the program's folder; a path ending
// in a separator = that folder; anything else = the library's full path.
int LoadAlertLibrary(const std::filesystem::path* folder = nullptr);
bool AlertLibraryLoaded();

// The shared message-box routine: the library's box when it loads, else the system box with
// no owner window. Callers translate text and caption first.
int ShowMessageBox(const QString& text, const QString& caption, std::uint32_t style);
// The framework's exception box: the error's text in an error box with the given caption.
void ShowExceptionBox(const std::exception& error, const QString& caption);

// The answer ORVAN_AUTO_ANSWER names for a window that would wait for the user (IDYES, IDNO,
// IDOK, IDCANCEL, the link answer 1000 or a number), or nullopt when the variable is unset.
std::optional<int> AutoAnswer();

struct AutoAnsweredBox {
  QString text;
  QString caption;
  std::uint32_t style;
  bool alertLibrary;
};
// The boxes answered through ORVAN_AUTO_ANSWER since the last call (oldest first).
std::vector<AutoAnsweredBox> TakeAutoAnsweredBoxes();

// The about box: nothing when the library does not load.
void ShowAboutBox(std::uint32_t productId, std::int32_t editionKind, bool technologiesInstalled);
void ShowBulletins(std::uint32_t productId, bool technologiesInstalled, const std::string& customTag);
// The library's window of the programs the unknown-threat protection blocked. The library is
// loaded from installDir (ending in a separator) by its full path, used and released; nothing
// happens when it or its entry point is missing. False when nothing was shown.
bool ShowBlockedProgramsWindow(const std::string& installDir);

// The news channels of the help menu.
struct NewsRequest {
  std::int32_t item74 = 0;
  std::string productName;   // branding text 4
  std::string userDataDir;   // per-user data folder
  std::uint32_t language = 1;
  bool hasCustomTag = false;
  std::string customTag;
  std::filesystem::path libraryFolder;  // holds "QSAEng.dll"; empty: the program's folder
};
// Fills the submenu; true when at least one channel item was added. Items carry their entry
// index as data; picking one opens its address through openLink.
bool RefreshNewsMenu(QMenu* menu, const NewsRequest& request,
                     const std::function<void(const QString&)>& openLink);
// The address of an entry of the last refresh, or empty when the index is out of range.
QString NewsChannelAddress(int index);
void UnloadNewsLibrary();

// The caption a channel name shows: the part after its last "#".
QString NewsChannelCaption(const std::string& name);

}  // namespace alerts
