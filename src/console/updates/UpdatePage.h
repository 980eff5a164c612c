// What the update pages (1, 9, 10, 11) share: the tools area's left column, the white right
// part with its title, section headings, rows of a caption and a value, a rounded notice box
// and the buttons at the bottom right. Controls are placed for Tahoma 8 pt; LayOutTexts then
// fits the wrapped texts to the font in use and moves what lies below them.
#pragma once

#include "tools/LinkPage.h"
#include "updates/UpdatePagesHost.h"

class QLabel;
class QPushButton;
class TOrnHTMLLabel;
class TOrnRoundCorners;

class TUpdatePage : public TLinkPage {
  Q_OBJECT
 public:
  static constexpr int kButtonsY = 322;

  TUpdatePage(PageServices& services, UpdatePagesHost host, QWidget* parent);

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

  const UpdatePagesHost& Host() const { return host_; }
  // The edition without a signature file.
  bool WithoutSignatureFile() const;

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

 private:
  UpdatePagesHost host_;
};
