// The column header of the browser settings recovery page, painted by the page itself: light
// grey cells with a raised edge (sunken while pressed), the caption inset 4 pixels across and
// 2 down (one more each way while pressed), on one line, vertically centred, cut with an
// ellipsis.
#pragma once

#include <QHeaderView>

class TConfigIEHeader : public QHeaderView {
  Q_OBJECT
 public:
  explicit TConfigIEHeader(QWidget* parent);

  // The section under the pressed mouse button, -1 when none.
  int PressedSection() const { return pressed_; }

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int pressed_ = -1;
};
