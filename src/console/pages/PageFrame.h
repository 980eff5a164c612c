// Base of the page frames shown in the main window's content panel, and the steps of a page's
// life that the page host calls. A page overrides the steps it has.
#pragma once

#include "pages/PageServices.h"
#include "services/Translation.h"

#include <QWidget>

#include <cstdint>

class TPageFrame : public QWidget {
  Q_OBJECT
 public:
  // The destination given to Leaving when the window closes.
  static constexpr int kWindowClosing = -1;

  // Texts of pages laid out in Qt Designer forms pass through the product's translation.
  TPageFrame(PageServices& services, QWidget* parent) : QWidget(parent), services_(services) {
    InstallFormTranslator();
  }

  PageServices& Services() const { return services_; }

  // Right after the page is created, placed and translated, for pages whose row says they
  // are prepared.
  virtual void PreparePage() {}
  // The page is asked for while it is already the current page.
  virtual void ShownAgain() {}
  // The page is left for `destination`, or the window closes (kWindowClosing): background
  // work stops here.
  virtual void Leaving(int destination) {}
  // The leave-page prompt was answered yes (Save) or no (Discard). False when not saved.
  virtual bool Save() { return true; }
  virtual void Discard() {}
  // What the page shows changed elsewhere (a new diagnosis, a finished count, a setting
  // another component wrote): show it again.
  virtual void Refresh() {}
  // Another component switched the stored setting (group, value) off behind the page.
  virtual void SettingSwitchedOff(std::uint32_t group, std::uint32_t value) {}

 private:
  PageServices& services_;
};
