/*
 * Lets the user check threats to exclude from analysis, with the list filled in the background by
 * the threat loader. The first showEvent calls startFill, which clears the list and passes the
 * combo's type index, the install folder and the already-excluded names to the loader. The loader
 * hands rows back in batches through OnBatch and reports the end through OnFinished. Each row's
 * check mark is counted once, and that count decides whether Aceptar is enabled; a typed letter or
 * digit jumps to the first matching name. Both done and the destructor stop the loader.
 */
#include "settings/FormSeleccionExclusionesAnalisis.h"

#include "services/Translation.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Holds each row's threat type code, which CheckedThreats reads back; Qt::UserRole + 1 is used
// separately for the counted flag.
constexpr int kTypeRole = Qt::UserRole;

}  // namespace

TFormSeleccionExclusionesAnalisis::TFormSeleccionExclusionesAnalisis(QWidget* owner, const QStringList& excluded,
                                                                     std::string installFolder)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      excluded_(excluded),
      installFolder_(std::move(installFolder)) {
  setObjectName(QStringLiteral("FormSeleccionExclusionesAnalisis"));
  setWindowTitle(Translate("Exclusiones"));
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  resize(kMinimumWidth, kMinimumHeight);

  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(Translate("Selecciona las amenazas que serán excluídas del análisis:"), this);
  label->setWordWrap(true);
  layout->addWidget(label);

  WComboMalwareType = new QComboBox(this);
  WComboMalwareType->setObjectName(QStringLiteral("WComboMalwareType"));
  WComboMalwareType->addItems({Translate("Todos"), Translate("Programas espía (Spyware)"),
                               Translate("Herramientas de hacking"), Translate("Marcadores telefónicos (Dialers)"),
                               Translate("Bromas (Jokes)")});
  // Set before the index signal is connected below, so it starts no fill.
  WComboMalwareType->setCurrentIndex(0);
  layout->addWidget(WComboMalwareType);

  VSTExclusiones = new QTreeWidget(this);
  VSTExclusiones->setObjectName(QStringLiteral("VSTExclusiones"));
  VSTExclusiones->setHeaderHidden(true);
  VSTExclusiones->setRootIsDecorated(false);
  VSTExclusiones->setUniformRowHeights(true);
  VSTExclusiones->setSelectionMode(QAbstractItemView::ExtendedSelection);
  VSTExclusiones->installEventFilter(this);
  layout->addWidget(VSTExclusiones, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ButtonAceptar = new QPushButton(Translate("Aceptar"), this);
  ButtonAceptar->setObjectName(QStringLiteral("ButtonAceptar"));
  // Disabled until the first check mark, because checked_ starts at zero.
  ButtonAceptar->setEnabled(false);
  ButtonCancelar = new QPushButton(Translate("Cancelar"), this);
  ButtonCancelar->setObjectName(QStringLiteral("ButtonCancelar"));
  buttons->addWidget(ButtonAceptar);
  buttons->addWidget(ButtonCancelar);
  layout->addLayout(buttons);

  connect(ButtonAceptar, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(WComboMalwareType, &QComboBox::currentIndexChanged, this,
          [this](int index) { WComboMalwareTypeChange(index); });
  connect(VSTExclusiones, &QTreeWidget::itemChanged, this,
          [this](QTreeWidgetItem* item, int) { VSTExclusionesChecked(item); });

  // Each batch becomes unchecked, checkable rows that carry their type code.
  loader_.OnBatch = [this](const std::vector<KnownThreat>& batch) {
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(batch.size()));
    for (const KnownThreat& threat : batch) {
      auto* item = new QTreeWidgetItem(QStringList{threat.name});
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      item->setCheckState(0, Qt::Unchecked);
      item->setData(0, kTypeRole, threat.type);
      items.append(item);
    }
    // Signals are blocked while the rows are added, so no itemChanged reaches the check counter.
    const QSignalBlocker quiet(VSTExclusiones);
    VSTExclusiones->addTopLevelItems(items);
  };
  // The result is not used here; only OnFillEnded is told.
  loader_.OnFinished = [this](const TThreadListaVirus::Result&) {
    if (OnFillEnded) OnFillEnded();
  };
}

// The loader's callbacks capture this, so the fill is stopped before the dialog's members go away.
TFormSeleccionExclusionesAnalisis::~TFormSeleccionExclusionesAnalisis() { loader_.Stop(); }

void TFormSeleccionExclusionesAnalisis::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A fill begins only on the first show, or on a show after a fill that failed to start; later
  // shows keep the list.
  if (!filled_) startFill();
  // Focus goes to the list so that typed keys reach the event filter.
  VSTExclusiones->setFocus();
}

void TFormSeleccionExclusionesAnalisis::startFill() {
  if (starting_) return;
  starting_ = true;
  // The old fill is stopped before clearing, and the count and button are reset because clear()
  // removes checked rows without reporting them.
  loader_.Stop();
  VSTExclusiones->clear();
  checked_ = 0;
  ButtonAceptar->setEnabled(false);
  TThreadListaVirus::Parameters parameters;
  parameters.mode = TThreadListaVirus::Mode::Picker;
  parameters.installFolder = installFolder_;
  parameters.typeIndex = WComboMalwareType->currentIndex();
  parameters.excluded = excluded_;
  // filled_ takes Start's result: if the start fails, type changes start nothing and the next
  // showEvent tries again.
  filled_ = loader_.Start(parameters);
  starting_ = false;
}

void TFormSeleccionExclusionesAnalisis::WComboMalwareTypeChange(int) {
  // Before the first fill has started, a type change only changes the index that startFill will
  // later read.
  if (filled_) startFill();
}

void TFormSeleccionExclusionesAnalisis::VSTExclusionesChecked(QTreeWidgetItem* item) {
  // itemChanged also reports text changes; the count follows the check marks only.
  const bool checked = item->checkState(0) == Qt::Checked;
  // Qt::UserRole + 1 records whether this row is already in the count. For example, checking a row
  // moves the count from 0 to 1 and enables Aceptar; unchecking it goes back to 0 and disables the
  // button.
  const bool counted = item->data(0, Qt::UserRole + 1).toBool();
  if (checked == counted) return;
  item->setData(0, Qt::UserRole + 1, checked);
  checked_ += checked ? 1 : -1;
  ButtonAceptar->setEnabled(checked_ > 0);
}

void TFormSeleccionExclusionesAnalisis::jumpTo(QChar letter) {
  for (int i = 0; i < VSTExclusiones->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = VSTExclusiones->topLevelItem(i);
    const QString name = item->text(0);
    // The letter arrives lower-cased, so each name's first character is lowered too, and rows with
    // empty names are skipped. The first match in list order wins; with no match the selection
    // stays as it was.
    if (name.isEmpty() || name.front().toLower() != letter) continue;
    VSTExclusiones->clearSelection();
    VSTExclusiones->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
    VSTExclusiones->scrollToItem(item, QAbstractItemView::PositionAtTop);
    return;
  }
}

bool TFormSeleccionExclusionesAnalisis::eventFilter(QObject* watched, QEvent* event) {
  if (watched == VSTExclusiones && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Only a single character typed without Ctrl or Alt, from a to z or 0 to 9, is taken. Such a
    // key is consumed, so the list's own handling does not act on it as well; every other event
    // goes on to the base filter.
    if (text.size() == 1 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      const QChar c = text.front().toLower();
      if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
        jumpTo(c);
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFormSeleccionExclusionesAnalisis::done(int result) {
  // Stopping here covers Aceptar, Cancelar and closing the window alike.
  loader_.Stop();
  QDialog::done(result);
}

std::vector<KnownThreat> TFormSeleccionExclusionesAnalisis::CheckedThreats() const {
  std::vector<KnownThreat> out;
  for (int i = 0; i < VSTExclusiones->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = VSTExclusiones->topLevelItem(i);
    // Unchecked rows are skipped; with none checked the result is empty.
    if (item->checkState(0) != Qt::Checked) continue;
    KnownThreat threat;
    threat.type = item->data(0, kTypeRole).toInt();
    threat.name = item->text(0);
    out.push_back(threat);
  }
  return out;
}
