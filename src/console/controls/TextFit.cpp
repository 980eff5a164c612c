/*
 * Adjusts the heights of word-wrapping controls to their text and moves the controls below them
 * down or up. FitHeightToText prefers heightForWidth and falls back on the size hint.
 * FitTextsAndMoveBelow gathers the direct children at or right of a column and orders them by top
 * edge. It then fits each one in turn and shifts every other member that started at or below the
 * fitted control's old bottom.
 */
#include "controls/TextFit.h"

#include <QWidget>

#include <algorithm>
#include <vector>

int FitHeightToText(QWidget* control, int width) {
  if (!control) return 0;
  if (width < 0) width = control->width();
  const int before = control->height();
  int height = control->hasHeightForWidth() ? control->heightForWidth(width) : -1;
  if (height < 0) height = control->sizeHint().height();
  control->resize(width, height);
  // Measured from the height after resize, so a limit on the control's height is counted in the
  // gain.
  return control->height() - before;
}

void FitTextsAndMoveBelow(QWidget* parent, int fromX) {
  if (!parent) return;
  std::vector<QWidget*> column;
  for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->x() >= fromX) column.push_back(child);
  // Moving everything below a control by the same height keeps this order.
  std::stable_sort(column.begin(), column.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
  for (QWidget* control : column) {
    // Controls whose height does not follow their width are left as laid out.
    if (!control->hasHeightForWidth()) continue;
    const int oldBottom = control->y() + control->height();
    const int gained = FitHeightToText(control);
    if (gained == 0) continue;
    // Controls moved by earlier fits are compared at their new positions, so the shifts add up
    // down the column.
    for (QWidget* other : column)
      if (other != control && other->y() >= oldBottom) other->move(other->x(), other->y() + gained);
  }
}
