// The left column every settings page shares: the reminder and the recommendation (both with
// the product's name), the link to the programs the unknown-threat protection blocked with
// their count, and the separator under it. It lies over the main window's gradient and draws
// no background of its own.
#pragma once

#include <QWidget>

#include <cstdint>

class QLabel;
class TLink;

// Registers the settings pages' pictures (":/settings/pictures/...") once.
void InitSettingsPictures();

class TSettingsSidePanel : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kLinkWidth = 125;

  explicit TSettingsSidePanel(QWidget* parent = nullptr);

  // The texts, with product = branding text 5. The reminder label's name differs on one page.
  void Fill(const QString& product, const char* reminderName = "LabelRecuerdo");
  // "Virus desconocidos bloqueados (n)", or "(ninguno)" for 0; the link takes the height of
  // its wrapped text and the separator moves down by the height gained.
  void ShowBlockedCount(std::uint32_t count);

  TLink* BlockedProgramsLink() const { return link_; }

 signals:
  void blockedProgramsClicked();

 private:
  void LayOut();

  QLabel* reminder_ = nullptr;
  QLabel* recommendation_ = nullptr;
  QLabel* arrow_ = nullptr;
  TLink* link_ = nullptr;
  QLabel* separator_ = nullptr;
};
