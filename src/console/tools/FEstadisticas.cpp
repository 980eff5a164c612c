/*
 * Builds the statistics page and keeps it in step with the chosen period. A change of the combo or
 * of either picker ends in ApplyPeriod. ApplyPeriod turns the period into days with DaysOfPeriod,
 * writes those days into the pickers, reads the totals through ProductModel and hands them to
 * ShowTotals for the chart, legend and labels. The pickers exist only once PreparePage has run, so
 * ApplyPeriod and SetPickers accept them being null. The applying_ flag, shared by SetPickers and
 * the date handlers, keeps programmatic date changes from re-entering ApplyPeriod.
 */
#include "tools/FEstadisticas.h"

#include "controls/DisplayColours.h"
#include "controls/PageGeometry.h"
#include "controls/PieChart.h"
#include "controls/TextFit.h"
#include "product/ProductModel.h"
#include "services/Translation.h"
#include "status/StatusPageWidgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>

using namespace status_widgets;

namespace {

constexpr int kLeftX = 8, kLeftWidth = 141, kRightX = 170, kRightWidth = 462;
// The chart's bottom() is 62 + 170 - 1 = 231; the total label and the section headings are placed
// from it.
constexpr QRect kChart(kRightX, 62, 250, 170);
// Legend rows start at 92 and step 22, so the five entries with a legend sit at 92, 114, 136, 158
// and 180; each colour square is 11 pixels and 2 pixels below its row.
constexpr int kLegendX = 440, kLegendTop = 92, kLegendStep = 22, kSquare = 11;

// The totals shown as slices, in the order they are added, with their colours; only those
// with a legend row name one.
struct TotalKind {
  // Which total of BlockedThreatTotals the entry reads, through totals.*total.
  std::uint32_t BlockedThreatTotals::*total;
  const char* text;
  QRgb colour;
  // Object name of the legend label; null means the total gets a slice and counts in the sum but
  // has no legend row.
  const char* legend;
};
// Attacks and vulnerabilities are not listed, so they never become slices or enter the
// blocked-threat sum; ShowTotals shows them in their own labels.
const TotalKind kKinds[] = {
    {&BlockedThreatTotals::virus, TranslationMark("Virus"), qRgb(246, 31, 56), "LabelVirus"},
    {&BlockedThreatTotals::spyware, TranslationMark("Spyware"), qRgb(246, 88, 31), "LabelSpyware"},
    {&BlockedThreatTotals::unknownThreats, TranslationMark("Amenazas desconocidas"), qRgb(246, 238, 31),
     "LabelAmenazasDesconocidas"},
    {&BlockedThreatTotals::phishing, TranslationMark("Phishing"), qRgb(178, 246, 31), nullptr},
    {&BlockedThreatTotals::jokes, TranslationMark("Jokes"), qRgb(98, 136, 18), "LabelJokes"},
    {&BlockedThreatTotals::dialers, TranslationMark("Dialers"), qRgb(52, 86, 122), "LabelDialers"},
};

// A date picker with a drop-down calendar whose day is chosen there, not typed.
class TDatePicker : public QDateEdit {
 public:
  TDatePicker(QWidget* parent, const char* name) : QDateEdit(parent) {
    setObjectName(QLatin1String(name));
    setCalendarPopup(true);
    setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    // With the text read-only, the date changes only through the calendar popup or setDate.
    lineEdit()->setReadOnly(true);
    // No dateChanged handler is connected yet, so this first date triggers no reading.
    setDate(QDate(2005, 8, 5));
  }
};

// The chart shows through the magenta area of its mask: a rounded box inside its frame.
QImage chartMask(QSize size) {
  // White outside, magenta inside a rectangle inset by one pixel on each side with 10-pixel corner
  // radii; for the 250 × 170 chart that is a 248 × 168 box at (1, 1).
  QImage mask(size, QImage::Format_RGB32);
  mask.fill(Qt::white);
  QPainter painter(&mask);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 0, 255));
  painter.drawRoundedRect(QRect(QPoint(1, 1), size - QSize(2, 2)), 10, 10);
  return mask;
}

QLabel* heading(QWidget* parent, const char* name, const QString& text, QRect geometry) {
  QLabel* result = label(parent, name, text, geometry);
  setBold(result, true);
  SetTextRole(result, TextRole::NoticeCaption, lowColourDisplay());
  return result;
}

}  // namespace

const QColor TFEstadisticas::kZeroColour(240, 240, 240);

TFEstadisticas::TFEstadisticas(PageServices& services, QWidget* parent) : TPageFrame(services, parent) {
  setObjectName(QStringLiteral("FEstadisticas"));
  resize(page_geometry::kWidth, page_geometry::kHeight);

  label(this, "LabelMostrar", Translate("Mostrar"), QRect(kLeftX, 18, kLeftWidth, 14));
  periods_ = new QComboBox(this);
  periods_->setObjectName(QStringLiteral("TindraComboBoxType"));
  periods_->setGeometry(kLeftX, 34, kLeftWidth, 22);
  // The item order must follow StatisticsPeriod, since ApplyPeriod casts the current index
  // straight to it.
  for (const char* item : {TranslationMark("Todo"), TranslationMark("Último mes"), TranslationMark("Última semana"),
                           TranslationMark("Hoy"), TranslationMark("Intervalo")})
    periods_->addItem(Translate(item));
  // Chosen before currentIndexChanged is connected, so no reading happens here.
  periods_->setCurrentIndex(int(StatisticsPeriod::LastMonth));
  label(this, "LabelDesde", Translate("Desde"), QRect(kLeftX, 68, kLeftWidth, 14));
  label(this, "LabelHasta", Translate("Hasta"), QRect(kLeftX, 114, kLeftWidth, 14));

  QLabel* title = label(this, "LabelTitulo", Translate("Estadísticas"), QRect(kRightX, 10, kRightWidth, 22));
  setBold(title, true, 12);
  SetTextRole(title, TextRole::PageTitle, lowColourDisplay());
  heading(this, "LabelAmenazasBloqueadas", Translate("Amenazas bloqueadas"), QRect(kRightX, 42, kRightWidth, 14));

  chart_ = new TPieChart(this);
  chart_->setGeometry(kChart);
  chart_->setMask(chartMask(kChart.size()));

  int y = kLegendTop;
  for (const TotalKind& kind : kKinds) {
    if (!kind.legend) continue;
    auto* square = new QLabel(this);
    square->setObjectName(QLatin1String(kind.legend) + QStringLiteral("Color"));
    square->setGeometry(kLegendX, y + 2, kSquare, kSquare);
    square->setStyleSheet(QStringLiteral("background: %1; border: 1px solid #808080;").arg(QColor(kind.colour).name()));
    // legend_ gets one label per entry with a legend, in kKinds order; ShowTotals relies on that
    // order.
    legend_.push_back(label(this, kind.legend, QString(), QRect(kLegendX + kSquare + 6, y, 180, 16)));
    y += kLegendStep;
  }
  // Six pixels below the chart: y = 231 + 6 = 237.
  total_ = label(this, "LabelTotal", QString(), QRect(kRightX, kChart.bottom() + 6, kRightWidth, 16));
  setBold(total_, true);

  const int sectionsY = kChart.bottom() + 34;
  heading(this, "LabelSeccionAtaques", Translate("Ataques"), QRect(kRightX, sectionsY, 220, 14));
  attacks_ = label(this, "LabelAtaques", QString(), QRect(kRightX, sectionsY + 18, 220, 16));
  heading(this, "LabelSeccionVulnerabilidades", Translate("Vulnerabilidades"),
          QRect(kLegendX - 30, sectionsY, 220, 14));
  vulnerabilities_ = label(this, "LabelVulner", QString(), QRect(kLegendX - 30, sectionsY + 18, 220, 16));

  auto* back = new QPushButton(Translate("Atras"), this);
  back->setObjectName(QStringLiteral("WButtonAtras"));
  back->setGeometry(kRightX + kRightWidth - 75, 322, 75, 23);
  connect(back, &QPushButton::clicked, this, [this] { Services().Navigation().GoToAreaPage(); });
  // Before PreparePage this runs with no pickers; ApplyPeriod skips them and still reads and shows
  // totals.
  connect(periods_, &QComboBox::currentIndexChanged, this, [this] { ApplyPeriod(); });
}

void TFEstadisticas::PreparePage() {
  // Only the first call builds the pickers and reads; later calls return at once and leave the
  // shown totals as they are.
  if (from_) return;
  from_ = new TDatePicker(this, "DateTimePickerDesde");
  from_->setGeometry(kLeftX, 84, kLeftWidth, 22);
  to_ = new TDatePicker(this, "DateTimePickerHasta");
  to_->setGeometry(kLeftX, 130, kLeftWidth, 22);
  from_->show();
  to_->show();
  connect(from_, &QDateEdit::dateChanged, this, [this] { FromChanged(); });
  connect(to_, &QDateEdit::dateChanged, this, [this] { ToChanged(); });
  ApplyPeriod();
}

// Does nothing before PreparePage. applying_ makes FromChanged and ToChanged ignore the
// dateChanged signals these setDate calls emit, so one ApplyPeriod does not start others.
void TFEstadisticas::SetPickers(const QDate& from, const QDate& to) {
  if (!from_) return;
  applying_ = true;
  from_->setDate(from);
  to_->setDate(to);
  applying_ = false;
}

void TFEstadisticas::ApplyPeriod() {
  const auto period = static_cast<StatisticsPeriod>(periods_->currentIndex());
  const bool interval = period == StatisticsPeriod::Interval;
  const QDate pickedFrom = from_ ? from_->date() : QDate();
  const QDate pickedTo = to_ ? to_->date() : QDate();
  ProductModel& product = Services().Product();
  // The first and last recorded days are read only for All; other periods pass nullopt.
  const std::optional<CounterFileDays> recorded =
      period == StatisticsPeriod::All ? product.RecordedDays() : std::nullopt;
  const PeriodDays days = DaysOfPeriod(period, product.Today(), recorded, pickedFrom, pickedTo);
  // Outside Interval the pickers are overwritten with the period's days; in Interval they keep
  // what the user chose.
  if (!interval) SetPickers(days.from, days.to);
  if (from_) {
    from_->setEnabled(interval);
    to_->setEnabled(interval);
  }
  BlockedThreatTotals totals;
  // A reading that fails shows zero totals.
  if (!product.ReadTotals(totals, days.reading, days.from, days.to)) totals = {};
  ShowTotals(totals);
}

// When ToAfterFromChanged moves the end date, both pickers are set under the guard, and then the
// period is read once.
void TFEstadisticas::FromChanged() {
  if (applying_) return;
  const QDate to = ToAfterFromChanged(from_->date(), to_->date());
  if (to != to_->date()) SetPickers(from_->date(), to);
  ApplyPeriod();
}

// Mirror of FromChanged: FromAfterToChanged may move the start date before the single reading.
void TFEstadisticas::ToChanged() {
  if (applying_) return;
  const QDate from = FromAfterToChanged(from_->date(), to_->date());
  if (from != from_->date()) SetPickers(from, to_->date());
  ApplyPeriod();
}

void TFEstadisticas::ShowTotals(const BlockedThreatTotals& totals) {
  chart_->clear();
  // A zero-valued slice in kZeroColour always comes first; a slice follows for each non-zero
  // total, in kKinds order.
  chart_->addSlice(0, QString(), kZeroColour);
  // Six 32-bit totals summed in 64 bits cannot overflow. Example: virus 3, phishing 2 and the rest
  // 0 give the slices zero, virus 3 and phishing 2, and a sum of 5.
  std::uint64_t sum = 0;
  for (const TotalKind& kind : kKinds) {
    const std::uint32_t value = totals.*kind.total;
    sum += value;
    if (value != 0) chart_->addSlice(value, Translate(kind.text), QColor(kind.colour));
  }
  // The translated text carries a %d placeholder, replaced here rather than formatted.
  total_->setText(Translate("Total de amenazas bloqueadas: %d").replace(QLatin1String("%d"), QString::number(sum)));
  attacks_->setText(Translate("Ataques bloqueados:") + QLatin1Char(' ') + QString::number(totals.attacks));
  vulnerabilities_->setText(Translate("Vulnerabilidades detectadas:") + QLatin1Char(' ') +
                            QString::number(totals.vulnerabilities));
  // row advances only for entries with a legend, matching how legend_ was filled; zero totals
  // still get a row showing "(0)".
  std::size_t row = 0;
  for (const TotalKind& kind : kKinds) {
    if (!kind.legend) continue;
    legend_[row++]->setText(Translate(kind.text) + QStringLiteral(" (") + QString::number(totals.*kind.total) +
                            QLatin1Char(')'));
  }
}

void TFEstadisticas::paintEvent(QPaintEvent*) {
  // The left column stays transparent: the main window's gradient shows through it.
  QPainter painter(this);
  painter.fillRect(QRect(page_geometry::kLeftColumn, 0, width() - page_geometry::kLeftColumn, height()), Qt::white);
}
