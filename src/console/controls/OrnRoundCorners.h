// A panel with rounded corners, a one-pixel border and a fill colour, used for the pages'
// notices. Controls are placed inside it as its children; its contents margins keep them off
// the rounded corners when a layout places them.
#pragma once

#include <QColor>
#include <QWidget>

class TOrnRoundCorners : public QWidget {
  Q_OBJECT
 public:
  explicit TOrnRoundCorners(QWidget* parent = nullptr);

  void setColours(const QColor& border, const QColor& fill);
  QColor borderColour() const { return border_; }
  QColor fillColour() const { return fill_; }
  void setRadius(int radius);
  int radius() const { return radius_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor border_;
  QColor fill_;
  int radius_ = 8;
};
