// A link label: one caption that acts as a link. Over the caption the pointer is the
// product's hand and the caption is underlined; a click on the caption emits clicked(). The
// caption is plain text (text() reads it back as shown, setText re-captions). Disabled, it
// shows its disabled colour and ignores clicks. It may wrap its words at its width
// (setWordWrap; FitHeightToText in TextFit.h fits its height).
#pragma once

#include <QLabel>

class TLink : public QLabel {
  Q_OBJECT
 public:
  explicit TLink(QWidget* parent = nullptr);
  TLink(const QString& caption, QWidget* parent);

  void setColours(const QColor& enabled, const QColor& disabled);
  bool hovered() const { return hovered_; }

 signals:
  void clicked();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Whether a point lies on the caption's text (not on the label's empty part).
  bool onCaption(QPoint point) const;
  void setHovered(bool hovered);

  bool hovered_ = false;
  bool pressed_ = false;
};

// A link named `name` (its object name) showing `caption`.
TLink* NamedLink(QWidget* parent, const char* name, const QString& caption);
