// What the wizard-like pages share (the update pages and the submission pages) besides the link
// pages' title, headings, texts and buttons: rows of a caption and a value and a rounded notice
// box. Controls are placed for Tahoma 8 pt.
#pragma once

#include "tools/LinkPage.h"

class QLabel;
class TOrnHTMLLabel;
class TOrnRoundCorners;

class TWizardPage : public TLinkPage {
  Q_OBJECT
 public:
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

  Row AddRow(const char* name, const QString& caption, int y);
  Notice AddNotice(const char* name, const QString& text, int y);
  // Fits the notice's text to its width and the box to the text.
  static void FitNotice(const Notice& notice);
};
