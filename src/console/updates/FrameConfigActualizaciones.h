// The update settings page (28): automatic updates and their notice, and the way to the
// Internet access page (22). Its unsaved values are kept in the settings session during a
// visit to page 22 and given back when the page is shown again from there.
#pragma once

#include "settings/SettingsPage.h"

class TBitCheckBox;

class TFrameConfigActualizaciones : public TSettingsPage {
  Q_OBJECT
 public:
  TFrameConfigActualizaciones(PageServices& services, QWidget* parent);

  // Loads the values from the store, or takes back those kept while page 22 was shown.
  void PreparePage() override;
  void Leaving(int destination) override;
  bool Save() override;
  void SettingSwitchedOff(std::uint32_t group, std::uint32_t value) override;

 protected:
  void AcceptClick() override;
  void CancelClick() override;

 private:
  // Fills the boxes without counting it as a change.
  void Show(bool automaticUpdate, bool notify);
  void EnableNotify();
  void BoxClicked();
  // Stores both values, saves the store and tells the resident monitor.
  void SaveUpdateSettings(bool automaticUpdate, bool notify);

  TBitCheckBox* automaticUpdate_ = nullptr;
  TBitCheckBox* notify_ = nullptr;
  bool loading_ = false;
};
