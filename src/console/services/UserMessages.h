// The boxes through which services tell the user something. Texts may hold the alert
// library's mark-up (<B>, <BR>, links). The application shell installs the product's own
// box routine with SetMessageBoxHandler; until then a Qt message box shows them.
#pragma once

#include <QString>

#include <functional>

enum class MessageKind { Error, Information, Question, Warning };

// Returns the button pressed (QMessageBox::StandardButton value).
using MessageBoxHandler = std::function<int(MessageKind, const QString& text, const QString& caption)>;

int ShowMessageBox(MessageKind kind, const QString& text, const QString& caption);
// An empty handler restores the Qt box.
void SetMessageBoxHandler(MessageBoxHandler handler);
