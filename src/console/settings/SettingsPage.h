// What every settings page shares: the side panel in the left column (refreshed when a count
// of blocked programs ends), the white right part, the settings operations, and the builders
// the pages lay out their right part with. Controls are placed at their positions for
// Tahoma 8 pt; FitTexts then fits every wrapped text to the font in use and moves what lies
// below it.
#pragma once

#include "controls/PageGeometry.h"
#include "pages/PageFrame.h"
#include "settings/SettingsOperations.h"
#include "settings/SettingsSidePanel.h"

#include <QString>

#include <vector>

class QLabel;
class QPushButton;
class TBitCheckBox;
class TBitmapRadioButton;
class TLink;

class TSettingsPage : public TPageFrame {
  Q_OBJECT
 public:
  // The right part: titles and texts start at kRightX and are kRightWidth wide.
  static constexpr int kRightX = 170, kRightWidth = 462;
  // The buttons' row at the bottom of the page.
  static constexpr int kButtonsY = 322;

  TSettingsPage(PageServices& services, QWidget* parent);

  // A count of blocked programs ended: the side panel's link shows it.
  void Refresh() override;

  TSettingsSidePanel* SidePanel() const { return sidePanel_; }

 protected:
  SettingsOperations& Operations() { return operations_; }
  PageNavigation& Navigation() { return Services().Navigation(); }
  // Sets up the side panel (a new one unless the page's form made it): texts, count, link.
  // The reminder label's name differs on one page.
  void SetUpSidePanel(TSettingsSidePanel* panel = nullptr, const char* reminderName = "LabelRecuerdo");
  // A translated format filled with branding text `index`.
  QString Branded(const QString& format, int index) const;
  // Marks the page changed and sets the settings-changed flag.
  void MarkChanged();
  bool Changed() const { return changed_; }

  // Handlers of the "Aceptar" and "Cancelar" buttons.
  virtual void AcceptClick() {}
  virtual void CancelClick() {}

  // Builders of the right part, each at its design position (x, y) and width.
  QLabel* Title(const char* name, const QString& text, int y, int height = 22);
  QLabel* Heading(const char* name, const QString& text, int y, int x = kRightX);
  QLabel* Text(const char* name, const QString& text, int y, int height = 28, int x = kRightX);
  TBitCheckBox* Box(const char* name, const QString& text, int y, int x = kRightX + 8);
  TBitmapRadioButton* Radio(const char* name, const QString& text, int y, int x = kRightX + 8);
  TLink* Link(const char* name, const QString& text, int y, int x = kRightX + 8);
  TLink* LinkWithIcon(const char* name, const QString& text, const QString& icon, int y, int x = kRightX + 8);
  QPushButton* Button(const char* name, const QString& text, int x, int y = kButtonsY);
  // The "Aceptar" and "Cancelar" buttons at the bottom right, wired to AcceptClick and
  // CancelClick.
  void AcceptCancel(const char* acceptName, const char* cancelName);
  // Fits the right part's wrapped texts to the font in use and moves what lies below them;
  // the buttons stay at the bottom unless the texts reach them.
  void FitTexts();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SettingsOperations operations_;
  TSettingsSidePanel* sidePanel_ = nullptr;
  std::vector<QPushButton*> buttons_;
  bool changed_ = false;
};
