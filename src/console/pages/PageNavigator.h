// The console's one navigation: ShowPage through the page host, the five areas and their
// buttons, the previous and area pages, and the entry points that check rights first. The main
// window and the page tests' services use this same class; what it shows of its state (the
// pressed area button, enabled buttons) goes to a NavigationFrame.
#pragma once

#include "pages/PageHost.h"
#include "pages/PageServices.h"
#include "pages/PageTable.h"

#include <functional>

class QWidget;

// What the navigation shows around the pages.
class NavigationFrame {
 public:
  // A page was shown: the area buttons and help are enabled again, and the button of `area`
  // is pressed (None: the pressed button stays).
  virtual void PageShown(int page, AreaCode area) = 0;
  // An area was asked for and not entered: the last pressed button is pressed again.
  virtual void AreaRefused() = 0;
  virtual void EnableAreaButtons(bool enabled) = 0;
  // The report area was entered: the report is loaded again.
  virtual void ReportAreaShown() = 0;

 protected:
  ~NavigationFrame() = default;
};

class TPageNavigator : public PageNavigation {
 public:
  TPageNavigator(PageServices& services, QWidget* panel, NavigationFrame& frame);

  bool ShowPage(int page, int areaPage = -1, int previousPage = -1) override;
  bool ShowStatusArea() override;
  bool ShowSettingsArea() override;
  bool ShowServicesArea() override;
  bool ShowToolsArea() override;
  bool ShowReportArea() override;
  bool ShowUpdateArea(int areaPage) override;
  bool GoToAreaPage() override;
  bool GoToPreviousPage() override;
  bool ShowAdminPage(int page) override;
  bool ShowUpdateSettings(int areaPage, bool showAdminMessage) override;
  bool ShowProxySettings(int areaPage, int previousPage, bool focus) override;
  void EnableAreaButtons(bool enabled) override;
  int CurrentPage() const override { return host_.CurrentPage(); }
  int PreviousPage() const override { return host_.PreviousPage(); }
  int AreaPage() const override { return host_.AreaPage(); }

  // The area whose button is pressed.
  AreaCode Area() const { return area_; }
  // Enters `area` without showing its page (a start on a page of that area).
  void SelectArea(AreaCode area);
  TPageHost& Pages() { return host_; }
  // Sees every page shown, after it was shown (tests record them).
  void SetShownObserver(std::function<void(int page)> observer) { shownObserver_ = std::move(observer); }

 private:
  bool ShowArea(AreaCode area, int page);
  bool AreaEntry(bool shown);
  void PageShown(int page);

  PageServices& services_;
  NavigationFrame& frame_;
  TPageHost host_;
  AreaCode area_ = AreaCode::None;
  std::function<void(int)> shownObserver_;
};
