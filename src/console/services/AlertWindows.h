// The alert-window library "BSForms.dll" and the news-channel library "QSAEng.dll" as the
// console uses them: the shared message-box routine, the about box, the bulletins and the
// news submenu of the help menu.
#pragma once

#include "interfaces/BSForms.h"  // the boxes' styles and answers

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

// Test seam: after AnswerBoxes no window that waits for the user is shown until
// StopAnsweringBoxes. Each such window takes the next of `answers` (IDYES, IDNO, IDOK,
// IDCANCEL, the link answer BSFORMS_IDLINK or any number); the last one answers every window
// after them. The message-box routine writes each box it answers to standard error,
//   "message box (<alert library|system>): <caption>: <text>"
// and records it for TakeAutoAnsweredBoxes. An empty list shows windows again.
void AnswerBoxes(std::vector<int> answers);
void StopAnsweringBoxes();
// The answer the next window that waits for the user gets, taken in turn, or nullopt when it
// is to be shown.
std::optional<int> TakeBoxAnswer();

struct AutoAnsweredBox {
  QString text;
  QString caption;
  std::uint32_t style;
  bool alertLibrary;
};
// The boxes answered through AnswerBoxes since the last call (oldest first).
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
  std::string productName;  // branding text 4
  std::string userDataDir;  // per-user data folder
  std::uint32_t language = 1;
  bool hasCustomTag = false;
  std::string customTag;
  std::filesystem::path libraryFolder;  // holds "QSAEng.dll"; empty: the program's folder
};
// Fills the submenu; true when at least one channel item was added. Items carry their entry
// index as data; picking one opens its address through openLink.
bool RefreshNewsMenu(QMenu* menu, const NewsRequest& request, const std::function<void(const QString&)>& openLink);
// The address of an entry of the last refresh, or empty when the index is out of range.
QString NewsChannelAddress(int index);
void UnloadNewsLibrary();

// The caption a channel name shows: the part after its last "#".
QString NewsChannelCaption(const std::string& name);

}  // namespace alerts
