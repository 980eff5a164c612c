// What the wizard-like pages share (the update pages and the submission pages): the white
// right part with its title, section headings, texts, rows of a caption and a value, a rounded
// notice box and the buttons at the bottom right. Controls are placed for Tahoma 8 pt;
// LayOutTexts then fits the wrapped texts to the font in use and moves what lies below them.
#pragma once

#include "tools/LinkPage.h"

class QLabel;
class QPushButton;
class TOrnHTMLLabel;
class TOrnRoundCorners;

class TWizardPage : public TLinkPage {
  Q_OBJECT
 public:
  static constexpr int kButtonsY = 322;

  TWizardPage(PageServices& services, QWidget* parent) : TLinkPage(services, parent) {}

 protected:
  // A caption and its value on one line.
  struct Row {
    QLabel* caption = nullptr;
    QLabel* value = nullptr;
    void SetVisible(bool visible) const;
    void MoveTo(int y) const;
  };
  // The notice box: "Aviso" and an HTML text under it.
  struct Notice {
    TOrnRoundCorners* box = nullptr;
    TOrnHTMLLabel* text = nullptr;
  };

  QLabel* Heading(const char* name, const QString& text, int y);
  QLabel* Text(const char* name, const QString& text, int y, int height = 28);
  Row AddRow(const char* name, const QString& caption, int y);
  Notice AddNotice(const char* name, const QString& text, int y);
  // Fits the notice's text to its width and the box to the text.
  static void FitNotice(const Notice& notice);
  // A button at the bottom right, left of those made before it.
  QPushButton* Button(const char* name, const QString& text);
  // Fits the right part's wrapped texts and keeps the buttons below them.
  void LayOutTexts();
};
