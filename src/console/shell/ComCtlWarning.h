// The common-controls check made right after the main window's creation, and the warning
// dialog an old (or unreadable) "comctl32.dll" gets. The console runs on after the warning.
#pragma once

#include "pages/ConsoleContext.h"
#include "platform/system.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

// Version 4.71 or later passes (major 4 with minor above 70, or major above 4); a version
// that cannot be read fails.
bool CommonControlsUpToDate(const std::optional<platform::FileVersion>& version);

// An address wider than `width` is cut into lines at its slashes: greedily from the left, a
// blank goes after the last "/" whose line still fits, so a word-wrapping label breaks the
// address there. A line that no slash can make fit is cut at its first slash. widthOf
// measures a text in the label's font.
QString BreakAddressAtSlashes(const QString& address, int width, const std::function<int(const QString&)>& widthOf);

class TFormComCtlWarning : public QDialog {
  Q_OBJECT
 public:
  // openLink opens the download address when the user clicks it.
  TFormComCtlWarning(const ConsoleContext& context, std::function<void(const QString&)> openLink,
                     QWidget* parent = nullptr);

  // The download address as translated, without the blanks the link label shows.
  const QString& Address() const { return address_; }
  QLabel* TextLabel() const { return labelTexto_; }
  QLabel* LinkLabel() const { return linkDireccion_; }
  QPushButton* ContinueButton() const { return botonContinuar_; }

  // Shows the dialog modally. While alerts::AnswerBoxes answers windows nothing is shown: one
  // line "dialog: <caption>: <heading>: <text> <address>" goes to standard error, and the
  // answer BSFORMS_IDLINK clicks the address while any other one presses "Continuar".
  void Run();

 private slots:
  void LinkDireccionClick();
  void BotonContinuarClick();

 private:
  std::function<void(const QString&)> openLink_;
  QString address_;
  QLabel* labelTitulo_ = nullptr;
  QLabel* labelTexto_ = nullptr;
  QLabel* linkDireccion_ = nullptr;
  QPushButton* botonContinuar_ = nullptr;
};
