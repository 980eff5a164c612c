// The baseline of the start-up benchmark: an empty Qt window of the console's size that ends
// right after its first show, the way the console does under ORVAN_QUIT_AFTER_FIRST_SHOW.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

class EmptyWindow : public QWidget {
 protected:
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    QTimer::singleShot(0, [] {
      std::fflush(nullptr);
      std::_Exit(0);
    });
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  EmptyWindow window;
  window.setWindowTitle(QStringLiteral("Empty window"));
  window.resize(652, 446);
  window.show();
  return QApplication::exec();
}
