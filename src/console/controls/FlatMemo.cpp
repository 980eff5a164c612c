#include "controls/FlatMemo.h"

#include "controls/FlatEdit.h"

#include <QPainter>

TFlatMemo::TFlatMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setFrameShape(QFrame::NoFrame);
  setViewportMargins(1, 1, 1, 1);
  setAttribute(Qt::WA_Hover);
}

void TFlatMemo::setLowColour(bool lowColour) {
  lowColour_ = lowColour;
  update();
}

bool TFlatMemo::event(QEvent* event) {
  const bool handled = QPlainTextEdit::event(event);
  // The border lies in the margin around the viewport, painted on the box itself.
  if (event->type() == QEvent::Paint) {
    QPainter painter(this);
    FlatBorder::Paint(painter, *this, lowColour_);
  }
  return handled;
}
