// The Internet access page (22): the proxy server the update engine connects through, with
// its optional user and password. The password box shows only asterisks; the store keeps the
// password encrypted.
#pragma once

#include "settings/SettingsPage.h"

class QLabel;
class TBitCheckBox;
class TFlatEdit;
class TFlatSpinEdit;

class TFrameConfigProxy : public TSettingsPage {
  Q_OBJECT
 public:
  TFrameConfigProxy(PageServices& services, QWidget* parent);

  // Fills the controls from the store.
  void PreparePage() override;
  bool Save() override;

 protected:
  void AcceptClick() override;
  void CancelClick() override;

 private:
  void BuildProxyPanel(int y);
  // A caption and its edit box on one row of `parent`.
  TFlatEdit* Edit(QWidget* parent, const char* name, const char* labelName, const QString& caption, int y);
  void ShowPanels();
  void Edited();
  // Stores the values in their order, saves the store, then tells the engine and the monitor.
  void SaveProxySettings();
  // Back to the settings area when opened from it, else to the update settings page.
  void Leave();

  TBitCheckBox* useProxy_ = nullptr;
  QWidget* panel_ = nullptr;
  TFlatEdit* address_ = nullptr;
  TFlatSpinEdit* port_ = nullptr;
  TBitCheckBox* authenticate_ = nullptr;
  QWidget* credentials_ = nullptr;
  TFlatEdit* user_ = nullptr;
  TFlatEdit* password_ = nullptr;
  bool loading_ = false;
};
