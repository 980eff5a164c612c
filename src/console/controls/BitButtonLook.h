// What the bitmap check box and radio button share: the picture of their state (our own SVG
// pictures "<kind>_<on|off>[_hover|_disabled].svg" of the shell's resources) at the left and
// the caption beside it, on one line or word-wrapped at the control's width (setWordWrap;
// FitHeightToText in TextFit.h fits the height). The text block is centred in the control's
// height and the picture stands beside its first line. The whole control is clickable.
#pragma once

#include <QAbstractButton>
#include <QSize>
#include <QString>

class BitButtonLook {
 public:
  static constexpr int kPicture = 13;
  static constexpr int kCaptionX = kPicture + 5;

  // kind: "check" or "radio".
  BitButtonLook(QAbstractButton& button, const char* kind);

  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool wrap);

  QSize sizeHint() const;
  int heightForWidth(int width) const;
  // The resource of the picture the button shows now.
  QString picture() const;
  void paint() const;

 private:
  int textFlags() const;
  // The width the caption may take in a control of width.
  static int availableWidth(int width);
  // The caption's extent when laid out at the control's width, from the top.
  QSize captionSize(int width) const;

  QAbstractButton& button_;
  QString kind_;
  bool wordWrap_ = false;
};

// A Qt check box or radio button (Button) with the look above.
template <typename Button>
class TBitButton : public Button {
 public:
  TBitButton(const char* kind, QWidget* parent) : Button(parent), look_(*this, kind) {}

  bool wordWrap() const { return look_.wordWrap(); }
  void setWordWrap(bool wrap) { look_.setWordWrap(wrap); }
  // The resource of the picture shown now.
  QString picture() const { return look_.picture(); }

  QSize sizeHint() const override { return look_.sizeHint(); }
  QSize minimumSizeHint() const override { return look_.sizeHint(); }
  bool hasHeightForWidth() const override { return look_.wordWrap(); }
  int heightForWidth(int width) const override { return look_.heightForWidth(width); }

 protected:
  bool hitButton(const QPoint& position) const override { return this->rect().contains(position); }
  void paintEvent(QPaintEvent*) override { look_.paint(); }

 private:
  BitButtonLook look_;
};
