/*
 * Builds the shared layout of the link pages: the constructor loads the settings pictures and
 * sizes the page, the right-part helpers place controls at fixed design coordinates, and
 * Explanation and ToolsAreaColumn fill the left column from its top down. Button depends on the
 * buttons already made, placing each new one left of them. LayOutTexts is meant to run once the
 * right-part texts and buttons exist, since it refits the texts and then pushes every button below
 * the lowest of them.
 */
#include "tools/LinkPage.h"

#include "controls/DisplayColours.h"
#include "controls/ImageList.h"
#include "controls/Link.h"
#include "controls/OrnHTMLLabel.h"
#include "controls/TextFit.h"
#include "pages/PageServices.h"
#include "pages/PageTable.h"
#include "services/Translation.h"
#include "settings/SettingsSidePanel.h"
#include "status/StatusPageWidgets.h"
#include "status/StatusRecommendations.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

using namespace status_widgets;

namespace {
// Point sizes of the page title and of the left column's area title.
constexpr int kTitlePoints = 12, kAreaTitlePoints = 10;
// Buttons are at least 75 by 23, sit 8 apart side by side, and start at kButtonsY.
constexpr int kButtonWidth = 75, kButtonHeight = 23, kButtonGap = 8;
// Left-column controls start 8 from the edge and 14 from the top and are 141 wide; the separator
// picture takes that same width.
constexpr int kLeftX = 8, kLeftTop = 14, kLeftWidth = 141;
constexpr QSize kSeparatorSize(kLeftWidth, 2);
}  // namespace

TLinkPage::TLinkPage(PageServices& services, QWidget* parent) : TPageFrame(services, parent) {
  InitSettingsPictures();
  resize(page_geometry::kWidth, page_geometry::kHeight);
}

QString TLinkPage::Branded(const QString& format, int index) const {
  return StatusTexts::Fill(format, {Services().Branding(index)});
}

QLabel* TLinkPage::Title(const QString& text) {
  QLabel* title = label(this, "LabelTitulo", text, QRect(kRightX, 10, kRightWidth, 22));
  setBold(title, true, kTitlePoints);
  SetTextRole(title, TextRole::PageTitle, lowColourDisplay());
  return title;
}

QLabel* TLinkPage::Heading(const char* name, const QString& text, int y) {
  QLabel* heading = label(this, name, text, QRect(kRightX, y, kRightWidth, 16));
  heading->setWordWrap(true);
  setBold(heading, true);
  SetTextRole(heading, TextRole::NoticeCaption, lowColourDisplay());
  return heading;
}

QLabel* TLinkPage::Text(const char* name, const QString& text, int y, int height) {
  QLabel* result = label(this, name, text, QRect(kRightX, y, kRightWidth, height));
  result->setWordWrap(true);
  result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return result;
}

QPushButton* TLinkPage::Button(const char* name, const QString& text) {
  int right = kRightX + kRightWidth;
  // Each new button goes left of the leftmost direct-child button already there: the first, 75
  // wide, lands at 632 - 75 = 557; a second of that width ends at 549 and starts at 474.
  for (QPushButton* other : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
    right = std::min(right, other->x() - kButtonGap);
  auto* button = new QPushButton(text, this);
  button->setObjectName(QLatin1String(name));
  // Wider than 75 only when the translated caption needs it.
  const int width = std::max(kButtonWidth, button->sizeHint().width());
  button->setGeometry(right - width, kButtonsY, width, kButtonHeight);
  return button;
}

void TLinkPage::LayOutTexts() {
  // Texts are fitted first so that the heights read below are the final ones.
  FitTextsAndMoveBelow(this, page_geometry::kLeftColumn);
  int bottom = 0;
  // Only visible controls of the right part that are not buttons count toward the bottom, so
  // hidden texts leave no gap above the buttons.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->x() >= page_geometry::kLeftColumn && child->isVisibleTo(this) && !qobject_cast<QPushButton*>(child))
      bottom = std::max(bottom, child->y() + child->height());
  for (QPushButton* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
    button->move(button->x(), std::max(kButtonsY, bottom + 12));
}

TLink* TLinkPage::IconLink(const char* name, const QString& caption, const QString& icon, int x, int y, int width) {
  auto* picture = new QLabel(this);
  picture->setObjectName(QLatin1String(name) + QStringLiteral("Icono"));
  picture->setGeometry(x, y, kIconSize, kIconSize);
  picture->setPixmap(RenderSvgPicture(icon, QSize(kIconSize, kIconSize)));
  TLink* link = NamedLink(this, name, caption);
  link->setWordWrap(true);
  // The link starts 8 past the 32-pixel icon, so it gets width - 40; its single 16-pixel line then
  // grows to fit the wrapped caption.
  link->setGeometry(x + kIconSize + 8, y, width - kIconSize - 8, 16);
  FitHeightToText(link);
  return link;
}

// Lays out top down: the optional area title (18 high plus an 8 gap), the explanation fitted from
// 60, and the separator 10 below it. With no title and an explanation fitted to 46, the separator
// sits at 14 + 46 + 10 = 70 and 72 is returned.
int TLinkPage::Explanation(const QString& text, const QString& areaTitle) {
  int top = kLeftTop;
  if (!areaTitle.isEmpty()) {
    QLabel* title = label(this, "LabelTituloArea", areaTitle, QRect(kLeftX, top, kLeftWidth, 18));
    setBold(title, true, kAreaTitlePoints);
    top += title->height() + 8;
  }
  explanation_ = new TOrnHTMLLabel(this);
  explanation_->setObjectName(QStringLiteral("OrnHTMLExplicacion"));
  explanation_->setCaption(text);
  explanation_->setGeometry(kLeftX, top, kLeftWidth, 60);
  FitHeightToText(explanation_);
  separator_ = new QLabel(this);
  separator_->setObjectName(QStringLiteral("ImagenSeparador"));
  separator_->setPixmap(RenderSvgPicture(QStringLiteral(":/settings/pictures/side_separator.svg"), kSeparatorSize));
  const int y = explanation_->y() + explanation_->height() + 10;
  separator_->setGeometry(kLeftX, y, kSeparatorSize.width(), kSeparatorSize.height());
  return y + kSeparatorSize.height();
}

void TLinkPage::ToolsAreaColumn() {
  // Branding text 5 fills the explanation's %s; the returned separator bottom places the
  // cleaning-tool link 10 below it.
  const int below = Explanation(Branded(
      Translate(
          "El área de Herramientas te ofrece un conjunto de aplicaciones que te permitirán actualizar %s, detectar "
          "vulnerabilidades en tu PC o gestionar la copia de seguridad de la configuración de Internet Explorer "
          "entre otras utilidades."),
      5));
  auto* cleaning = new TOrnHTMLLabel(this);
  cleaning->setObjectName(QStringLiteral("OrnHTMLLabelHerramientaLimpieza"));
  cleaning->setCaption(
      Translate("También puedes eliminar todo rastro de las secuelas dañinas de los virus con <A HREF=\"\">%s</A>")
          .replace(QLatin1String("%s"), Translate("Orvan Rescue Tool")));
  cleaning->setGeometry(kLeftX, below + 10, kLeftWidth, 40);
  FitHeightToText(cleaning);
  // The service page opens nothing when the product information has no address for it.
  connect(cleaning, &TOrnHTMLLabel::linkClicked, this, [this] { OpenService("OrvanRescueTool"); });
}

void TLinkPage::OpenService(const char* key) {
  const ConsoleContext& context = Services().Context();
  // The context's page opener is optional; without one the click does nothing.
  if (context.openServicePage) context.openServicePage(QLatin1String(key));
}

void TLinkPage::paintEvent(QPaintEvent*) {
  // The left column stays transparent: the main window's gradient shows through it.
  QPainter painter(this);
  painter.fillRect(QRect(page_geometry::kLeftColumn, 0, width() - page_geometry::kLeftColumn, height()), Qt::white);
}

void ShowToolsPage(PageNavigation& navigation) {
  // When the tools area is already selected, entering it again would do nothing, so the page is
  // shown directly.
  if (navigation.AreaPage() == Page::Tools)
    navigation.ShowPage(Page::Tools, Page::Tools);
  else
    navigation.ShowToolsArea();
}
