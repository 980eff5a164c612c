#include "tools/WizardPage.h"

#include "controls/DisplayColours.h"
#include "controls/OrnHTMLLabel.h"
#include "controls/OrnRoundCorners.h"
#include "controls/TextFit.h"
#include "status/StatusPageWidgets.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

using namespace status_widgets;

namespace {
constexpr int kCaptionWidth = 210;
constexpr int kButtonWidth = 75, kButtonHeight = 23, kButtonGap = 8;
constexpr int kNoticePadding = 8, kNoticeCaptionHeight = 16;
const QColor kNoticeBorder(0x9C, 0xB6, 0xD6), kNoticeFill(0xF1, 0xF5, 0xFB);
}  // namespace

void TWizardPage::Row::SetVisible(bool visible) const {
  caption->setVisible(visible);
  value->setVisible(visible);
}

void TWizardPage::Row::MoveTo(int y) const {
  caption->move(caption->x(), y);
  value->move(value->x(), y);
}

QLabel* TWizardPage::Heading(const char* name, const QString& text, int y) {
  QLabel* heading = label(this, name, text, QRect(kRightX, y, kRightWidth, 16));
  heading->setWordWrap(true);
  setBold(heading, true);
  SetTextRole(heading, TextRole::NoticeCaption, lowColourDisplay());
  return heading;
}

QLabel* TWizardPage::Text(const char* name, const QString& text, int y, int height) {
  QLabel* result = label(this, name, text, QRect(kRightX, y, kRightWidth, height));
  result->setWordWrap(true);
  result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return result;
}

TWizardPage::Row TWizardPage::AddRow(const char* name, const QString& caption, int y) {
  Row row;
  row.caption = label(this, name, caption, QRect(kRightX + 8, y, kCaptionWidth, 16));
  row.value = label(this, nullptr, QString(), QRect(kRightX + 8 + kCaptionWidth, y, kRightWidth - kCaptionWidth - 8, 16));
  row.value->setObjectName(QLatin1String(name) + QStringLiteral("Valor"));
  setBold(row.value, true);
  return row;
}

TWizardPage::Notice TWizardPage::AddNotice(const char* name, const QString& text, int y) {
  Notice notice;
  notice.box = new TOrnRoundCorners(this);
  notice.box->setObjectName(QLatin1String(name));
  notice.box->setColours(kNoticeBorder, kNoticeFill);
  notice.box->setGeometry(kRightX, y, kRightWidth, 60);
  QLabel* caption = label(notice.box, "LabelAviso", Translate("Aviso"),
                          QRect(kNoticePadding, kNoticePadding - 2, kRightWidth - 2 * kNoticePadding, kNoticeCaptionHeight));
  setBold(caption, true);
  SetTextRole(caption, TextRole::NoticeCaption, lowColourDisplay());
  notice.text = new TOrnHTMLLabel(notice.box);
  notice.text->setObjectName(QStringLiteral("OrnHTMLLabelAviso"));
  notice.text->setCaption(text);
  notice.text->setGeometry(kNoticePadding, kNoticePadding + kNoticeCaptionHeight, kRightWidth - 2 * kNoticePadding, 28);
  FitNotice(notice);
  return notice;
}

void TWizardPage::FitNotice(const Notice& notice) {
  FitHeightToText(notice.text);
  notice.box->resize(notice.box->width(), notice.text->y() + notice.text->height() + kNoticePadding);
}

QPushButton* TWizardPage::Button(const char* name, const QString& text) {
  int right = kRightX + kRightWidth;
  for (QPushButton* other : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
    right = std::min(right, other->x() - kButtonGap);
  auto* button = new QPushButton(text, this);
  button->setObjectName(QLatin1String(name));
  const int width = std::max(kButtonWidth, button->sizeHint().width());
  button->setGeometry(right - width, kButtonsY, width, kButtonHeight);
  return button;
}

void TWizardPage::LayOutTexts() {
  FitTextsAndMoveBelow(this, page_geometry::kLeftColumn);
  int bottom = 0;
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->x() >= page_geometry::kLeftColumn && child->isVisibleTo(this) && !qobject_cast<QPushButton*>(child))
      bottom = std::max(bottom, child->y() + child->height());
  for (QPushButton* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) button->move(button->x(), std::max(kButtonsY, bottom + 12));
}
