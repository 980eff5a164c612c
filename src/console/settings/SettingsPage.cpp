/*
 * Base for the settings pages: it sizes the page, holds the SettingsOperations the pages apply
 * through, paints the right column white and makes labels, boxes, radio buttons, links and buttons
 * placed in the right column. Every widget made this way stretches from its x to the column's
 * right edge, kRightX + kRightWidth. Buttons made through Button are recorded in buttons_, so
 * FitTexts can move them below the rest after the texts are fitted. AcceptCancel wires two such
 * buttons to the virtual AcceptClick and CancelClick that subclasses override.
 */
#include "settings/SettingsPage.h"

#include "controls/BitCheckBox.h"
#include "controls/BitmapRadioButton.h"
#include "controls/DisplayColours.h"
#include "controls/ImageList.h"
#include "controls/Link.h"
#include "controls/TextFit.h"
#include "pages/SettingsSession.h"
#include "product/ProductModel.h"
#include "status/StatusPageWidgets.h"
#include "status/StatusRecommendations.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

using namespace status_widgets;

namespace {

constexpr int kTitlePoints = 12;
constexpr int kButtonWidth = 75, kButtonHeight = 23, kButtonGap = 12;
constexpr QSize kIconSize(18, 18);
constexpr int kIconGap = 6;

QLabel* wrapped(QLabel* label) {
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

}  // namespace

TSettingsPage::TSettingsPage(PageServices& services, QWidget* parent)
    : TPageFrame(services, parent), operations_(services) {
  resize(page_geometry::kWidth, page_geometry::kHeight);
}

void TSettingsPage::SetUpSidePanel(TSettingsSidePanel* panel, const char* reminderName) {
  // A null panel makes a new one owned by the page; the blocked count is shown before the click is
  // connected.
  sidePanel_ = panel ? panel : new TSettingsSidePanel(this);
  sidePanel_->Fill(Services().Branding(5), reminderName);
  Refresh();
  connect(sidePanel_, &TSettingsSidePanel::blockedProgramsClicked, this,
          [this] { Services().Product().ShowBlockedPrograms(); });
}

void TSettingsPage::Refresh() {
  // Does nothing until SetUpSidePanel has run.
  if (sidePanel_) sidePanel_->ShowBlockedCount(Services().Product().BlockedPrograms());
}

QString TSettingsPage::Branded(const QString& format, int index) const {
  return StatusTexts::Fill(format, {Services().Branding(index)});
}

void TSettingsPage::MarkChanged() {
  // Marks both the page and the whole settings session, so the session knows of changes even when
  // the page is left.
  changed_ = true;
  Services().Session().MarkChanged();
}

void TSettingsPage::paintEvent(QPaintEvent*) {
  // The left column stays transparent: the main window's gradient shows through it.
  QPainter painter(this);
  // Only the area right of page_geometry::kLeftColumn is filled; the left column is not painted.
  painter.fillRect(QRect(page_geometry::kLeftColumn, 0, width() - page_geometry::kLeftColumn, height()), Qt::white);
}

QLabel* TSettingsPage::Title(const char* name, const QString& text, int y, int height) {
  QLabel* title = wrapped(label(this, name, text, QRect(kRightX, y, kRightWidth, height)));
  setBold(title, true, kTitlePoints);
  SetTextRole(title, TextRole::PageTitle, lowColourDisplay());
  return title;
}

QLabel* TSettingsPage::Heading(const char* name, const QString& text, int y, int x) {
  // Heading rows are 14 pixels high; at x = kRightX the width is kRightWidth.
  QLabel* heading = wrapped(label(this, name, text, QRect(x, y, kRightX + kRightWidth - x, 14)));
  setBold(heading, true);
  SetTextRole(heading, TextRole::NoticeCaption, lowColourDisplay());
  return heading;
}

QLabel* TSettingsPage::Text(const char* name, const QString& text, int y, int height, int x) {
  return wrapped(label(this, name, text, QRect(x, y, kRightX + kRightWidth - x, height)));
}

TBitCheckBox* TSettingsPage::Box(const char* name, const QString& text, int y, int x) {
  auto* box = new TBitCheckBox(text, this);
  box->setObjectName(QLatin1String(name));
  box->setWordWrap(true);
  box->setGeometry(x, y, kRightX + kRightWidth - x, 17);
  return box;
}

TBitmapRadioButton* TSettingsPage::Radio(const char* name, const QString& text, int y, int x) {
  auto* radio = new TBitmapRadioButton(text, this);
  radio->setObjectName(QLatin1String(name));
  radio->setWordWrap(true);
  radio->setGeometry(x, y, kRightX + kRightWidth - x, 17);
  return radio;
}

TLink* TSettingsPage::Link(const char* name, const QString& text, int y, int x) {
  TLink* link = NamedLink(this, name, text);
  link->setWordWrap(true);
  link->setGeometry(x, y, kRightX + kRightWidth - x, 16);
  return link;
}

TLink* TSettingsPage::LinkWithIcon(const char* name, const QString& text, const QString& icon, int y, int x) {
  auto* picture = new QLabel(this);
  picture->setObjectName(QLatin1String(name) + QStringLiteral("Icono"));
  // The icon sits one pixel above y and the link one pixel below it, starting 24 pixels right of x
  // (18 for the icon plus 6 of gap).
  picture->setGeometry(x, y - 1, kIconSize.width(), kIconSize.height());
  picture->setPixmap(RenderSvgPicture(icon, kIconSize));
  return Link(name, text, y + 1, x + kIconSize.width() + kIconGap);
}

QPushButton* TSettingsPage::Button(const char* name, const QString& text, int x, int y) {
  auto* button = new QPushButton(text, this);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(x, y, kButtonWidth, kButtonHeight);
  // Every button made here is recorded, so FitTexts moves it with the others.
  buttons_.push_back(button);
  return button;
}

void TSettingsPage::AcceptCancel(const char* acceptName, const char* cancelName) {
  const int right = kRightX + kRightWidth;
  // Accept starts at right - 158 and cancel at right - 75, leaving 8 pixels between the two
  // 75-pixel buttons.
  QPushButton* accept = Button(acceptName, Translate("Aceptar"), right - 2 * kButtonWidth - 8);
  QPushButton* cancel = Button(cancelName, Translate("Cancelar"), right - kButtonWidth);
  connect(accept, &QPushButton::clicked, this, [this] { AcceptClick(); });
  connect(cancel, &QPushButton::clicked, this, [this] { CancelClick(); });
}

void TSettingsPage::FitTexts() {
  FitTextsAndMoveBelow(this, page_geometry::kLeftColumn);
  // bottom becomes the lowest edge of the direct children in the right column, not counting the
  // recorded buttons.
  int bottom = 0;
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->x() >= page_geometry::kLeftColumn &&
        std::find(buttons_.begin(), buttons_.end(), child) == buttons_.end())
      bottom = std::max(bottom, child->y() + child->height());
  // Buttons keep their x and go to kButtonsY or 12 pixels below the content, whichever is lower;
  // content ending at 400 puts them at 412 or below.
  for (QPushButton* button : buttons_) button->move(button->x(), std::max(kButtonsY, bottom + kButtonGap));
}
