// A plain-text box of several lines with the flat edit's look: its one-pixel border (darker
// while it has the focus or the mouse, grey on displays of 256 colours or fewer) and no
// sunken frame.
#pragma once

#include <QPlainTextEdit>

class TFlatMemo : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit TFlatMemo(QWidget* parent = nullptr);
  void setLowColour(bool lowColour);

 protected:
  bool event(QEvent* event) override;

 private:
  bool lowColour_ = false;
};
