/*
 * Builds the controls that wizard pages share. A row is a caption and a bold value label on one
 * line. A notice is a rounded box holding a bold "Aviso" caption over an HTML text, and the box's
 * height is fitted to that text.
 */
#include "tools/WizardPage.h"

#include "controls/DisplayColours.h"
#include "controls/OrnHTMLLabel.h"
#include "controls/OrnRoundCorners.h"
#include "controls/TextFit.h"
#include "status/StatusPageWidgets.h"

#include <QLabel>

using namespace status_widgets;

namespace {
constexpr int kCaptionWidth = 210;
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

TWizardPage::Row TWizardPage::AddRow(const char* name, const QString& caption, int y) {
  Row row;
  // The caption starts 8 pixels inside the right area and is 210 wide. The value fills the rest,
  // so its right edge meets the right area's edge.
  row.caption = label(this, name, caption, QRect(kRightX + 8, y, kCaptionWidth, 16));
  row.value =
      label(this, nullptr, QString(), QRect(kRightX + 8 + kCaptionWidth, y, kRightWidth - kCaptionWidth - 8, 16));
  // The value is named after its caption: "LabelFecha" gives "LabelFechaValor".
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
  QLabel* caption =
      label(notice.box, "LabelAviso", Translate("Aviso"),
            QRect(kNoticePadding, kNoticePadding - 2, kRightWidth - 2 * kNoticePadding, kNoticeCaptionHeight));
  setBold(caption, true);
  SetTextRole(caption, TextRole::NoticeCaption, lowColourDisplay());
  notice.text = new TOrnHTMLLabel(notice.box);
  notice.text->setObjectName(QStringLiteral("OrnHTMLLabelAviso"));
  notice.text->setCaption(text);
  notice.text->setGeometry(kNoticePadding, kNoticePadding + kNoticeCaptionHeight, kRightWidth - 2 * kNoticePadding, 28);
  // The 60-pixel box height and the 28-pixel text height set above are only starting sizes;
  // fitting replaces them.
  FitNotice(notice);
  return notice;
}

void TWizardPage::FitNotice(const Notice& notice) {
  FitHeightToText(notice.text);
  // The box ends 8 pixels below the text: a 28-pixel text at y 24 gives a box 24 + 28 + 8 = 60
  // high.
  notice.box->resize(notice.box->width(), notice.text->y() + notice.text->height() + kNoticePadding);
}
