/*
 * Maps TFnsFlatSB's flat-scroll-bar calls onto the two standard scroll bars of the scroll area it
 * was built with. The initialize, uninitialize and property calls do nothing and return 0. The
 * info and range calls translate between two models. In the system model, max is the last position
 * and page positions are seen at once. In Qt's model, maximum is the last scroll value and the
 * page is the page step. A Get after a Set returns the same min, max and page whenever page is at
 * least 1 and max - page + 1 is not below min.
 */
#include "grid/FnsFlatSB.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <algorithm>

bool HayFlatSB() { return false; }

TFnsFlatSB::TFnsFlatSB(QAbstractScrollArea* area) : area_(area) {}

int TFnsFlatSB::InitializeFlatSB() { return 0; }
int TFnsFlatSB::UninitializeFlatSB() { return 0; }
int TFnsFlatSB::FlatSB_GetScrollProp(int, int*) { return 0; }
int TFnsFlatSB::FlatSB_SetScrollProp(int, int, bool) { return 0; }

QScrollBar* TFnsFlatSB::Barra(TBarra barra) const {
  return barra == TBarra::Horizontal ? area_->horizontalScrollBar() : area_->verticalScrollBar();
}

bool TFnsFlatSB::FlatSB_EnableScrollBar(TBarra barra, bool habilitar) {
  Barra(barra)->setEnabled(habilitar);
  return true;
}

bool TFnsFlatSB::FlatSB_ShowScrollBar(TBarra barra, bool mostrar) {
  // Showing means as-needed rather than always-on, so Qt still hides the bar when the content
  // fits.
  const Qt::ScrollBarPolicy policy = mostrar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  if (barra == TBarra::Horizontal)
    area_->setHorizontalScrollBarPolicy(policy);
  else
    area_->setVerticalScrollBarPolicy(policy);
  return true;
}

// Qt's bar has the range of positions (0..max - page + 1) and the page as its page step.
bool TFnsFlatSB::FlatSB_GetScrollInfo(TBarra barra, TScrollInfo& info) const {
  const QScrollBar* bar = Barra(barra);
  info.min = bar->minimum();
  info.page = bar->pageStep();
  // Qt maximum 90 with page step 10 gives max 99 (90 + 10 - 1); std::max keeps max from falling
  // below min.
  info.max = std::max(info.min, bar->maximum() + info.page - 1);
  info.pos = bar->value();
  return true;
}

int TFnsFlatSB::FlatSB_SetScrollInfo(TBarra barra, const TScrollInfo& info) {
  QScrollBar* bar = Barra(barra);
  // A zero or negative page is sent to Qt as 1 so the range arithmetic stays meaningful. Example:
  // min 0, max 99, page 10 gives a last position of 90 (99 - 10 + 1).
  const int page = std::max(0, info.page);
  const int maxPos = std::max(info.min, info.max - std::max(page, 1) + 1);
  bar->setPageStep(std::max(page, 1));
  bar->setRange(info.min, maxPos);
  // The position is clamped into the new range first; the return value is the position the bar
  // actually took.
  bar->setValue(std::clamp(info.pos, info.min, maxPos));
  return bar->value();
}

int TFnsFlatSB::FlatSB_GetScrollPos(TBarra barra) const { return Barra(barra)->value(); }

int TFnsFlatSB::FlatSB_SetScrollPos(TBarra barra, int pos) {
  QScrollBar* bar = Barra(barra);
  // Returns the previous position, read before setValue moves the bar.
  const int old = bar->value();
  bar->setValue(pos);
  return old;
}

bool TFnsFlatSB::FlatSB_GetScrollRange(TBarra barra, int& min, int& max) const {
  TScrollInfo info;
  FlatSB_GetScrollInfo(barra, info);
  min = info.min;
  max = info.max;
  return true;
}

bool TFnsFlatSB::FlatSB_SetScrollRange(TBarra barra, int min, int max) {
  TScrollInfo info;
  // Reads the current info first so page and position survive the range change; SetScrollInfo then
  // clamps the position into the new range.
  FlatSB_GetScrollInfo(barra, info);
  info.min = min;
  info.max = max;
  FlatSB_SetScrollInfo(barra, info);
  return true;
}
