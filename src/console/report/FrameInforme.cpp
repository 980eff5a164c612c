/*
 * Builds the report page: an event filter, print, save and clear links, a five-column event grid
 * and a notice panel, with every action handed to the ReportController. FillReport turns events
 * into grid rows and keeps per-row data (icon, parsed date, event) that drawing, sorting and hints
 * read back. Hint details are rebuilt from the event on demand, and only while the event copies
 * are still alive. Saving writes the grid's texts through a scan-control text report.
 */
#include "report/FrameInforme.h"

#include "controls/DisplayColours.h"
#include "controls/Link.h"
#include "controls/PageGeometry.h"
#include "grid/RSColumns.h"
#include "grid/RSGrid.h"
#include "grid/RSGridItem.h"
#include "interfaces/BSForms.h"
#include "report/ReportController.h"
#include "report/ReportDates.h"
#include "report/ReportEventList.h"
#include "report/ReportIcons.h"
#include "report/ScanControl.h"
#include "services/Translation.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <iterator>

namespace {

// Unpacks a colour stored with red in the low byte, then green, then blue; the top byte is
// ignored.
QColor fromTColor(std::uint32_t value) {
  return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

using page_geometry::kWidth, page_geometry::kHeight, page_geometry::kLeftColumn;
constexpr int kNoticeHeight = 44;

}  // namespace

TFrameInforme::TFrameInforme(PageServices& services, ReportController& controller, QWidget* parent)
    : TPageFrame(services, parent), controller_(controller) {
  controller_.SetPage(this);
  setObjectName(QStringLiteral("FrameInforme"));
  resize(kWidth, kHeight);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  auto* show = new QLabel(Translate("Mostrar"), this);
  show->setGeometry(12, 64, kLeftColumn - 20, 16);
  filter_ = new QComboBox(this);
  filter_->setObjectName(QStringLiteral("FCBSeleccionEventos"));
  filter_->addItems({Translate("Todos los sucesos"), Translate("Sólo detecciones de virus y otras amenazas"),
                     Translate("Actualizaciones")});
  // The filter the controller keeps across visits.
  filter_->setCurrentIndex(std::clamp(controller_.Filter(), 0, 2));
  filter_->setGeometry(12, 82, kLeftColumn - 20, 22);
  filter_->view()->setMinimumWidth(300);

  TLink* print = NamedLink(this, "LinkImprimir", Translate("Imprimir"));
  TLink* save = NamedLink(this, "LinkGuardar", Translate("Guardar"));
  TLink* clear = NamedLink(this, "LinkBorrarTodo", Translate("Borrar todo"));
  print->setGeometry(12, 124, kLeftColumn - 20, 18);
  save->setGeometry(12, 146, kLeftColumn - 20, 18);
  clear->setGeometry(12, 168, kLeftColumn - 20, 18);

  title_ = new QLabel(Translate("Informe"), this);
  title_->setObjectName(QStringLiteral("LabelTituloInformes"));
  QFont titleFont = title_->font();
  titleFont.setPointSize(14);
  titleFont.setBold(true);
  title_->setFont(titleFont);
  SetTextRole(title_, TextRole::PageTitle, lowColourDisplay());
  title_->setGeometry(kLeftColumn, 8, 400, 26);
  auto* subtitle = new QLabel(Translate("Lista de sucesos"), this);
  subtitle->setObjectName(QStringLiteral("LabelSubTitulo"));
  subtitle->setGeometry(kLeftColumn, 36, 400, 18);

  grid_ = new TRSGrid(this);
  grid_->setObjectName(QStringLiteral("GridReporte"));
  // The grid stops kNoticeHeight plus 6 pixels above the bottom to leave room for the notice;
  // ShowNotice hands that room back when no notice is shown.
  grid_->setGeometry(kLeftColumn, 60, kWidth - kLeftColumn - 10, kHeight - 60 - kNoticeHeight - 6);
  grid_->SetAutoOrdenar(true);
  grid_->SetShowHint(true);
  grid_->AsignarMensajeListaVacia(Translate("No hay ningún evento registrado"));
  grid_->SetColorFondoSel(fromTColor(46690618));
  grid_->SetColorFondoSelSinFoco(fromTColor(48555236));
  struct ColumnLayout {
    const char* text;
    int width;
  };
  // The first column shows only the icon and has no caption; the other captions are marked for
  // translation here and translated as the columns are added.
  const ColumnLayout columns[] = {{"", 20},
                                  {TranslationMark("Evento"), 100},
                                  {TranslationMark("Información adicional"), 170},
                                  {TranslationMark("Fecha"), 68},
                                  {TranslationMark("Resultado"), 50}};
  for (const ColumnLayout& entry : columns) {
    TRSColumn* column = grid_->Columns()->Add();
    column->SetText(*entry.text ? Translate(entry.text) : QString());
    column->SetWidth(entry.width);
  }
  // The icon column can't be clicked for sorting or resized, and it is left out of hints.
  TRSColumn* iconColumn = grid_->Columns()->GetItem(0);
  iconColumn->SetClickPermitido(false);
  iconColumn->SetRedimensionable(false);
  iconColumn->SetIncluirEnHint(false);

  grid_->OnCompararItems = [this](TRSGridItem* a, TRSGridItem* b, int column) { return CompararItems(a, b, column); };
  grid_->OnPintarCabecera = [this](QPainter& canvas, const QRect& rect, bool, TRSColumn* column) {
    return GridReportePintarCabecera(canvas, rect, column);
  };
  grid_->OnPintarSubitem = [this](TRSGridItem* item, int column, QPainter& canvas, const QRect& rect) {
    return GridReportePintarSubitem(item, column, canvas, rect);
  };
  // The hint is the event's full detail text; an empty detail means no hint is shown.
  grid_->OnGetHintInfo = [this](TRSGrid*, TRSGridItem* item, int, QString& hint, bool& mostrar) {
    hint = DetailText(item);
    mostrar = !hint.isEmpty();
    return true;
  };

  notice_ = new QFrame(this);
  notice_->setObjectName(QStringLiteral("PanelAviso"));
  notice_->setGeometry(kLeftColumn, kHeight - kNoticeHeight - 4, kWidth - kLeftColumn - 10, kNoticeHeight);
  notice_->setFrameShape(QFrame::StyledPanel);
  auto* noticeCaption = new QLabel(QStringLiteral("<b>%1</b>").arg(Translate("Aviso").toHtmlEscaped()), notice_);
  noticeCaption->setObjectName(QStringLiteral("LabelAviso"));
  SetTextRole(noticeCaption, TextRole::NoticeCaption, lowColourDisplay());
  noticeCaption->setGeometry(8, 4, 200, 16);
  auto* knowMore = new QLabel(
      FormatOne(Translate("Para conocer más acerca de los virus y otras amenazas, pulsa <A HREF=\"%s\">aquí</A>."),
                QString()),
      notice_);
  knowMore->setObjectName(QStringLiteral("OrnHTMLConocerVirus"));
  knowMore->setGeometry(8, 22, notice_->width() - 16, 18);
  connect(knowMore, &QLabel::linkActivated, this, [this](const QString& address) {
    if (!address.isEmpty() && Services().Context().openServicePage)
      Services().Context().openServicePage(QStringLiteral("MalwareInfo"));
  });
  // Stays hidden until ShowNotice decides, on the first fill, whether any threat was seen.
  notice_->hide();

  // The filter is stored in the controller before the reload, so the reload already uses the new
  // choice.
  connect(filter_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    controller_.SetFilter(index);
    controller_.Reload();
  });
  connect(print, &TLink::clicked, this, [this] { controller_.Print(); });
  connect(save, &TLink::clicked, this, [this] { LinkGuardarClick(); });
  connect(clear, &TLink::clicked, this, [this] { controller_.Clear(); });
}

ReportRowContext TFrameInforme::RowContext() const {
  std::array<QString, 5> captions;
  for (int i = 0; i < 5; ++i) captions[std::size_t(i)] = grid_->Columns()->GetItem(i)->Text();
  return ReportRowContext(captions, int(Services().Context().productId));
}

bool TFrameInforme::FillReport(const ReportEventList& events) {
  const int language = int(Services().Context().language);
  const ReportRowContext context = RowContext();

  bool threatSeen = false;
  // Repainting is held back while the grid is emptied and refilled, and released once at the end.
  grid_->BloquearActualizacion();
  grid_->Limpiar();
  // Each grid item keeps the address of its own itemData_ entry, so the two are rebuilt together.
  itemData_.clear();
  // Kept so that DetailText can tell when the events the rows point to have gone.
  eventsAlive_ = events.CopiesAlive();
  for (const ReportEvent* event : events.Events()) {
    if (!event) continue;
    // Rows are built without their detail, which DetailText makes only when a hint is asked for;
    // events that convert to nothing get no row.
    std::optional<ReportRow> row = ConvertReportEvent(*event, context, RowDetail::Without);
    if (!row) continue;
    threatSeen = threatSeen || row->threatSeen;
    // The date text (column 3) is parsed once here so that sorting compares values, not strings.
    itemData_.push_back({row->icon, ReportDateValue(row->texts[3], language), event});
    TRSGridItem* item = grid_->AnadirItem();
    item->AsignarTextos(
        QStringList(std::make_move_iterator(row->texts.begin()), std::make_move_iterator(row->texts.begin() + 5)));
    item->AsignarDatos(&itemData_.back());
  }
  grid_->DesbloquearActualizacion();
  return threatSeen;
}

QString TFrameInforme::DetailText(TRSGridItem* item) const {
  const auto* itemData = item ? static_cast<const ReportItemData*>(item->Datos()) : nullptr;
  // Without item data, an event, or live event copies there is no detail, and so no hint.
  if (!itemData || !itemData->event || eventsAlive_.expired()) return {};
  std::optional<ReportRow> row = ConvertReportEvent(*itemData->event, RowContext(), RowDetail::With);
  return row ? row->texts[5] : QString();
}

int TFrameInforme::CompararItems(TRSGridItem* item1, TRSGridItem* item2, int column) const {
  // Every column except the date compares its lower-cased text in the locale's order, reduced to
  // -1, 0 or 1.
  if (column != 3) {
    const int order =
        QString::localeAwareCompare(item1->ObtenerTexto(column).toLower(), item2->ObtenerTexto(column).toLower());
    return order < 0 ? -1 : order > 0 ? 1 : 0;
  }
  static const ReportItemData kNone;
  const auto* a = item1->Datos() ? static_cast<const ReportItemData*>(item1->Datos()) : &kNone;
  const auto* b = item2->Datos() ? static_cast<const ReportItemData*>(item2->Datos()) : &kNone;
  if (a->date != b->date) return a->date > b->date ? 1 : -1;
  constexpr std::uint8_t kScanStart = 12, kScanEnd = 13;
  // Equal dates keep a scan's start before its end. For example, a with icon 13 and b with icon 5
  // on the same date give 1, so a sorts after b.
  if (b->icon == kScanEnd) return -1;
  if (a->icon == kScanEnd || b->icon == kScanStart) return 1;
  if (a->icon == kScanStart) return -1;
  return 0;
}

void TFrameInforme::ShowNotice(bool threatSeen) {
  // Decided on the first call only; later fills leave the notice and the grid size as they are.
  if (noticeDecided_) return;
  noticeDecided_ = true;
  if (threatSeen) {
    notice_->show();
  } else {
    QRect area = grid_->geometry();
    // Without a notice the grid grows by the panel's height plus 2 pixels into the room left for
    // it.
    area.setHeight(area.height() + kNoticeHeight + 2);
    grid_->setGeometry(area);
  }
}

bool TFrameInforme::GridReportePintarCabecera(QPainter& canvas, const QRect& rect, TRSColumn* column) {
  // Every header gets the same background and a right-hand divider, but only the icon column gets
  // a picture and returns true.
  canvas.fillRect(rect, fromTColor(48555236));
  canvas.setPen(fromTColor(44806315));
  canvas.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
  if (!column || column->Index() != 0) return false;
  const QPixmap picture = ReportHeaderIcon();
  canvas.drawPixmap(rect.center().x() - 7, rect.center().y() - 7, picture);
  return true;
}

bool TFrameInforme::GridReportePintarSubitem(TRSGridItem* item, int column, QPainter& canvas, const QRect& rect) {
  if (column != 0) return false;
  const auto* itemData = static_cast<const ReportItemData*>(item->Datos());
  if (itemData) {
    const QPixmap picture = ReportIcon(itemData->icon);
    // The icon is drawn 2 pixels inside a 19-pixel box centred in the cell. For a cell 25 wide the
    // box starts 3 pixels in, since (25 - 19) / 2 is 3.
    const QRect box(rect.left() + (rect.width() - 19) / 2, rect.top() + (rect.height() - 19) / 2, 19, 19);
    if (!picture.isNull()) canvas.drawPixmap(box.left() + 2, box.top() + 2, picture);
  }
  return true;
}

std::unique_ptr<ScanControl::TextReport> TFrameInforme::BuildTextReport() const {
  const char* captions[] = {TranslationMark("EVENTO"), TranslationMark("FECHA"), TranslationMark("RESULTADO"),
                            TranslationMark("INFORMACIÓN ADICIONAL")};
  // Report columns take grid texts 1, 3, 4 and 2: event, date, result, additional information.
  const int textIndex[] = {1, 3, 4, 2};
  int widths[] = {25, 18, 20, 55};
  // Each width starts at its minimum and grows to the longest text of its column. For example, a
  // 31-character event widens the first column from 25 to 31.
  for (int i = 0; i < grid_->ObtenerNumItems(); ++i)
    for (int c = 0; c < 4; ++c)
      widths[c] = std::max(widths[c], int(grid_->ObtenerItem(i)->ObtenerTexto(textIndex[c]).size()));
  // The UTF-8 captions live in this array so the pointers stored in columns stay valid while the
  // report is made.
  QByteArray captionBytes[4];
  ZIRSCAN_TextColumn columns[4];
  for (int c = 0; c < 4; ++c) {
    captionBytes[c] = Translate(captions[c]).toUtf8();
    columns[c] = {widths[c], captionBytes[c].constData()};
  }
  const QString shortName = Services().Branding(5);
  const QByteArray title =
      (FormatOne(Translate("Informe de incidencias de %s"), shortName) + QLatin1Char('\n')).toUtf8();
  auto report = std::make_unique<ScanControl::TextReport>(4, columns, title.constData());
  // Rows are added only while the report stays valid; an invalid report is still returned, and
  // callers check Valid.
  for (int i = 0; report->Valid() && i < grid_->ObtenerNumItems(); ++i) {
    const TRSGridItem* item = grid_->ObtenerItem(i);
    QByteArray texts[4];
    const char* row[4];
    for (int c = 0; c < 4; ++c) {
      texts[c] = item->ObtenerTexto(textIndex[c]).toUtf8();
      row[c] = texts[c].constData();
    }
    report->AddRow(row);
  }
  return report;
}

bool TFrameInforme::SaveTo(const QString& fileName) const {
  if (fileName.isEmpty()) return false;
  const std::unique_ptr<ScanControl::TextReport> report = BuildTextReport();
  return report->Valid() && report->Write(QFile::encodeName(fileName).constData());
}

void TFrameInforme::LinkGuardarClick() {
  const std::unique_ptr<ScanControl::TextReport> report = BuildTextReport();
  // The report is built before a name is asked for, so a failure shows the error without opening a
  // dialog.
  if (!report->Valid()) {
    Services().ShowMessageBox(Translate("No se pudo guardar el informe."), Translate("Guardar"), MB_ICONERROR);
    return;
  }
  QString fileName;
  // When askSaveFileName is set it replaces the dialog; an empty name from either source means
  // nothing is written.
  if (askSaveFileName) {
    fileName = askSaveFileName();
  } else {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setNameFilter(Translate("Ficheros de texto (*.txt)"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      fileName = dialog.selectedFiles().first();
  }
  // A failed write shows the same message as a report that could not be built.
  if (!fileName.isEmpty() && !report->Write(QFile::encodeName(fileName).constData()))
    Services().ShowMessageBox(Translate("No se pudo guardar el informe."), Translate("Guardar"), MB_ICONERROR);
}
