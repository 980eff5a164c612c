// The page table: everything the console knows about one page, in one row. ShowPage,
// the area buttons, F1 help, page preparation, the blocked-programs link and the leave-page
// check all read the row. Adding a page means writing its frame and filling its row.
#pragma once

#include <cstdint>
#include <functional>

class QWidget;
class PageServices;
class TPageFrame;
struct LeaveRule;

inline constexpr int kPageSlots = 81;

namespace Page {
inline constexpr int Update = 1, Report = 2, Services = 3, HelpPage4 = 4, Settings = 5, AlreadyUpdated = 9,
                     UpdateOk = 10, UpdateError = 11, SupportQuery = 13, Submission = 14, SubmissionError = 15,
                     SubmissionFiles = 16, SubmissionOk = 18, Status = 19, SubmissionProgress = 21, ProxySettings = 22,
                     StatusHelp = 23, HelpPage24 = 24, HelpPage25 = 25, UpdateSettings = 28, KnownThreats = 34,
                     ResidentSettings = 35, HelpPage36 = 36, SupportStart = 38, Exclusions = 50, UnsafeInternet = 57,
                     Tools = 66, ExclusionsScan = 68, ExclusionsFiles = 69, ExclusionsMalware = 70,
                     BrowserRecovery = 71, Vulnerabilities = 72, SelfDiagnosisSettings = 73, Statistics = 76,
                     Intrusions = 78, BrowserProtection = 79;
}

// Area codes of the menu bar. A page whose row has None leaves the area as it is.
enum class AreaCode : std::uint8_t {
  None = 0,
  Status = 1,
  Settings = 4,
  Services = 5,
  HelpPages = 6,
  Tools = 8,
  Report = 9
};

// Builds a page's frame in the content panel, handing it the page services.
using PageFactory = std::function<TPageFrame*(PageServices& services, QWidget* parent)>;

struct PageRow {
  int page;
  const char* frameClass;  // nullptr: the page has no frame
  PageFactory create;      // empty until the page is built: showing it empties the panel
  AreaCode area = AreaCode::None;
  int helpPage = 0;                  // F1 help topic number; 0: none
  bool prepared = false;             // its PreparePage runs right after creation
  bool blockedProgramsLink = false;  // refreshed when a suspicious-program count ends
  const LeaveRule* leave = nullptr;  // the leave-page rule; nullptr: none
};

// The row of a page number, or nullptr for a page number the console does not know.
const PageRow* FindPageRow(int page);
// The product's page table, in page order.
const PageRow* PageTableBegin();
const PageRow* PageTableEnd();
