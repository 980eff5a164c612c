// TFormMain: the console's only top-level window. Banner, menu bar with the five area buttons
// and the help button, and the content panel in which the page host shows one page frame at a
// time. It builds the product object (TConsoleProduct) at its construction steps and releases
// it in its order of destruction; it keeps widgets, area and page switching, the leave prompt
// and message pumping. Pages never create one another and never include this header: they
// reach the console through the page services and its navigation entry points below.
#pragma once

#include "pages/ConsoleContext.h"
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

class TFormMain : public QWidget, public PageNavigation {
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

  // Navigation entry points (the page host does the work).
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
  int CurrentPage() const override;
  int PreviousPage() const override;
  int AreaPage() const override;
  AreaCode Area() const { return areaCode_; }

  // Report operations of the report page, performed by its controller.
  void ReloadReport();
  void PrintReport();
  void ClearReport();

  // The product the window built.
  TConsoleProduct& Product() { return *product_; }

  // What pages are given, the settings state that outlives them, and the frames shown.
  PageServices& Services();
  SettingsSession& Session() { return *session_; }
  TPageHost& Pages() { return *pageHost_; }
  QWidget* PageFrame(int page) const;
  QWidget* ContentPanel() const { return panelRight_; }
  // Replaces a page's factory (pages under test, and pages built by later work).
  void SetPageFactory(int page, PageFactory factory);
  // After the page host has shown a page: buttons enabled, the page's area selected.
  void PageShown(int page);
  // The area buttons (disabled while a page's long task runs).
  void EnableAreaButtons(bool enabled) override;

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
  bool AreaEntry(bool shown);
  void PressButton(TWPopupButton* button);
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
  std::unique_ptr<TPageHost> pageHost_;
  AreaCode areaCode_ = AreaCode::None;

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
