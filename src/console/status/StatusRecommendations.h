// The status page's texts and actions: the recommendation codes with their link texts and
// clicks, the look of a protection row by its state, the row and column links, and the three
// error boxes. Everything the actions change goes through the product of the page services.
#pragma once

#include "pages/PageServices.h"

#include <QString>

#include <cstdint>
#include <initializer_list>

class DiagnosisResults;

// Branding texts for the page's formats; formats are translated first, then filled.
class StatusTexts {
 public:
  explicit StatusTexts(const PageServices& services) : services_(services) {}
  // Branding text 1..7.
  QString branding(int index) const { return services_.Branding(index); }
  // Replaces the "%s" of a format in order; the values are never scanned for "%s".
  static QString Fill(const QString& format, std::initializer_list<QString> values);

 private:
  const PageServices& services_;
};

// Protection states of the diagnosis results; any other value reads as unknown.
namespace protection_state {
inline constexpr std::uint32_t kActive = 0, kDeactivated = 1, kError = 2, kNotInstalled = 4;
}

enum class StateStyle { Normal, Warning, Failure };  // black; amber bold; red bold

struct RowLook {
  QString word;
  StateStyle style = StateStyle::Normal;
  QString link;  // empty: the row's link is hidden
};
RowLook ProtectionRowLook(std::uint32_t state, const StatusTexts& texts);

// Recommendation codes the page knows.
namespace recommendation {
inline constexpr std::uint32_t kRestOfProtections = 0x100000, kInstallUnknownThreats = 0x100001, kRestart = 0x200000,
                               kRestart1 = 0x200001, kRestart2 = 0x200002, kCheckSelfDiagnosis = 0x300000,
                               kCheckResident = 0x300001, kCheckUnknownThreats = 0x300002,
                               kCheckUnsafeInternet = 0x300003, kCheckIntrusions = 0x300004, kEnableResident = 0x400000,
                               kEnableUnknownThreats = 0x400001, kEnableUnsafeInternet = 0x400002,
                               kEnableIntrusions = 0x400003, kEnableAutomaticUpdates = 0x40000B, kCommand21 = 0x40000C,
                               kUpdate = 0x500001;
}

// The link text of a recommendation; empty for a code without one (the page then shows the
// blocked-threat statistics instead).
QString RecommendationText(std::uint32_t code, const StatusTexts& texts);

// Milliseconds the page waits after switching a protection on, so that the monitor has
// taken the change before the next diagnosis reads it.
inline constexpr unsigned long kSwitchSettleMs = 500;

class StatusActions {
 public:
  explicit StatusActions(PageServices& services) : services_(services), texts_(services) {}

  // A click on the recommendation link while it shows `code`; true when it switched or wrote
  // something (the page then shows it and asks for a new diagnosis).
  bool Recommendation(std::uint32_t code) const;

  // Row links, by the row's state and the results the page shows; true as for Recommendation.
  bool UnknownThreatsRow(std::uint32_t state, const DiagnosisResults& results) const;
  bool UnsafeInternetRow(std::uint32_t state, const DiagnosisResults& results) const;
  bool IntrusionsRow(std::uint32_t state, const DiagnosisResults& results) const;
  // Inverts the vulnerability protection's option; true when it was changed (the page then
  // refreshes at once).
  bool VulnerabilitiesRow() const;
  void UpdateNow() const;
  // True when the option was written.
  bool EnableAutomaticUpdates() const;

  // Left column and statistics links.
  void ConfigureProtections() const;
  void ConfigureUpdates() const;
  void ShowStatistics() const;

  // The boxes; a click on a box's download link opens the download page.
  void DiagnosisErrorBox() const;
  void InternalErrorBox() const;
  void RestartBox() const;

 private:
  ProductModel& product() const { return services_.Product(); }
  bool administrator() const;
  void settle() const;
  void showErrorBox(const QString& text, const QString& caption) const;
  QString downloadBlock(const QString& advice) const;
  void openDownloadPage() const;
  void errorRow(const DiagnosisResults& results) const;
  void installRow(const char* argument) const;
  void switchUnknownThreatsOn() const;

  PageServices& services_;
  StatusTexts texts_;
};
