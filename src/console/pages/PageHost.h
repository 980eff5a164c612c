// The page host: the content panel's 81 page slots, ShowPage with its re-entrance rule, the
// leave-page check, and the current, previous and area pages. It creates frames from the page
// table with the page services and drives their lifecycle; the navigation forwards to it.
#pragma once

#include "pages/PageTable.h"

#include <QPointer>

#include <array>
#include <functional>
#include <map>

class QWidget;
class PageServices;
class TPageFrame;

class TPageHost {
 public:
  // `shown` runs after each page change (the area buttons follow the page).
  TPageHost(PageServices& services, QWidget* panel, std::function<void(int page)> shown);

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

  PageServices& services_;
  QWidget* panel_;
  std::function<void(int)> shown_;
  std::array<QPointer<TPageFrame>, kPageSlots> frames_{};
  std::map<int, PageFactory> factories_;
  int currentPage_ = -1;
  int previousPage_ = -1;
  int areaPage_ = -1;
  bool showing_ = false;
};
