// The status page's fixed layout: the left column with its fitting rule, the heading, the
// gauge box and the two sections of rows.
#include "status/FrameEntrada.h"

#include "controls/DisplayColours.h"
#include "controls/ImageList.h"
#include "controls/Link.h"
#include "controls/OrnGauge.h"
#include "controls/OrnRoundCorners.h"
#include "controls/ViewImageFromIL.h"
#include "interfaces/QSWLabel.h"
#include "platform/system.h"
#include "product/ProductModel.h"
#include "services/Translation.h"
#include "status/StatusPageWidgets.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>

#include <algorithm>

using namespace status_widgets;

namespace {

// Colour of the gauge box's rounded border; the fill colour is given in BuildGaugeBox.
constexpr QRgb kBoxBorder = 0xC5D3E3;

// Left column: labels 141 pixels wide, links 122 (after their arrow).
constexpr int kLeftX = 8, kLabelWidth = 141, kLinkX = 22, kLinkWidth = 122;
// The designed top and height of a left-column item. LayOutLeftColumn moves each item by how far
// the items above it grew or shrank.
struct Designed {
  int y;
  int height;
};
constexpr Designed kLeftLabels[3] = {{14, 14}, {36, 104}, {148, 40}};
// The separator's designed top, and the smallest gap kept between it and the bottom of the third
// label.
constexpr int kSeparatorY = 200, kSeparatorGap = 5;
constexpr Designed kLeftLinks[3] = {{212, 16}, {232, 16}, {252, 16}};

// Right part.
constexpr int kRightX = 166, kRightWidth = TFrameEntrada::kWidth - kRightX - 12;
// The gauge box in page coordinates. Everything built inside it is placed in the box's own
// coordinates.
constexpr QRect kGaugeBox(kRightX, 44, kRightWidth, 128);
// In box coordinates: the recommendation and statistics panels start at x 280, right of the
// vertical rule at 270, and keep a 10-pixel right margin.
constexpr int kPanelX = 280, kPanelWidth = kRightWidth - kPanelX - 10;
// Row captions and section titles are indented 24 pixels past the 18-pixel section pictures. Rows
// are 16 pixels high on an 18-pixel pitch.
constexpr int kRowCaptionX = kRightX + 24, kRowHeight = 16;
constexpr int kProtectionsY = 182, kUpdatesY = 286;

// Index order matters: ShowGauge picks a traffic light by gauge zone, 0 to 2.
constexpr const char* kTrafficLights[] = {":/shell/pictures/traffic_light_0.svg",
                                          ":/shell/pictures/traffic_light_1.svg",
                                          ":/shell/pictures/traffic_light_2.svg"};
constexpr QSize kTrafficLightSize(28, 76);
// ShowGauge uses index 0 only when the level equals the gauge maximum, index 2 in zone 2, and
// index 1 otherwise.
constexpr const char* kStatusPictures[] = {":/shell/pictures/status_good.svg", ":/shell/pictures/status_warning.svg",
                                           ":/shell/pictures/status_notice.svg"};
constexpr QSize kStatusPictureSize(16, 16);
constexpr const char* kLinkArrow = ":/shell/pictures/link_arrow.svg";
constexpr QSize kLinkArrowSize(10, 10);
constexpr const char* kSectionProtections = ":/shell/pictures/section_protections.svg";
constexpr const char* kSectionUpdates = ":/shell/pictures/section_updates.svg";
constexpr QSize kSectionPictureSize(18, 18);

}  // namespace

// The image lists are created before BuildGaugeBox, which hands their pointers to the image views.
// LayOutLeftColumn runs last because it needs the left-column widgets to exist.
TFrameEntrada::TFrameEntrada(PageServices& services, QWidget* parent)
    : TPageFrame(services, parent), texts_(services), actions_(services) {
  setObjectName(QStringLiteral("FrameEntrada"));
  resize(kWidth, kHeight);
  trafficLights_ = std::make_unique<TImageList>(kTrafficLightSize, PictureResources(kTrafficLights));
  statusPictures_ = std::make_unique<TImageList>(kStatusPictureSize, PictureResources(kStatusPictures));

  // branding(5) fills the %s in the heading; BuildLeftColumn uses the same branding text.
  auto* heading = label(this, "LabelBienvenidoHome", StatusTexts::Fill(Translate("Estado de %s"), {texts_.branding(5)}),
                        QRect(kRightX, 10, kRightWidth, 26));
  setBold(heading, true, 14);
  SetTextRole(heading, TextRole::PageTitle, lowColourDisplay());

  BuildLeftColumn();
  BuildGaugeBox();
  BuildSections();
  LayOutLeftColumn();
}

TFrameEntrada::~TFrameEntrada() = default;

void TFrameEntrada::paintEvent(QPaintEvent*) {
  // The left column stays transparent: the main window's gradient shows through it.
  QPainter painter(this);
  // Only the part right of kLeftColumn is painted white.
  painter.fillRect(QRect(kLeftColumn, 0, width() - kLeftColumn, height()), Qt::white);
}

// This list must stay in step with the constants above: each SVG is listed at the size the page
// renders it, so a picture added to the page needs an entry here.
QList<QPair<QString, QSize>> TFrameEntrada::StartPictures() {
  QList<QPair<QString, QSize>> pictures;
  for (const char* light : kTrafficLights) pictures.append({QString::fromLatin1(light), kTrafficLightSize});
  for (const char* status : kStatusPictures) pictures.append({QString::fromLatin1(status), kStatusPictureSize});
  pictures.append({QString::fromLatin1(kLinkArrow), kLinkArrowSize});
  pictures.append({QString::fromLatin1(kSectionProtections), kSectionPictureSize});
  pictures.append({QString::fromLatin1(kSectionUpdates), kSectionPictureSize});
  return pictures;
}

// Widgets are only created here, with no geometry; LayOutLeftColumn sizes and places them once
// their texts are set.
void TFrameEntrada::BuildLeftColumn() {
  const QString product = texts_.branding(5);
  const QString texts[3] = {
      StatusTexts::Fill(Translate("¿Qué es %s?"), {product}),
      StatusTexts::Fill(Translate("%s te permite proteger tu ordenador contra los virus desconocidos e intrusos que "
                                  "los antivirus tradicionales no pueden detectar, sin que tengas que cambiar de "
                                  "marca de antivirus."),
                        {product}),
      StatusTexts::Fill(Translate("Si tienes un antivirus de %s, no necesitas %s."), {texts_.branding(2), product}),
  };
  const char* names[3] = {"LabelQueEs", "LabelExplicacion", "LabelNoNecesitas"};
  for (std::size_t i = 0; i < 3; ++i) {
    leftLabels_[i] = label(this, names[i], texts[i]);
    leftLabels_[i]->setWordWrap(true);
    leftLabels_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  setBold(leftLabels_[0], true);
  setTextColour(leftLabels_[0], QColor(kNavy));

  leftSeparator_ = new QFrame(this);
  leftSeparator_->setObjectName(QStringLiteral("SeparadorIzq"));
  leftSeparator_->setFrameShape(QFrame::HLine);
  leftSeparator_->setFrameShadow(QFrame::Sunken);

  leftLinks_[0] = NamedLink(this, "LinkConfigProtecciones", Translate("Configurar protecciones"));
  leftLinks_[1] = NamedLink(this, "LinkConfigActualizaciones", Translate("Configurar actualizaciones"));
  leftLinks_[2] = NamedLink(this, "LinkEstadisticaIzq", Translate("Estadísticas"));
  // The arrow is rendered once, and the same pixmap is given to all three arrow labels.
  const QPixmap arrow = RenderSvgPicture(QString::fromLatin1(kLinkArrow), kLinkArrowSize);
  for (std::size_t i = 0; i < 3; ++i) {
    leftLinks_[i]->setWordWrap(true);
    leftLinks_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    leftArrows_[i] = new QLabel(this);
    leftArrows_[i]->setPixmap(arrow);
  }
  connect(leftLinks_[0], &TLink::clicked, this, [this] { LinkConfigProteccionesClick(); });
  connect(leftLinks_[1], &TLink::clicked, this, [this] { LinkConfigActualizacionesClick(); });
  connect(leftLinks_[2], &TLink::clicked, this, [this] { LinkEstadisticasClick(); });
}

// Example: if the second label (designed at y 36, height 104) needs 120 pixels, shift becomes 16
// and the third label moves from 148 to 164. If the third label then needs 40 pixels, its bottom
// is 204 and the separator goes to max(200, 209) = 209. The links then move down by 9, to 221, 241
// and 261.
void TFrameEntrada::LayOutLeftColumn() {
  // Each label takes the height its text needs; what follows moves by the difference.
  int shift = 0;
  int bottom = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const int height = leftLabels_[i]->heightForWidth(kLabelWidth);
    leftLabels_[i]->setGeometry(kLeftX, kLeftLabels[i].y + shift, kLabelWidth, height);
    // shift may go negative, so a label shorter than designed pulls the following ones up.
    shift += height - kLeftLabels[i].height;
    // QRect::bottom() is top + height − 1, so the + 1 gives the first free row below the label.
    bottom = leftLabels_[i]->geometry().bottom() + 1;
  }
  // The separator and the links stay in place unless the third label reaches them.
  const int separatorY = std::max(kSeparatorY, bottom + kSeparatorGap);
  leftSeparator_->setGeometry(kLeftX, separatorY, kLabelWidth, 2);
  shift = separatorY - kSeparatorY;
  for (std::size_t i = 0; i < 3; ++i) {
    // A link never shrinks below its designed 16 pixels, but it grows when its wrapped text needs
    // more.
    const int height = std::max(kLeftLinks[i].height, leftLinks_[i]->heightForWidth(kLinkWidth));
    const int y = kLeftLinks[i].y + shift;
    leftLinks_[i]->setGeometry(kLinkX, y, kLinkWidth, height);
    // The 10-pixel arrow is centred on the link's first text line, one pixel lower: with a font
    // height of 16 it sits at y + 4.
    leftArrows_[i]->setGeometry(kLeftX, y + (leftLinks_[i]->fontMetrics().height() - 10) / 2 + 1, 10, 10);
    shift += height - kLeftLinks[i].height;
  }
}

void TFrameEntrada::BuildGaugeBox() {
  auto* box = new TOrnRoundCorners(this);
  box->setObjectName(QStringLiteral("PanelNivel"));
  box->setGeometry(kGaugeBox);
  box->setColours(QColor(kBoxBorder), QColor(0xF6F9FD));
  box->setRadius(5);
  box->setContentsMargins(0, 0, 0, 0);

  trafficLight_ = new TViewImageFromIL(box);
  trafficLight_->setObjectName(QStringLiteral("VIFILSemaforo"));
  trafficLight_->setImageList(trafficLights_.get());
  // The 80-pixel view is centred vertically in the 128-pixel box, at y 24.
  trafficLight_->setGeometry(14, (kGaugeBox.height() - 80) / 2, 28, 80);

  protection_ = label(box, "LProteccion", Translate("Protección"));
  setBold(protection_, true, 10);
  protection_->adjustSize();
  protection_->move(56, 12);
  // level_ starts empty; ShowGauge sets its word and colour, resizes it and moves it beside the
  // Protección label.
  level_ = label(box, "LNivel", QString());
  setBold(level_, true, 10);

  gauge_ = new TOrnGauge(box);
  gauge_->setObjectName(QStringLiteral("OrnGaugeBarraNivel"));
  gauge_->setCaptions(Translate("Baja"), Translate("Media"), Translate("Alta"));
  gauge_->setZoneColours(QColor(kRed), QColor(kAmber), QColor(kGreen));
  gauge_->setGeometry(52, 40, 208, 40);

  statusPicture_ = new TViewImageFromIL(box);
  statusPicture_->setObjectName(QStringLiteral("ViewImageFromILEstadoProt"));
  statusPicture_->setImageList(statusPictures_.get());
  statusPicture_->setGeometry(56, 96, 16, 16);
  // The status label's width, kPanelX − 92, makes it end at x 266, just left of the rule at 270.
  status_ = label(box, "LabelEstado", QString(), QRect(78, 96, kPanelX - 92, 16));
  setBold(status_, true);

  rule(box, QRect(kPanelX - 10, 14, 1, kGaugeBox.height() - 28));

  // The recommendation and statistics panels share the same place in the box. ShowRecommendation
  // shows exactly one of them on each refresh.
  recommendationPanel_ = new QWidget(box);
  recommendationPanel_->setObjectName(QStringLiteral("PanelRecomendacion"));
  recommendationPanel_->setGeometry(kPanelX, 10, kPanelWidth, kGaugeBox.height() - 20);
  setBold(label(recommendationPanel_, "LabelRecomendacion", Translate("Recomendación:"), QRect(0, 2, kPanelWidth, 16)),
          true);
  // The link starts empty; ShowRecommendation sets its text on each refresh, and ShowGauge shows
  // or hides it.
  recommendationLink_ = NamedLink(recommendationPanel_, "LinkAccionATomar", QString());
  recommendationLink_->setWordWrap(true);
  recommendationLink_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  recommendationLink_->setGeometry(0, 22, kPanelWidth, kGaugeBox.height() - 44);
  connect(recommendationLink_, &TLink::clicked, this, [this] { LinkAccionATomarClick(); });

  statisticsPanel_ = new QWidget(box);
  statisticsPanel_->setObjectName(QStringLiteral("PanelEstadisticas"));
  statisticsPanel_->setGeometry(kPanelX, 10, kPanelWidth, kGaugeBox.height() - 16);
  QLabel* title =
      label(statisticsPanel_, "LabelAmenazasBloqueadas", Translate("Amenazas bloqueadas en el último mes:"));
  setBold(title, true);
  title->setWordWrap(true);
  // The title wraps, and its height decides where the count rows begin. With a 16-pixel title, its
  // bottom is 17, the rows start at 22 and run at 22, 37, 52 and 67, and the link goes at 86.
  title->setGeometry(0, 2, kPanelWidth, title->heightForWidth(kPanelWidth));
  const QString captions[4] = {Translate("Virus:"), Translate("Spyware:"), Translate("Amenazas desconocidas:"),
                               Translate("Ataques bloqueados:")};
  const char* countNames[4] = {"LabelNumVirus", "LabelNumSpyware", "LabelNumDesconocidas", "LabelNumAtaques"};
  constexpr int kCountWidth = 28;
  int y = title->geometry().bottom() + 5;
  for (std::size_t i = 0; i < 4; ++i, y += 15) {
    label(statisticsPanel_, nullptr, captions[i], QRect(0, y, kPanelWidth - kCountWidth, 15));
    // counts_ follows the caption order; ShowStatistics fills it in the same order.
    counts_[i] = label(statisticsPanel_, countNames[i], QStringLiteral("0"),
                       QRect(kPanelWidth - kCountWidth, y, kCountWidth, 15));
    counts_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  TLink* more = NamedLink(statisticsPanel_, "LinkEstadisticas", Translate("Ver estadísticas"));
  more->setGeometry(0, y + 4, kPanelWidth, 16);
  connect(more, &TLink::clicked, this, [this] { LinkEstadisticasClick(); });
  // The panel starts hidden. Only ShowRecommendation shows it, when there is no recommendation
  // text.
  statisticsPanel_->hide();
}

// The caption keeps the width of its text at the row height. The state label and link get a
// placeholder width of 10 at x 0 until AlignRows places them.
TFrameEntrada::Row TFrameEntrada::AddRow(QWidget* parent, const char* name, const QString& caption, int y) {
  Row row;
  row.caption = label(parent, nullptr, caption, QRect(kRowCaptionX, y, 10, kRowHeight));
  row.caption->adjustSize();
  row.caption->resize(row.caption->width(), kRowHeight);
  // The state label is named "LabelEstado" plus the row name and the link "Link" plus the row
  // name; BuildSections renames rows 4 and 5.
  row.state = label(parent, QStringLiteral("LabelEstado%1").arg(QLatin1String(name)).toLatin1().constData(), QString(),
                    QRect(0, y, 10, kRowHeight));
  row.link = NamedLink(parent, (QByteArrayLiteral("Link") + name).constData(), QString());
  row.link->setGeometry(0, y, 10, kRowHeight);
  // The link starts hidden; the Show methods decide its visibility on each refresh.
  row.link->hide();
  return row;
}

void TFrameEntrada::BuildSections() {
  struct Section {
    int y;
    const char* name;
    QString title;
    QPixmap picture;
  };
  QPixmap brand = Services().Product().BrandingBitmap(QSWL_BITMAP_PROTECTIONS);
  // A branding bitmap larger than 18 pixels in either direction is scaled down, keeping its aspect
  // ratio; a smaller one is used as it is.
  if (!brand.isNull() && (brand.width() > 18 || brand.height() > 18))
    brand = brand.scaled(18, 18, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  // With no branding bitmap, the protections section falls back to its SVG picture.
  if (brand.isNull()) brand = RenderSvgPicture(QString::fromLatin1(kSectionProtections), kSectionPictureSize);
  const Section sections[2] = {
      {kProtectionsY, "LabelEstadoProtecciones", Translate("Estado de las protecciones"), brand},
      {kUpdatesY, "LabelActualizaciones", Translate("Actualizaciones y suscripción"),
       RenderSvgPicture(QString::fromLatin1(kSectionUpdates), kSectionPictureSize)},
  };
  for (const Section& section : sections) {
    auto* picture = new QLabel(this);
    picture->setObjectName(section.y == kProtectionsY ? QStringLiteral("ImagenProtecciones")
                                                      : QStringLiteral("ImagenActualizaciones"));
    picture->setGeometry(kRightX, section.y, 18, 18);
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(section.picture);
    QLabel* title = label(this, section.name, section.title, QRect(kRowCaptionX, section.y + 1, kRightWidth - 24, 16));
    setBold(title, true);
    setTextColour(title, QColor(kNavy));
    // The rule runs under the title, 21 pixels below the section top.
    rule(this, QRect(kRightX, section.y + 21, kRightWidth, 1));
  }

  // Rows start 27 pixels below their section top. The protection rows sit at 209, 227, 245 and
  // 263, and the update rows at 313 and 331.
  const int first = kProtectionsY + 27;
  rows_[0] = AddRow(this, "MasInfoDes", Translate("Protección contra amenazas desconocidas:"), first);
  rows_[1] = AddRow(this, "MasInfoIntrusiones", Translate("Protección contra intrusiones:"), first + 18);
  rows_[2] = AddRow(this, "MasInfoConexInternet", Translate("Protección de accesos inseguros a internet:"), first + 36);
  rows_[3] = AddRow(this, "MasInfoVulnerabilidades", Translate("Protección contra vulnerabilidades:"), first + 54);
  const int updates = kUpdatesY + 27;
  rows_[4] = AddRow(this, "Actualizar", Translate("Última actualización:"), updates);
  rows_[5] = AddRow(this, "ActivarActualizacion", Translate("Actualizaciones automáticas:"), updates + 18);
  rows_[4].state->setObjectName(QStringLiteral("LabelFecha"));
  rows_[5].state->setObjectName(QStringLiteral("LabelActualizacionesAuto"));
  // Rows 4 and 5 get fixed link texts here, because ShowRow, which sets link texts from the row
  // look, is used only for rows 0 to 3.
  rows_[4].link->setText(Translate("Actualizar"));
  rows_[5].link->setText(Translate("Activarla"));
  // AlignRows runs after all six rows exist, because it measures every caption.
  AlignRows();

  connect(rows_[0].link, &TLink::clicked, this, [this] { LinkMasInfoDesClick(); });
  connect(rows_[1].link, &TLink::clicked, this, [this] { LinkMasInfoIntrusionesClick(); });
  connect(rows_[2].link, &TLink::clicked, this, [this] { LinkMasInfoConexInternetClick(); });
  connect(rows_[3].link, &TLink::clicked, this, [this] { LinkMasInfoVulnerabilidadesClick(); });
  connect(rows_[4].link, &TLink::clicked, this, [this] { LinkActualizarClick(); });
  connect(rows_[5].link, &TLink::clicked, this, [this] { LinkActivarActualizacionClick(); });
}

void TFrameEntrada::AlignRows() {
  // One column of state words and one of links for both sections, right after the longest
  // caption; the state column is wide enough for every word in bold.
  int captionWidth = 0;
  // Both sections share one state column and one link column, so the widest caption in either
  // section pushes both.
  for (const Row& row : rows_) captionWidth = std::max(captionWidth, row.caption->width());
  QFont bold = font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  // The state column is at least as wide as a date in the "00-00-0000" pattern, and widens to the
  // widest of the listed words, measured translated and in bold.
  int stateWidth = metrics.horizontalAdvance(QStringLiteral("00-00-0000"));
  for (const char* word :
       {TranslationMark("Activada"), TranslationMark("Desactivada"), TranslationMark("Error"),
        TranslationMark("No instalado"), TranslationMark("Desconocido"), TranslationMark("Desconocida"),
        TranslationMark("Activadas"), TranslationMark("Desactivadas")})
    stateWidth = std::max(stateWidth, metrics.horizontalAdvance(Translate(word)));
  const int stateX = kRowCaptionX + captionWidth + 12;
  const int linkX = stateX + stateWidth + 14;
  // The link column fills up to the right edge of the right part, but never narrows below 40
  // pixels, even if that crosses the edge.
  const int linkWidth = std::max(40, kRightX + kRightWidth - linkX);
  for (Row& row : rows_) {
    row.state->setGeometry(stateX, row.caption->y(), stateWidth, kRowHeight);
    row.link->setGeometry(linkX, row.caption->y(), linkWidth, kRowHeight);
  }
}
