/*
 * Builds the settings pages' left column and stacks its parts from the top. The constructor
 * creates the two wrapped labels, the arrow, the link and the separator; Fill and ShowBlockedCount
 * only set texts and both end in LayOut, which recomputes every position from kTop, so they may be
 * called in any order and any number of times. The link's clicks go out as the panel's
 * blockedProgramsClicked signal.
 */
#include "settings/SettingsSidePanel.h"

#include "controls/ImageList.h"
#include "controls/Link.h"
#include "controls/PageGeometry.h"
#include "controls/TextFit.h"
#include "services/Translation.h"
#include "status/StatusRecommendations.h"

#include <QLabel>

static void initSettingsPicturesResource() { Q_INIT_RESOURCE(SettingsPictures); }

void InitSettingsPictures() {
  // The static local's initializer runs only at the first call, so however many panels are built
  // the resource is registered once.
  static const bool done = (initSettingsPicturesResource(), true);
  (void)done;
}

namespace {

constexpr int kX = 8, kTextWidth = 141, kLinkX = 22, kTop = 14, kGap = 12;
constexpr QSize kArrowSize(10, 10);
constexpr QSize kSeparatorSize(kTextWidth, 2);

QLabel* wrappedLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

}  // namespace

TSettingsSidePanel::TSettingsSidePanel(QWidget* parent) : QWidget(parent) {
  InitSettingsPictures();
  setObjectName(QStringLiteral("PanelIzquierdo"));
  setGeometry(0, 0, page_geometry::kLeftColumn, page_geometry::kHeight);
  reminder_ = wrappedLabel(this, "LabelRecuerdo");
  recommendation_ = wrappedLabel(this, "LabelRecomendacion");
  arrow_ = new QLabel(this);
  arrow_->setPixmap(RenderSvgPicture(QStringLiteral(":/shell/pictures/link_arrow.svg"), kArrowSize));
  link_ = NamedLink(this, "LinkProgramasSospechoso", QString());
  link_->setWordWrap(true);
  connect(link_, &TLink::clicked, this, &TSettingsSidePanel::blockedProgramsClicked);
  separator_ = new QLabel(this);
  separator_->setObjectName(QStringLiteral("ImagenSeparador"));
  separator_->setPixmap(RenderSvgPicture(QStringLiteral(":/settings/pictures/side_separator.svg"), kSeparatorSize));
  // Gives the link its "(ninguno)" text and lays the panel out once before Fill has set any text;
  // the two labels are still empty then.
  ShowBlockedCount(0);
}

void TSettingsSidePanel::Fill(const QString& product, const char* reminderName) {
  reminder_->setObjectName(QLatin1String(reminderName));
  reminder_->setText(StatusTexts::Fill(
      Translate("Te recordamos que en esta pantalla podrás configurar los parámetros de %s."), {product}));
  recommendation_->setText(StatusTexts::Fill(
      Translate("Te recomendamos que configures las actualizaciones automáticas para mantener %s al día."), {product}));
  LayOut();
}

void TSettingsSidePanel::ShowBlockedCount(std::uint32_t count) {
  link_->setText(
      count == 0
          ? Translate("Virus desconocidos bloqueados (ninguno)")
          : Translate("Virus desconocidos bloqueados (%d)").replace(QLatin1String("%d"), QString::number(count)));
  LayOut();
}

void TSettingsSidePanel::LayOut() {
  int y = kTop;
  // Each text goes below the previous one: a reminder 28 px tall puts the recommendation at 14 +
  // 28 + 12 = 54.
  for (QLabel* text : {reminder_, recommendation_}) {
    text->move(kX, y);
    FitHeightToText(text, kTextWidth);
    // An empty text takes no room and no gap, so with both texts empty the arrow and the link
    // start at kTop.
    if (!text->text().isEmpty()) y += text->height() + kGap;
  }
  // The arrow sits in the link's indent (link at x 22, arrow at x 8) and 3 px below the link's top
  // line.
  arrow_->setGeometry(kX, y + 3, kArrowSize.width(), kArrowSize.height());
  link_->move(kLinkX, y);
  FitHeightToText(link_, kLinkWidth);
  // The separator follows 5 px under the link's wrapped height, so a two-line count moves it down.
  y += link_->height() + 5;
  separator_->setGeometry(kX, y, kSeparatorSize.width(), kSeparatorSize.height());
}
