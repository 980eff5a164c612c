// What the tools and services pages share: a page of links with icons on the white right part,
// and the left column (over the main window's gradient) with the area's explanation and a
// separator under it. Controls are placed for Tahoma 8 pt and fitted to the font in use.
#pragma once

#include "controls/PageGeometry.h"
#include "pages/PageFrame.h"

class QLabel;
class QPushButton;
class TLink;
class TOrnHTMLLabel;

class PageNavigation;

// "Atrás" of a page opened from the tools page: the tools page again. Entering the tools area
// does nothing while that area is selected, as it is whenever the page came from there.
void ShowToolsPage(PageNavigation& navigation);

class TLinkPage : public TPageFrame {
  Q_OBJECT
 public:
  static constexpr int kRightX = 170, kRightWidth = 462;
  static constexpr int kIconSize = 32;
  static constexpr int kButtonsY = 322;

  TLinkPage(PageServices& services, QWidget* parent);

 protected:
  PageNavigation& Navigation() { return Services().Navigation(); }
  // A translated format with %s filled with branding text `index`.
  QString Branded(const QString& format, int index) const;
  // The page's title in the right part.
  QLabel* Title(const QString& text);
  // A bold heading and a wrapped text of the right part at height y.
  QLabel* Heading(const char* name, const QString& text, int y);
  QLabel* Text(const char* name, const QString& text, int y, int height = 28);
  // A button at the bottom right, left of those made before it.
  QPushButton* Button(const char* name, const QString& text);
  // Fits the right part's wrapped texts and keeps the buttons below them.
  void LayOutTexts();
  // A link with its icon at (x, y), `width` wide for the icon, the link and its text.
  TLink* IconLink(const char* name, const QString& caption, const QString& icon, int x, int y, int width);
  // The explanation of the left column, under the area's title when one is given; the separator
  // follows it. Returns the separator's bottom.
  int Explanation(const QString& text, const QString& areaTitle = {});
  // The tools area's left column (the tools and update pages): its explanation, the separator
  // and the link to the maker's cleaning tool under it.
  void ToolsAreaColumn();
  // Opens the page of a service key of the maker's web service (nothing when it has no address).
  void OpenService(const char* key);

  TOrnHTMLLabel* ExplanationLabel() const { return explanation_; }

  void paintEvent(QPaintEvent* event) override;

 private:
  TOrnHTMLLabel* explanation_ = nullptr;
  QLabel* separator_ = nullptr;
};
