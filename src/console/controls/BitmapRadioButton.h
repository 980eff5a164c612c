// A radio button drawn with our own pictures (unselected, selected, each also under the mouse
// and disabled); see BitButtonLook.h. Radio buttons of one parent exclude one another.
#pragma once

#include "controls/BitButtonLook.h"

#include <QRadioButton>

class TBitmapRadioButton : public TBitButton<QRadioButton> {
  Q_OBJECT
 public:
  explicit TBitmapRadioButton(QWidget* parent = nullptr);
  TBitmapRadioButton(const QString& caption, QWidget* parent);
};
