// A window that other processes of the product find by class and caption and post messages
// to. Messages arrive as Qt signals on the thread that owns the endpoint (the user-interface
// thread).
#pragma once

#include "platform/windows.h"

#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;

class WindowEndpoint : public QObject {
  Q_OBJECT

 public:
  // Registers the window; isRegistered() tells whether that worked.
  WindowEndpoint(const QString& className, const QString& caption, QObject* parent = nullptr);
  ~WindowEndpoint() override;

  bool isRegistered() const { return window_.isCreated(); }
  platform::WindowHandle handle() const { return window_.handle(); }
  bool setCaption(const QString& caption);

 signals:
  void messageReceived(quint32 message, quint64 wParam, quint64 lParam);
  void bringToFrontRequested();

 private:
  void drain();

  platform::MessageWindow window_;
  std::unique_ptr<QSocketNotifier> notifier_;
};
