/*
 * Draws each header section by hand and tracks which section the mouse holds down, so that
 * paintSection can draw that one pressed.
 */
#include "tools/ConfigIEHeader.h"

#include <qdrawutil.h>
#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor kCellColour(0xE4, 0xE4, 0xE4);
constexpr int kInsetX = 4, kInsetY = 2;
}  // namespace

TConfigIEHeader::TConfigIEHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  setSectionsClickable(true);
  setHighlightSections(false);
}

void TConfigIEHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  if (!rect.isValid()) return;
  const bool pressed = logicalIndex == pressed_;
  painter->save();
  painter->fillRect(rect, kCellColour);
  // The null fill brush leaves the grey from fillRect under the panel edge.
  qDrawWinPanel(painter, rect, palette(), pressed, nullptr);
  QRect text = rect.adjusted(kInsetX, kInsetY, -kInsetX, 0);
  if (pressed) text.translate(1, 1);
  // Without a model the caption is empty.
  const QString caption = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
  painter->setPen(palette().color(QPalette::WindowText));
  painter->setFont(font());
  painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    fontMetrics().elidedText(caption, Qt::ElideRight, text.width()));
  painter->restore();
}

void TConfigIEHeader::mousePressEvent(QMouseEvent* event) {
  // logicalIndexAt gives -1 off any section. The repaint shows the new state, and the base handler
  // still runs for the click.
  pressed_ = logicalIndexAt(event->position().toPoint());
  viewport()->update();
  QHeaderView::mousePressEvent(event);
}

void TConfigIEHeader::mouseReleaseEvent(QMouseEvent* event) {
  pressed_ = -1;
  viewport()->update();
  QHeaderView::mouseReleaseEvent(event);
}
