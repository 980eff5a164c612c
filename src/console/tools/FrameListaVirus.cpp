/*
 * Builds the known-threat search page and runs each search through the background loader. A search
 * first empties the grid a chunk per event-loop turn, then starts the loader with the search text
 * and any list kept from an earlier run. The loader's batches become grid rows, and its finish
 * callback keeps the returned list and shows either the results panel or the no-result panel. A
 * generation counter ties each queued clearing step to one search, so stopSearch or a newer search
 * makes older steps return at once. quietSelection_ marks selection changes the page makes itself,
 * so the grid's change callback ignores them.
 */
#include "tools/FrameListaVirus.h"

#include "controls/DisplayColours.h"
#include "controls/FlatEdit.h"
#include "controls/OrnHTMLLabel.h"
#include "controls/PageGeometry.h"
#include "controls/TextFit.h"
#include "grid/RSColumns.h"
#include "grid/RSGrid.h"
#include "grid/RSGridItem.h"
#include "product/ProductModel.h"
#include "report/ReportRows.h"
#include "services/AlertWindows.h"
#include "services/ShortenPath.h"
#include "tools/LinkPage.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <system_error>

namespace {

using page_geometry::kWidth, page_geometry::kHeight, page_geometry::kLeftColumn;
constexpr int kRightX = 170, kRightWidth = kWidth - kRightX - 20;
constexpr int kPanelsY = 96;
const QColor kLinkColour(0, 0, 238);
// At most this many rows are removed per event-loop turn. For example, 40000 rows take three
// turns: 40000, 23616, 7232, 0.
constexpr int kRowsRemovedPerTurn = 16384;

// A row keeps its threat's detection id plus one, so that a row without data reads as no id.
void* rowData(std::int32_t detectionId) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(detectionId) + 1); }
// Reverses rowData: a null or non-positive data value gives no id. For example, id 12 is stored as
// 13 and read back as 12.
std::optional<std::int32_t> detectionIdOf(const TRSGridItem* item) {
  const auto data = reinterpret_cast<std::intptr_t>(item->Datos());
  if (data <= 0) return std::nullopt;
  return static_cast<std::int32_t>(data - 1);
}

// Every label is wrapping and top-left aligned. Callers fit its height to the text afterwards
// where the text can vary.
QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& place) {
  auto* control = new QLabel(text, parent);
  control->setObjectName(QLatin1String(name));
  control->setWordWrap(true);
  control->setGeometry(place);
  control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return control;
}

// A points value of 0 keeps the inherited font size and only sets bold.
QLabel* boldLabel(QWidget* parent, const char* name, const QString& text, const QRect& place, int points = 0) {
  QLabel* control = label(parent, name, text, place);
  QFont font = control->font();
  font.setBold(true);
  if (points) font.setPointSize(points);
  control->setFont(font);
  return control;
}

}  // namespace

TFrameListaVirus::TFrameListaVirus(PageServices& services, QWidget* parent) : TPageFrame(services, parent) {
  setObjectName(QStringLiteral("FrameListaVirus"));
  resize(kWidth, kHeight);
  const QString product = Services().Branding(5);

  // Left column.
  boldLabel(this, "LabelHerramientas", Translate("Herramientas"), QRect(12, 12, kLeftColumn - 20, 20), 10);
  QLabel* tools = label(this, "LabelTextoHerramientas",
                        FormatOne(Translate("El área de Herramientas te ofrece un conjunto de aplicaciones que te "
                                            "permitirán actualizar %s, detectar vulnerabilidades en tu PC o gestionar "
                                            "la copia de seguridad de la configuración de Internet Explorer entre "
                                            "otras utilidades."),
                                  product),
                        QRect(12, 40, kLeftColumn - 20, 120));
  // The rescue link is placed relative to this fitted height, so the fit must come first.
  FitHeightToText(tools);
  auto* rescue = new TOrnHTMLLabel(this);
  rescue->setObjectName(QStringLiteral("OrnHTMLLabelRescue"));
  // The translated parts are HTML-escaped, so only the added anchor acts as markup in the caption.
  rescue->setCaption(
      Translate("También puedes eliminar todo rastro de las secuelas dañinas de los virus con ").toHtmlEscaped() +
      QStringLiteral("<A>") + Translate("Orvan Rescue Tool").toHtmlEscaped() + QStringLiteral("</A>"));
  // Placed 12 pixels below the fitted tools text.
  rescue->setGeometry(12, tools->geometry().bottom() + 12, kLeftColumn - 20, 60);
  FitHeightToText(rescue);
  connect(rescue, &TOrnHTMLLabel::linkClicked, this, [this] { openServicePage("OrvanRescueTool"); });

  // Content.
  QLabel* title = boldLabel(this, "LabelTitulo", Translate("Consulta los virus detectables"),
                            QRect(kRightX, 8, kRightWidth, 26), 14);
  SetTextRole(title, TextRole::PageTitle, lowColourDisplay());
  label(this, "LabelBuscar", Translate("Nombre de virus o amenaza a buscar:"), QRect(kRightX, 44, kRightWidth, 16));
  FETextoBuscar = new TFlatEdit(this);
  FETextoBuscar->setObjectName(QStringLiteral("FETextoBuscar"));
  FETextoBuscar->setGeometry(kRightX, 63, 300, 22);
  // The filter lets Return or Enter in the edit start a search (see eventFilter).
  FETextoBuscar->installEventFilter(this);
  TindraButtonBuscar = new QPushButton(Translate("Buscar"), this);
  TindraButtonBuscar->setObjectName(QStringLiteral("TindraButtonBuscar"));
  TindraButtonBuscar->setGeometry(kRightX + 310, 62, 90, 24);

  // subtitle_ and PBusqueda share the top kPanelsY. showPanels shows the subtitle only while the
  // results panel is hidden.
  subtitle_ = new QWidget(this);
  subtitle_->setObjectName(QStringLiteral("PSubtitulo"));
  subtitle_->setGeometry(kRightX, kPanelsY, kRightWidth, 120);
  boldLabel(subtitle_, "LabelVirusDetectables", Translate("Virus detectables"), QRect(0, 0, kRightWidth, 18));
  QLabel* about = label(
      subtitle_, "LabelConsultar",
      FormatOne(Translate("Permite consultar los virus y otras amenazas conocidas por esta versión de %s."), product),
      QRect(0, 22, kRightWidth, 32));
  FitHeightToText(about);
  // Shrinks the subtitle to end just below its fitted text. The no-result panel is placed from
  // this bottom.
  subtitle_->resize(kRightWidth, about->geometry().bottom() + 1);

  PBusqueda = new QWidget(this);
  PBusqueda->setObjectName(QStringLiteral("PBusqueda"));
  PBusqueda->setGeometry(kRightX, kPanelsY, kRightWidth, kHeight - kPanelsY - 40);
  OrnHTMLLabelResdultado = new TOrnHTMLLabel(PBusqueda);
  OrnHTMLLabelResdultado->setObjectName(QStringLiteral("OrnHTMLLabelResdultado"));
  OrnHTMLLabelResdultado->setGeometry(0, 0, kRightWidth, 18);
  LBVirus = new TRSGrid(PBusqueda);
  LBVirus->setObjectName(QStringLiteral("LBVirus"));
  TRSColumn* column = LBVirus->Columns()->Add();
  column->SetText(Translate("Virus detectables"));
  column->SetWidth(kRightWidth - 24);
  // The single column cannot be clicked to reorder, so rows keep the order the loader sends.
  column->SetClickPermitido(false);
  // Rows arrive in name order; the grid never sorts them.
  LBVirus->SetAutoOrdenar(false);
  // Draws an unselected row's first text as an underlined link in kLinkColour. A selected row
  // returns false without drawing anything here.
  LBVirus->OnPintarSubitem = [](TRSGridItem* item, int, QPainter& canvas, const QRect& rect) {
    if (item->Seleccionado()) return false;
    QFont font = canvas.font();
    font.setUnderline(true);
    canvas.setFont(font);
    canvas.setPen(kLinkColour);
    canvas.drawText(rect.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    item->ObtenerTexto(0));
    return true;
  };
  // Every selection change calls LBVirusClick. Changes the page makes itself are filtered out
  // there by quietSelection_.
  LBVirus->OnCambios = [this](TRSGrid*) { LBVirusClick(); };
  resultHint_ = label(PBusqueda, "LabelAmpliar",
                      Translate("Si deseas ampliar la información sobre un virus o amenaza, pulsa sobre su nombre."),
                      QRect(0, 0, kRightWidth, 30));
  PBusqueda->hide();

  PBusError = new QWidget(this);
  PBusError->setObjectName(QStringLiteral("PBusError"));
  // The no-result notice shows under the subtitle.
  PBusError->setGeometry(kRightX, subtitle_->geometry().bottom() + 12, kRightWidth, 140);
  LabelNoEnc = label(PBusError, "LabelNoEnc", QString(), QRect(0, 0, kRightWidth, 44));
  // Plain text, so the user's search text quoted in the notice is never read as markup.
  LabelNoEnc->setTextFormat(Qt::PlainText);
  OrnHTMLLabel4 = new TOrnHTMLLabel(PBusError);
  OrnHTMLLabel4->setObjectName(QStringLiteral("OrnHTMLLabel4"));
  OrnHTMLLabel4->setGeometry(0, 52, kRightWidth, 18);
  connect(OrnHTMLLabel4, &TOrnHTMLLabel::linkClicked, this, [this] { openServicePage("MalwareInfo"); });
  PBusError->hide();

  ButtonListaVirusAtras = new QPushButton(Translate("Atrás"), this);
  ButtonListaVirusAtras->setObjectName(QStringLiteral("ButtonListaVirusAtras"));
  ButtonListaVirusAtras->setGeometry(kWidth - 20 - 90, kHeight - 32, 90, 24);

  connect(TindraButtonBuscar, &QPushButton::clicked, this, [this] { TindraButtonBuscarClick(); });
  connect(ButtonListaVirusAtras, &QPushButton::clicked, this, [this] { ButtonListaVirusAtrasClick(); });

  loader_.OnBatch = [this](const std::vector<KnownThreat>& batch) { appendRows(batch); };
  // When the result carries no list, the earlier list_ is kept. searchEnded runs in either case.
  loader_.OnFinished = [this](const TThreadListaVirus::Result& result) {
    if (result.list) list_ = result.list;
    searchEnded();
  };
}

// Stops any running loader and invalidates queued clearing steps as the page goes away.
TFrameListaVirus::~TFrameListaVirus() { stopSearch(); }

// Leaving the page ends a search the same way, whatever the destination.
void TFrameListaVirus::Leaving(int) { stopSearch(); }

bool TFrameListaVirus::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FETextoBuscar && event->type() == QEvent::KeyRelease) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Only when Buscar is enabled, so Enter cannot start a search while Buscar is disabled during
    // a running one.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && TindraButtonBuscar->isEnabled()) TindraButtonBuscarClick();
  }
  return TPageFrame::eventFilter(watched, event);
}

// Marks the search as not running. The generation bump makes any queued clearThenSearch step
// return.
void TFrameListaVirus::stopSearch() {
  searching_ = false;
  ++searchGeneration_;  // a list still being emptied is left as it is
  loader_.Stop();
}

void TFrameListaVirus::TindraButtonBuscarClick() {
  const QString text = FETextoBuscar->text();
  // Empty text is ignored. starting_ blocks a nested call made while this one is still running.
  if (text.isEmpty() || starting_) return;
  starting_ = true;
  stopSearch();
  TindraButtonBuscar->setEnabled(false);
  searchText_ = text;
  searching_ = true;
  // Incremented again after stopSearch's own bump, so this search's clearing steps carry a fresh
  // number.
  clearThenSearch(++searchGeneration_);
  starting_ = false;
}

void TFrameListaVirus::clearThenSearch(unsigned generation) {
  // A step from a stopped or replaced search returns without touching the grid.
  if (generation != searchGeneration_) return;
  // A long list goes a part per event-loop turn, so that the window stays responsive.
  const int count = LBVirus->ObtenerNumItems();
  // Set so that removing rows, which can change the selection, does not open a threat page.
  quietSelection_ = true;
  LBVirus->BloquearActualizacion();
  // Removes rows from the end backwards, at most kRowsRemovedPerTurn of them per turn.
  for (int i = count - 1; i >= std::max(0, count - kRowsRemovedPerTurn); --i) LBVirus->BorrarItem(i);
  LBVirus->DesbloquearActualizacion();
  quietSelection_ = false;
  // While rows remain, the same generation is queued for the next event-loop turn and the loader
  // is not started yet.
  if (LBVirus->ObtenerNumItems() > 0) {
    QTimer::singleShot(0, this, [this, generation] { clearThenSearch(generation); });
    return;
  }
  TThreadListaVirus::Parameters parameters;
  parameters.mode = TThreadListaVirus::Mode::List;
  parameters.installFolder = Services().Context().installDir;
  parameters.searchText = searchText_;
  // Every entry read by an earlier search is searched again without reading the file.
  parameters.searchIn = list_;
  parameters.startDelay = std::chrono::milliseconds(50);
  try {
    loader_.Start(parameters);
  } catch (const std::system_error& error) {
    // No thread: "Buscar" stays disabled, as after any failed start.
    searching_ = false;
    // The loader's start error is shown in a box titled with the window's title.
    alerts::ShowExceptionBox(error, window()->windowTitle());
  }
}

// Adds one batch in the order received, with updates blocked for the whole batch. Each row's data
// holds its detection id through rowData.
void TFrameListaVirus::appendRows(const std::vector<KnownThreat>& batch) {
  quietSelection_ = true;
  LBVirus->BloquearActualizacion();
  for (const KnownThreat& threat : batch) {
    TRSGridItem* item = LBVirus->AnadirItem();
    item->AsignarTextos(QStringList{threat.name});
    item->AsignarDatos(rowData(threat.detectionId));
  }
  LBVirus->DesbloquearActualizacion();
  quietSelection_ = false;
}

// Re-enables Buscar however the loader ended. resultsShown_ is set only if the search was still
// marked running, so a stopped search does not set it.
void TFrameListaVirus::searchEnded() {
  TindraButtonBuscar->setEnabled(true);
  if (searching_) {
    searching_ = false;
    resultsShown_ = true;
  }
  const int count = LBVirus->ObtenerNumItems();
  // With no rows, the notice quotes the search text shortened to kShownSearchText (15) characters.
  // The Virus Info link is then placed 8 pixels below the fitted notice.
  if (count == 0) {
    LabelNoEnc->setText(FormatOne(Translate("No se encontraron virus o amenazas por \"%s\". Asegúrate de que el "
                                            "nombre está escrito correctamente y vuelve a intentarlo."),
                                  ShortenPath(searchText_, kShownSearchText)));
    FitHeightToText(LabelNoEnc);
    OrnHTMLLabel4->setCaption(Translate("También puedes consultar el área de <a>Virus Info en la web</a>."));
    OrnHTMLLabel4->move(0, LabelNoEnc->geometry().bottom() + 8);
    FitHeightToText(OrnHTMLLabel4);
    showPanels(false, true);
  } else {
    OrnHTMLLabelResdultado->setCaption(
        Translate("<b>Resultado</b>: %d elementos destacables").replace(QLatin1String("%d"), QString::number(count)));
    FitHeightToText(OrnHTMLLabelResdultado);
    const int gridTop = OrnHTMLLabelResdultado->geometry().bottom() + 6;
    FitHeightToText(resultHint_);
    // The hint is pinned to the bottom of PBusqueda and the grid fills the space between them. For
    // example, with the result label ending at 17 (gridTop 23), a 300-pixel panel and a 30-pixel
    // hint, the hint goes to 270 and the grid is 241 high.
    const int hintTop = PBusqueda->height() - resultHint_->height();
    resultHint_->move(0, hintTop);
    LBVirus->setGeometry(0, gridTop, kRightWidth, hintTop - 6 - gridTop);
    showPanels(true, false);
  }
  quietSelection_ = true;
  // Clears the selection quietly, so no row is left selected and no page opens.
  LBVirus->AsignarSeleccionado(nullptr);
  quietSelection_ = false;
  // Runs last, after the panels, layout and selection are settled.
  if (OnSearchShown) OnSearchShown();
}

// The no-result panel sits under the subtitle, so the two show together. The subtitle is hidden
// only while results show.
void TFrameListaVirus::showPanels(bool results, bool noResult) {
  PBusqueda->setVisible(results);
  PBusError->setVisible(noResult);
  subtitle_->setVisible(!results);
}

void TFrameListaVirus::LBVirusClick() {
  // Ignores selection changes the page makes itself.
  if (quietSelection_) return;
  TRSGridItem* item = LBVirus->ObtenerSeleccionado();
  if (!item) return;
  // The detection id was read with the name, from the same reading of the signature file.
  if (const std::optional<std::int32_t> detectionId = detectionIdOf(item))
    openServicePage("SpecificMalwareInfo", "iddeteccion=" + std::to_string(*detectionId));
  else
    openServicePage("MalwareInfo");
  // The selection is cleared quietly after the page opens, so no row stays selected, and focus
  // goes back to the search text.
  quietSelection_ = true;
  LBVirus->AsignarSeleccionado(nullptr);
  quietSelection_ = false;
  FETextoBuscar->setFocus();
}

void TFrameListaVirus::ButtonListaVirusAtrasClick() {
  // While results or the no-result notice were shown, Atrás only returns to the subtitle view. A
  // later press stops any search and goes back to the tools page.
  if (resultsShown_ || PBusqueda->isVisible() || PBusError->isVisible()) {
    resultsShown_ = false;
    showPanels(false, false);
    return;
  }
  stopSearch();
  ShowToolsPage(Services().Navigation());
}

// Does nothing when the product gives no address or the context has no openWebLink handler.
void TFrameListaVirus::openServicePage(const char* key, const std::string& extra) {
  const QString address = Services().Product().ServicePageAddress(key, extra);
  const ConsoleContext& context = Services().Context();
  if (!address.isEmpty() && context.openWebLink) context.openWebLink(address);
}
