// TFormMain: the console's only top-level window. Banner, menu bar with the five area buttons
// and the help button, and the content panel in which the page host shows one page frame at a
// time. It builds the product object (TConsoleProduct) at its construction steps and releases
// it in its order of destruction; it keeps widgets, area and page switching, the leave prompt
// and message pumping. Pages never create one another and never include this header: they
// reach the console through the page services and its navigation entry points below.
#pragma once

#include "pages/ConsoleContext.h"
#include "pages/PageNavigator.h"
#include "pages/PageServices.h"
#include "pages/PageTable.h"
#include "updates/UpdateRunner.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QLabel;
class QMenu;
class QAction;
class QTimer;
class TImageList;
class TViewImageFromIL;
class TWPopupButton;
class WindowEndpoint;
class TConsoleProduct;
class TPageFrame;
class TPageHost;
class SettingsSession;
class WindowPageServices;

class TFormMain : public QWidget, private NavigationFrame {
  Q_OBJECT
 public:
  static constexpr const char* kWindowClass = "TAgromenaguer";
  // The pictures the window draws at construction (its layout) and at its first show (the
  // status page), by resource and size, so that they can be drawn ahead (PrepareSvgPictures);
  // StartPictures is both.
  static QList<QPair<QString, QSize>> LayoutPictures();
  static QList<QPair<QString, QSize>> StartPagePictures();
  static QList<QPair<QString, QSize>> StartPictures();

  explicit TFormMain(ConsoleContext& context);
  ~TFormMain() override;

  // Start page chosen from the command line (1, 22, 28 or 19); shown at the first show.
  void SetStartPage(int page) { startPage_ = page; }
  bool StartFailed() const { return startFailed_; }

  // The console's navigation; the entry points below are its own, for the window's callers.
  TPageNavigator& Navigation() { return *navigator_; }
  bool ShowPage(int page, int areaPage = -1, int previousPage = -1) {
    return navigator_->ShowPage(page, areaPage, previousPage);
  }
  bool ShowStatusArea() { return navigator_->ShowStatusArea(); }
  bool ShowSettingsArea() { return navigator_->ShowSettingsArea(); }
  bool ShowServicesArea() { return navigator_->ShowServicesArea(); }
  bool ShowToolsArea() { return navigator_->ShowToolsArea(); }
  bool ShowReportArea() { return navigator_->ShowReportArea(); }
  bool ShowUpdateSettings(int areaPage, bool showAdminMessage) {
    return navigator_->ShowUpdateSettings(areaPage, showAdminMessage);
  }
  int CurrentPage() const { return navigator_->CurrentPage(); }
  int PreviousPage() const { return navigator_->PreviousPage(); }
  int AreaPage() const { return navigator_->AreaPage(); }
  AreaCode Area() const { return navigator_->Area(); }

  // Report operations of the report page, performed by its controller.
  void ReloadReport();
  void PrintReport();
  void ClearReport();

  // The product the window built.
  TConsoleProduct& Product() { return *product_; }

  // What pages are given, the settings state that outlives them, and the frames shown.
  PageServices& Services();
  SettingsSession& Session() { return *session_; }
  TPageHost& Pages() { return navigator_->Pages(); }
  QWidget* PageFrame(int page) const;
  QWidget* ContentPanel() const { return panelRight_; }
  // Replaces a page's factory (pages under test, and pages built by later work).
  void SetPageFactory(int page, PageFactory factory);

  // Help.
  QMenu* HelpMenu() const { return helpMenu_; }
  QMenu* NewsMenu() const { return newsMenu_; }
  void OpenHelpMenu();

  TWPopupButton* AreaButton(AreaCode area) const;
  TWPopupButton* LastPressedButton() const { return lastPressed_; }
  TViewImageFromIL* HelpButton() const { return helpButton_; }

  // The named steps of destruction, in order, as they run (tests watch them).
  static void SetLifecycleObserver(std::function<void(const char* step)> observer);

  const ConsoleContext& Context() const { return context_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildLayout();
  void ShowBrandingPictures();
  void BuildHelpMenu();
  void BuildCaption();
  void FirstShow();
  void ConnectProduct();
  UpdateRunner::Hooks UpdateRunnerHooks();
  void PressButton(TWPopupButton* button);
  // What the navigation shows around the pages.
  void PageShown(int page, AreaCode area) override;
  void AreaRefused() override;
  void EnableAreaButtons(bool enabled) override;
  void ReportAreaShown() override;
  void ShowHelpForCurrentPage();
  void RefreshNewsMenu();
  void SettingSwitchedOff(std::uint32_t group, std::uint32_t value);
  void Step(const char* name);
  void BringToFront();
  TPageFrame* CurrentFrame() const;

  ConsoleContext& context_;
  int startPage_ = Page::Status;
  bool startFailed_ = false;
  bool firstShowDone_ = false;

  std::unique_ptr<SettingsSession> session_;
  std::unique_ptr<TConsoleProduct> product_;
  std::unique_ptr<WindowPageServices> services_;
  std::unique_ptr<TPageNavigator> navigator_;

  // Layout.
  QWidget* panelBanner_ = nullptr;
  QLabel* imageLogo_ = nullptr;
  TViewImageFromIL* helpButton_ = nullptr;
  QWidget* menuBar_ = nullptr;
  QWidget* panelRight_ = nullptr;
  std::array<TWPopupButton*, 5> areaButtons_{};
  TWPopupButton* lastPressed_ = nullptr;
  std::unique_ptr<TImageList> areaPictures_;
  std::unique_ptr<TImageList> helpPictures_;
  QMenu* helpMenu_ = nullptr;
  QMenu* newsMenu_ = nullptr;
  QAction* helpAction_ = nullptr;
  QAction* newsAction_ = nullptr;
  QAction* aboutAction_ = nullptr;

  bool destroying_ = false;
  WindowEndpoint* endpoint_ = nullptr;
  QTimer* closeTimer_ = nullptr;
  QTimer* firstInstallTimer_ = nullptr;
  std::string installDir_;
  std::string savedCurrentDir_;
};

// The one main window of the process, or nullptr.
TFormMain* FormMain();
