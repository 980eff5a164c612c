// Base of the page frames shown in the main window's content panel. Pages override what
// they have; the main window calls these at the points of a page change.
#pragma once

#include <QWidget>

class TFormMain;

class TPageFrame : public QWidget {
  Q_OBJECT
 public:
  TPageFrame(TFormMain* owner, QWidget* parent) : QWidget(parent), owner_(owner) {}

  TFormMain* owner() const { return owner_; }

  // The page's own preparation, right after it is created and placed.
  virtual void PreparePage() {}
  // Page 11 refreshes its texts when shown again while current.
  virtual void RefreshTexts() {}
  // Page 34 stops its background loading when left or when the window closes.
  virtual void StopBackgroundLoading() {}
  // Page 19 shows the latest diagnosis again (command 1001 with 0, automatic updates
  // switched off by another component).
  virtual void Refresh() {}
  // Settings pages redraw their blocked-unknown-viruses link when a count ends.
  virtual void RefreshBlockedUnknownLink() {}

 private:
  TFormMain* owner_;
};

// The values of the update settings page (28) that the main window keeps while the proxy
// page (22) is shown from it.
class TUpdateSettingsValues {
 public:
  virtual ~TUpdateSettingsValues() = default;
  virtual bool AutomaticUpdateChecked() const = 0;
  virtual bool NotifyChecked() const = 0;
  // Raises the loading flag, sets both boxes (notify enabled only with automatic update),
  // lowers the loading flag.
  virtual void RestoreKeptValues(bool automaticUpdate, bool notify) = 0;
};
