// A check box drawn with our own pictures (unchecked, checked, each also under the mouse and
// disabled); see BitButtonLook.h. Space toggles it when it has the focus. Two states only.
#pragma once

#include "controls/BitButtonLook.h"

#include <QCheckBox>

class TBitCheckBox : public TBitButton<QCheckBox> {
  Q_OBJECT
 public:
  explicit TBitCheckBox(QWidget* parent = nullptr);
  TBitCheckBox(const QString& caption, QWidget* parent);
};
