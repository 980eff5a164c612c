// The statistics page (76): the blocked threats of a chosen period as a pie chart with a
// legend, and the attacks blocked and vulnerabilities detected in it. The period is one of
// five; the two date pickers show its days and are for the user to set only in "Intervalo".
#pragma once

#include "pages/PageFrame.h"
#include "tools/Counters.h"
#include "tools/StatisticsPeriod.h"

#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class TPieChart;

class TFEstadisticas : public TPageFrame {
  Q_OBJECT
 public:
  // The colour of the grey slice shown when nothing was counted.
  static const QColor kZeroColour;

  TFEstadisticas(PageServices& services, QWidget* parent);

  // Sets up the date pickers and applies the period once.
  void PreparePage() override;

  TPieChart* Chart() const { return chart_; }
  // Reads the totals of the chosen period and shows them.
  void ApplyPeriod();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void ShowTotals(const BlockedThreatTotals& totals);
  void SetPickers(const QDate& from, const QDate& to);
  void FromChanged();
  void ToChanged();

  QComboBox* periods_ = nullptr;
  QDateEdit* from_ = nullptr;
  QDateEdit* to_ = nullptr;
  TPieChart* chart_ = nullptr;
  QLabel* total_ = nullptr;
  QLabel* attacks_ = nullptr;
  QLabel* vulnerabilities_ = nullptr;
  std::vector<QLabel*> legend_;  // in the order of the totals that have a row
  bool applying_ = false;
};
