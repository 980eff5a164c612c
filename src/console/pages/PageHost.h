// The page host: the content panel's 81 page slots, ShowPage with its re-entrance rule, the
// leave-page check, and the current, previous and area pages. It creates frames from the page
// table and drives their lifecycle; the main window's entry points forward to it.
#pragma once

#include "pages/PageTable.h"

#include <QPointer>

#include <array>
#include <map>

class QWidget;
class TFormMain;
class TPageFrame;

class TPageHost {
 public:
  TPageHost(TFormMain& window, QWidget* panel);

  bool ShowPage(int page, int areaPage = -1, int previousPage = -1);

  int CurrentPage() const { return currentPage_; }
  int PreviousPage() const { return previousPage_; }
  int AreaPage() const { return areaPage_; }
  void SetAreaPage(int page) { areaPage_ = page; }

  // The frame in a page's slot, or nullptr.
  TPageFrame* Frame(int page) const;
  TPageFrame* CurrentFrame() const { return Frame(currentPage_); }

  // Replaces a page's factory (pages under test, demos).
  void SetFactory(int page, PageFactory factory) { factories_[page] = std::move(factory); }

  // The window closes: the current page stops its background work.
  void WindowClosing();
  // Destroys every frame (the window's destruction).
  void DestroyFrames();

 private:
  void LeavePageCheck(int leaving, int going);
  TPageFrame* CreateFrame(int page);

  TFormMain& window_;
  QWidget* panel_;
  std::array<QPointer<TPageFrame>, kPageSlots> frames_{};
  std::map<int, PageFactory> factories_;
  int currentPage_ = -1;
  int previousPage_ = -1;
  int areaPage_ = -1;
  bool showing_ = false;
};
