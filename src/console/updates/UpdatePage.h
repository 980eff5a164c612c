// What the update pages (1, 9, 10, 11) share besides the link pages' parts: the tools area's
// left column, rows of a caption and a value and a rounded notice box.
#pragma once

#include "tools/LinkPage.h"
#include "updates/UpdatePagesHost.h"

class QLabel;
class TOrnHTMLLabel;
class TOrnRoundCorners;

class TUpdatePage : public TLinkPage {
  Q_OBJECT
 public:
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

  Row AddRow(const char* name, const QString& caption, int y);
  Notice AddNotice(const char* name, const QString& text, int y);
  // Fits the notice's text to its width and the box to the text.
  static void FitNotice(const Notice& notice);

 private:
  UpdatePagesHost host_;
};
