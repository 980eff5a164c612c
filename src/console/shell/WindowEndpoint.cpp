#include "shell/WindowEndpoint.h"

#include <QSocketNotifier>

WindowEndpoint::WindowEndpoint(const QString& className, const QString& caption, QObject* parent) : QObject(parent) {
  if (!window_.create(className.toStdString(), caption.toStdString())) return;
  notifier_ = std::make_unique<QSocketNotifier>(window_.fd(), QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &WindowEndpoint::drain);
}

WindowEndpoint::~WindowEndpoint() {
  notifier_.reset();  // stop watching before the descriptor closes
  window_.destroy();
}

bool WindowEndpoint::setCaption(const QString& caption) { return window_.setCaption(caption.toStdString()); }

void WindowEndpoint::drain() {
  platform::WindowEvent event;
  // Bounded, so a flood of messages cannot starve the rest of the event loop; the notifier
  // fires again for what is left.
  for (int handled = 0; handled < 256 && window_.receive(event); ++handled) {
    if (event.kind == platform::WindowEvent::Kind::BringToFront) {
      emit bringToFrontRequested();
    } else {
      emit messageReceived(event.message, event.wParam, event.lParam);
    }
  }
}
