// Waits, inside the event loop an update run keeps going, for the engine's progress window
// with its cancel button enabled, calls `atShow`, then presses cancel.
#pragma once

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

class ProgressWindowProbe {
 public:
  explicit ProgressWindowProbe(std::function<void()> atShow) : atShow_(std::move(atShow)) {
    timer_.setInterval(50);
    QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
    timer_.start();
  }
  bool sawWindow() const { return saw_; }

 private:
  void look() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || !w->inherits("qxupdate::TFormActualizando")) continue;
      auto* cancel = w->findChild<QPushButton*>("ButtonCancelar");
      if (!cancel || !cancel->isEnabled()) continue;
      timer_.stop();
      saw_ = true;
      atShow_();
      QTest::mouseClick(cancel, Qt::LeftButton);
      return;
    }
  }

  std::function<void()> atShow_;
  QTimer timer_;
  bool saw_ = false;
};
