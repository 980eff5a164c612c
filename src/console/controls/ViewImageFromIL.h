// A picture taken from an image list by index. It tells when the mouse enters, leaves and
// clicks, so owners can swap the index for hover and pressed pictures.
#pragma once

#include <QWidget>

class TImageList;

class TViewImageFromIL : public QWidget {
  Q_OBJECT
 public:
  explicit TViewImageFromIL(QWidget* parent = nullptr);

  void setImageList(const TImageList* images);
  void setImageIndex(int index);
  int imageIndex() const { return index_; }

 signals:
  void clicked();
  void mouseEntered();
  void mouseLeft();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void prepareShownPicture();
  const TImageList* images_ = nullptr;
  int index_ = 0;
};
