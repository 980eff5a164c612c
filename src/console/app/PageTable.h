// The page numbers of the console and the frame class of each. A page whose frame class is
// not built yet has no factory: showing it leaves the content panel empty.
#pragma once

#include <functional>

class QWidget;
class TFormMain;

inline constexpr int kPageSlots = 81;

namespace Page {
inline constexpr int Update = 1, Report = 2, Services = 3, Settings = 5, AlreadyUpdated = 9,
                     UpdateOk = 10, UpdateError = 11, SupportQuery = 13, Submission = 14,
                     SubmissionError = 15, SubmissionFiles = 16, SubmissionOk = 18, Status = 19,
                     SubmissionProgress = 21, ProxySettings = 22, StatusHelp = 23,
                     UpdateSettings = 28, KnownThreats = 34, ResidentSettings = 35,
                     SupportStart = 38, Exclusions = 50, UnsafeInternet = 57, Tools = 66,
                     ExclusionsScan = 68, ExclusionsFiles = 69, ExclusionsMalware = 70,
                     BrowserRecovery = 71, Vulnerabilities = 72, SelfDiagnosisSettings = 73,
                     Statistics = 76, Intrusions = 78, BrowserProtection = 79;
}

using PageFactory = std::function<QWidget*(TFormMain& owner, QWidget* parent)>;

struct PageTableEntry {
  int page;
  const char* frameClass;
  PageFactory create;  // empty until the page is built
};

// The frame class of a page, or nullptr for a page number without one.
const PageTableEntry* FindPageEntry(int page);
// The product's page table, in page order.
const PageTableEntry* PageTableBegin();
const PageTableEntry* PageTableEnd();

// Pages with a preparation of their own, run right after creation.
bool PageHasPreparation(int page);
