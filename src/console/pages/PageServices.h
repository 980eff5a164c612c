// What a page may ask of the console: the facts and branding texts read at start, the
// product, the configuration store, the navigation entry points, the settings session and
// the shared message box. Every page receives one at construction; no page includes the main
// window's header.
#pragma once

#include "pages/ConsoleContext.h"
#include "product/ConfigKeys.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ProductModel;
class SettingsSession;
struct SubmissionSession;

// The main window's entry points for changing pages, and the page numbers it keeps.
class PageNavigation {
 public:
  virtual bool ShowPage(int page, int areaPage = -1, int previousPage = -1) = 0;
  virtual bool ShowStatusArea() = 0;
  virtual bool ShowSettingsArea() = 0;
  virtual bool ShowServicesArea() = 0;
  virtual bool ShowToolsArea() = 0;
  virtual bool ShowReportArea() = 0;
  virtual bool ShowUpdateArea(int areaPage) = 0;
  virtual bool GoToAreaPage() = 0;
  virtual bool GoToPreviousPage() = 0;
  virtual bool ShowAdminPage(int page) = 0;
  virtual bool ShowUpdateSettings(int areaPage, bool showAdminMessage) = 0;
  virtual bool ShowProxySettings(int areaPage, int previousPage, bool focus) = 0;
  // The area buttons (disabled while a page's long task runs).
  virtual void EnableAreaButtons(bool enabled) = 0;

  // While a new page is prepared, the current page is still the one being left.
  virtual int CurrentPage() const = 0;
  virtual int PreviousPage() const = 0;
  virtual int AreaPage() const = 0;

 protected:
  ~PageNavigation() = default;
};

class PageServices {
 public:
  virtual ~PageServices() = default;

  virtual const ConsoleContext& Context() const = 0;
  virtual PageNavigation& Navigation() = 0;
  // The product: monitor, switches, diagnosis, updates, report, submissions, counters.
  virtual ProductModel& Product() = 0;
  virtual SettingsSession& Session() = 0;
  // The submission and support wizards' state.
  virtual SubmissionSession& Submission() = 0;

  // The configuration store through its default handle, by the names of the key table. A value
  // that cannot be read reads as 0 or nothing; a write that fails is ignored, as every settings
  // page does.
  virtual std::uint32_t ReadDword(const ConfigKey& key) = 0;
  virtual void WriteDword(const ConfigKey& key, std::uint32_t number) = 0;
  virtual std::optional<std::string> ReadText(const ConfigKey& key) = 0;
  virtual void WriteText(const ConfigKey& key, const std::string& text) = 0;
  virtual std::optional<std::vector<std::string>> ReadList(const ConfigKey& key) = 0;
  virtual void WriteList(const ConfigKey& key, const std::vector<std::string>& items) = 0;
  virtual void SaveConfiguration() = 0;

  // The shared message-box routine: IDOK, IDYES, IDNO, IDCANCEL or the link answer.
  virtual int ShowMessageBox(const QString& text, const QString& caption, std::uint32_t style) = 0;

  // Administrative rights; with showMessage the administrators-only box is shown when refused.
  bool RequireAdministrator(bool showMessage) const {
    const ConsoleContext& context = Context();
    return !context.requireAdministrator || context.requireAdministrator(showMessage);
  }
  // Branding text 1..7; empty for any other index.
  QString Branding(int index) const {
    const ConsoleContext& context = Context();
    if (index < 1 || index >= static_cast<int>(context.branding.size())) return {};
    return context.branding[static_cast<std::size_t>(index)];
  }
};
