// A spin edit for whole numbers with the flat look of TFlatEdit: one-pixel border, flat
// arrow buttons. The value stays within its range whatever is typed or stepped.
#pragma once

#include <QSpinBox>

class TFlatSpinEdit : public QSpinBox {
  Q_OBJECT
 public:
  explicit TFlatSpinEdit(QWidget* parent = nullptr);

  void setLowColour(bool lowColour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintButton(QPainter& painter, const QRect& area, bool up, bool enabled, bool active) const;

  bool lowColour_ = false;
};
