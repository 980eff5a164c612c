// A one-line edit box with a flat look: a one-pixel border (darker while it has the focus or
// the mouse, grey on displays of 256 colours or fewer) and no sunken frame. In password mode
// every character shows as "*" and the text cannot be copied out.
#pragma once

#include <QColor>
#include <QLineEdit>

class QPainter;

// The flat border of the flat edit and spin edit.
struct FlatBorder {
  // State of the control the border is drawn for.
  static QColor Colour(const QWidget& control, bool lowColour);
  static void Paint(QPainter& painter, const QWidget& control, bool lowColour);
};

class TFlatEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TFlatEdit(QWidget* parent = nullptr);

  void setPasswordMode(bool password);
  bool passwordMode() const { return echoMode() == QLineEdit::Password; }
  void setLowColour(bool lowColour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool lowColour_ = false;
};
