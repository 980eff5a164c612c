// The area button of the menu bar: transparent, a small picture from an image list and a
// white caption (navy on displays of 256 colours or fewer). It stays drawn "pressed" while
// its area is current (SetPulsado). A popup menu, when given, opens under it on click.
#pragma once

#include <QAbstractButton>
#include <QMenu>
#include <QPointer>

class QMenu;
class TImageList;

class TWPopupButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit TWPopupButton(QWidget* parent = nullptr);

  void SetPulsado(bool pressed);
  bool Pulsado() const { return pulsado_; }

  void setImages(const TImageList* images, int index);
  int imageIndex() const { return imageIndex_; }
  void setLowColour(bool lowColour);
  void setPopupMenu(QMenu* menu) { menu_ = menu; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void nextCheckState() override {}

 private:
  void openMenu();

  const TImageList* images_ = nullptr;
  int imageIndex_ = -1;
  bool pulsado_ = false;
  bool hovered_ = false;
  bool lowColour_ = false;
  QPointer<QMenu> menu_;
};
