/*
 * Sends every message box through one process-wide handler, and uses a modal Qt box while none is
 * set.
 */
#include "services/UserMessages.h"

#include <QMessageBox>

namespace {

MessageBoxHandler& handler() {
  // A function-local static, created on first use and empty until SetMessageBoxHandler fills it.
  static MessageBoxHandler h;
  return h;
}

int qtBox(MessageKind kind, const QString& text, const QString& caption) {
  QMessageBox box;
  // Rich text lets the texts' mark-up render.
  box.setTextFormat(Qt::RichText);
  box.setWindowTitle(caption);
  box.setText(text);
  switch (kind) {
    case MessageKind::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageKind::Information: box.setIcon(QMessageBox::Information); break;
    case MessageKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageKind::Question:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
  }
  // exec blocks until the box closes. Kinds other than Question keep the box's default button.
  return box.exec();
}

}  // namespace

int ShowMessageBox(MessageKind kind, const QString& text, const QString& caption) {
  if (handler()) return handler()(kind, text, caption);
  return qtBox(kind, text, caption);
}

void SetMessageBoxHandler(MessageBoxHandler h) { handler() = std::move(h); }
