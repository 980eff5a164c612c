/*
 * Every page change goes through the page host, which calls PageShown after each page it shows.
 * PageShown reads the area from the page's row and keeps it unless the row says None. It then
 * tells the navigation frame, and the observer when one is set. Area entries skip the show when
 * their area is already selected and report a refused entry to the frame. Admin entry points check
 * administrative rights before they show anything.
 */
#include "pages/PageNavigator.h"

#include "pages/PageFrame.h"
#include "pages/SettingsSession.h"

TPageNavigator::TPageNavigator(PageServices& services, QWidget* panel, NavigationFrame& frame)
    : services_(services), frame_(frame), host_(services, panel, [this](int page) { PageShown(page); }) {}

bool TPageNavigator::ShowPage(int page, int areaPage, int previousPage) {
  return host_.ShowPage(page, areaPage, previousPage);
}

void TPageNavigator::PageShown(int page) {
  const PageRow* row = FindPageRow(page);
  // An unknown page number has no row and counts as None, so it leaves area_ and the pressed
  // button as they were.
  const AreaCode area = row ? row->area : AreaCode::None;
  if (area != AreaCode::None) area_ = area;
  frame_.PageShown(page, area);
  if (shownObserver_) shownObserver_(page);
}

void TPageNavigator::SelectArea(AreaCode area) {
  area_ = area;
  frame_.PageShown(CurrentPage(), area);
}

bool TPageNavigator::AreaEntry(bool shown) {
  if (!shown) frame_.AreaRefused();
  return shown;
}

// An area's button does nothing while its area is selected; otherwise its page is shown and
// becomes the area page.
bool TPageNavigator::ShowArea(AreaCode area, int page) {
  if (area_ == area) return true;
  // The page is passed as its own area page, so GoToAreaPage later returns to the area's first
  // page.
  return AreaEntry(ShowPage(page, page));
}

bool TPageNavigator::ShowStatusArea() { return ShowArea(AreaCode::Status, Page::Status); }
bool TPageNavigator::ShowSettingsArea() { return ShowArea(AreaCode::Settings, Page::Settings); }
bool TPageNavigator::ShowServicesArea() { return ShowArea(AreaCode::Services, Page::Services); }
bool TPageNavigator::ShowToolsArea() { return ShowArea(AreaCode::Tools, Page::Tools); }

bool TPageNavigator::ShowReportArea() {
  if (area_ == AreaCode::Report) return true;
  // The buttons stay disabled while the report page is shown. They are enabled again on both the
  // normal path and the exception path, and the exception is then rethrown.
  frame_.EnableAreaButtons(false);
  bool shown = false;
  try {
    shown = ShowPage(Page::Report);
    if (shown) frame_.ReportAreaShown();
  } catch (...) {
    frame_.EnableAreaButtons(true);
    throw;
  }
  frame_.EnableAreaButtons(true);
  return AreaEntry(shown);
}

bool TPageNavigator::ShowUpdateArea(int areaPage) { return ShowPage(Page::Update, areaPage); }
bool TPageNavigator::GoToAreaPage() { return ShowPage(AreaPage()); }
bool TPageNavigator::GoToPreviousPage() { return ShowPage(PreviousPage()); }

bool TPageNavigator::ShowAdminPage(int page) {
  switch (page) {
    case Page::Exclusions:
    case Page::UnsafeInternet:
    case Page::Vulnerabilities:
    case Page::Intrusions:
    case Page::BrowserProtection:
    case Page::ResidentSettings: break;
    default: return false;
  }
  if (!services_.RequireAdministrator(true)) return false;
  // The resident settings page records the page it was opened from as its area page.
  if (page == Page::ResidentSettings) return ShowPage(page, CurrentPage());
  return ShowPage(page);
}

bool TPageNavigator::ShowUpdateSettings(int areaPage, bool showAdminMessage) {
  if (!services_.RequireAdministrator(showAdminMessage)) return false;
  return ShowPage(Page::UpdateSettings, areaPage);
}

bool TPageNavigator::ShowProxySettings(int areaPage, int previousPage, bool focus) {
  // Page 28 keeps its unsaved values in the session when it is left for page 22.
  services_.Session().ForgetUpdateSettings();
  const bool shown = ShowPage(Page::ProxySettings, areaPage, previousPage);
  if (shown && focus)
    if (QWidget* frame = host_.Frame(Page::ProxySettings))
      if (auto* address = frame->findChild<QWidget*>(QStringLiteral("EditDireccionProxy")))
        if (address->isVisible()) address->setFocus();
  return shown;
}

void TPageNavigator::EnableAreaButtons(bool enabled) { frame_.EnableAreaButtons(enabled); }
