#include "controls/TextFit.h"

#include <QWidget>

int FitHeightToText(QWidget* control, int width) {
  if (!control) return 0;
  if (width < 0) width = control->width();
  const int before = control->height();
  int height = control->hasHeightForWidth() ? control->heightForWidth(width) : -1;
  if (height < 0) height = control->sizeHint().height();
  control->resize(width, height);
  return control->height() - before;
}
