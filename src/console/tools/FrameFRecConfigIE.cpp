/*
 * Builds and drives the browser settings recovery page. PreparePage opens TraceCleanCopies on the
 * core library's folder; when that opens, FillPage loads BrowserSettingLists and makes one
 * checkable tree row per entry, keeping the entry's index in the row's data. ShowTexts rereads
 * both values from lists_ after every change. Checked rows enable the save and restore buttons and
 * feed ForCheckedRows, and a selected row enables Modificar. Changes stay in lists_ until Aceptar
 * passes them to Accept with copies_; Cancelar goes back without that call. Programmatic tree
 * edits run under QSignalBlocker, so itemChanged reaches CheckedRowsChanged only for the user's
 * changes.
 */
#include "tools/FrameFRecConfigIE.h"

#include "controls/BitCheckBox.h"
#include "controls/TextFit.h"
#include "product/ProductModel.h"
#include "status/StatusPageWidgets.h"
#include "tools/ConfigIEHeader.h"
#include "tools/FModifConfigIE.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>

using namespace status_widgets;

namespace {
// Data role in column 0 holding the entry's index in lists_; rows are looked up through it, not
// through their position.
constexpr int kRowRole = Qt::UserRole;
// Starting widths of the three columns; the last one also stretches with the header.
constexpr int kColumnWidths[] = {86, 156, 153};
constexpr int kButtonHeight = 23, kButtonMinWidth = 75, kButtonGap = 8, kBottomButtonsY = 322;
constexpr int kLeftX = 8, kLeftWidth = 141;
}  // namespace

TFrameFRecConfigIE::TFrameFRecConfigIE(PageServices& services, QWidget* parent) : TLinkPage(services, parent) {
  setObjectName(QStringLiteral("FrameFRecConfigIE"));
  Title(Translate("Configuración de Internet Explorer"));
  QLabel* intro = label(this, "LabelIntro",
                        Translate("Puedes guardar una copia de la configuración de Internet Explorer y restaurarla "
                                  "cuando lo desees."),
                        QRect(kRightX, 38, kRightWidth, 14));
  intro->setWordWrap(true);
  // Fitted to its text, so the check box, placed 10 pixels under the intro's real bottom, does not
  // overlap it.
  FitHeightToText(intro);

  const int separator = Explanation(
      Translate("Ciertos tipos de spyware pueden alterar la configuración actual de tu navegador sin tu permiso (por "
                "ejemplo, cambiando la página de inicio, etc.)."));
  // Placed 10 pixels under the y that Explanation returns for its separator, in the left column.
  QLabel* backupHint =
      label(this, "LabelCopiaSeguridad",
            Translate("Si la configuración actual de tu navegador es correcta y deseas hacer una copia "
                      "de seguridad para poder recuperarla fácilmente en caso de que sea necesario "
                      "activa la casilla Marcar todos y haz clic en Guardar valores."),
            QRect(kLeftX, separator + 10, kLeftWidth, 40));
  backupHint->setWordWrap(true);
  backupHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FitHeightToText(backupHint);

  CheckBoxMarcarTodas = new TBitCheckBox(Translate("Marcar todas"), this);
  CheckBoxMarcarTodas->setObjectName(QStringLiteral("CheckBoxMarcarTodas"));
  CheckBoxMarcarTodas->setGeometry(kRightX, intro->y() + intro->height() + 10, kRightWidth, 17);
  FitHeightToText(CheckBoxMarcarTodas);
  connect(CheckBoxMarcarTodas, &TBitCheckBox::clicked, this, [this] { CheckBoxMarcarTodasClick(); });

  ButtonModificar = Button("ButtonModificar", Translate("Modificar"));
  ButtonGuardar = Button("ButtonGuardar", Translate("Guardar valores"));
  ButtonRestaurar = Button("ButtonRestaurar", Translate("Restaurar"));
  ButtonRestaurarOriginales = Button("ButtonRestaurarOriginales", Translate("Restaurar originales"));
  QPushButton* accept = Button("ButtonAceptar", Translate("Aceptar"));
  QPushButton* cancel = Button("ButtonCancelar", Translate("Cancelar"));
  // Action row 12 pixels above the bottom buttons: 322 - 23 - 12 = 287.
  const int actionsY = kBottomButtonsY - kButtonHeight - 12;
  int x = kRightX;
  // Laid out left to right with 8-pixel gaps, each starting disabled until rows are checked or one
  // is selected.
  for (QPushButton* button : {ButtonModificar, ButtonGuardar, ButtonRestaurar, ButtonRestaurarOriginales}) {
    button->move(x, actionsY);
    button->setEnabled(false);
    x += button->width() + kButtonGap;
  }
  // Cancelar is right-aligned at 170 + 462 = 632, and Aceptar sits 8 pixels to its left.
  cancel->move(kRightX + kRightWidth - cancel->width(), kBottomButtonsY);
  accept->move(cancel->x() - kButtonGap - accept->width(), kBottomButtonsY);

  VSTConfigIE = new QTreeWidget(this);
  VSTConfigIE->setObjectName(QStringLiteral("VSTConfigIE"));
  header_ = new TConfigIEHeader(VSTConfigIE);
  VSTConfigIE->setHeader(header_);
  header_->setStretchLastSection(true);
  VSTConfigIE->setRootIsDecorated(false);
  VSTConfigIE->setUniformRowHeights(true);
  VSTConfigIE->setSelectionMode(QAbstractItemView::SingleSelection);
  VSTConfigIE->setColumnCount(3);
  const int treeTop = CheckBoxMarcarTodas->y() + CheckBoxMarcarTodas->height() + 4;
  // The tree fills the space from just under the check box to 8 pixels above the action row.
  VSTConfigIE->setGeometry(kRightX, treeTop, kRightWidth, actionsY - 8 - treeTop);

  // Only column 0 holds the check box, so only its changes can alter which rows are checked.
  connect(VSTConfigIE, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
    if (column == 0) CheckedRowsChanged();
  });
  connect(VSTConfigIE, &QTreeWidget::itemSelectionChanged, this,
          [this] { ButtonModificar->setEnabled(!VSTConfigIE->selectedItems().isEmpty()); });
  connect(ButtonModificar, &QPushButton::clicked, this, [this] { ButtonModificarClick(); });
  // Each action button applies its BrowserSettingLists member to every checked row.
  connect(ButtonGuardar, &QPushButton::clicked, this, [this] { ForCheckedRows(&BrowserSettingLists::SaveValue); });
  connect(ButtonRestaurar, &QPushButton::clicked, this, [this] { ForCheckedRows(&BrowserSettingLists::Restore); });
  connect(ButtonRestaurarOriginales, &QPushButton::clicked, this,
          [this] { ForCheckedRows(&BrowserSettingLists::RestoreOriginal); });
  connect(accept, &QPushButton::clicked, this, [this] { ButtonAceptarClick(); });
  connect(cancel, &QPushButton::clicked, this, [this] { ButtonCancelarClick(); });
}

// Tree items go first, then the lists, then copies_.
TFrameFRecConfigIE::~TFrameFRecConfigIE() {
  VSTConfigIE->clear();
  lists_.Clear();
  copies_.reset();
}

QPushButton* TFrameFRecConfigIE::Button(const char* name, const QString& text) {
  auto* button = new QPushButton(text, this);
  button->setObjectName(QLatin1String(name));
  // At least 75 pixels wide, wider when the translated caption needs it.
  button->resize(std::max(kButtonMinWidth, button->sizeHint().width()), kButtonHeight);
  return button;
}

// Headers and widths are reset on each call, and each call opens a fresh TraceCleanCopies,
// replacing the previous one.
void TFrameFRecConfigIE::PreparePage() {
  VSTConfigIE->setHeaderLabels({Translate("Dato"), Translate("Valor actual"), Translate("Valor guardado")});
  for (int column = 0; column < 3; ++column) VSTConfigIE->setColumnWidth(column, kColumnWidths[column]);
  copies_ = std::make_unique<TraceCleanCopies>(Services().Product().CoreLibraryFolder());
  if (copies_->IsOpen()) FillPage();
}

void TFrameFRecConfigIE::FillPage() {
  // Blocks itemChanged while rows are built, so setting each check state does not run
  // CheckedRowsChanged.
  const QSignalBlocker quiet(VSTConfigIE);
  VSTConfigIE->clear();
  // The lists are filled from the product's watch list, with copies_ and ReadRegistryText passed
  // for reading.
  lists_.Load(Services().Product().BrowserWatchList(), Services().RequireAdministrator(false), *copies_,
              ReadRegistryText);
  for (int row = 0; row < lists_.RowCount(); ++row) {
    auto* item = new QTreeWidgetItem(VSTConfigIE);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    // The entry's index, read back by every later step that touches lists_.
    item->setData(0, kRowRole, row);
    item->setText(0, Translate(QString::fromStdString(lists_.Current(row).DisplayName())));
  }
  ShowTexts();
}

void TFrameFRecConfigIE::ShowTexts() {
  const QSignalBlocker quiet(VSTConfigIE);
  // Texts come from lists_ through each row's stored index; setText runs with itemChanged blocked.
  for (int i = 0; i < VSTConfigIE->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = VSTConfigIE->topLevelItem(i);
    const int row = item->data(0, kRowRole).toInt();
    item->setText(1, QString::fromStdString(lists_.Current(row).Value()));
    item->setText(2, QString::fromStdString(lists_.Saved(row).Value()));
    // Texts cut by their column can be read in full in the hint.
    for (int column = 0; column < 3; ++column) item->setToolTip(column, item->text(column));
  }
}

void TFrameFRecConfigIE::SetActionsEnabled(bool enabled) {
  for (QPushButton* button : {ButtonGuardar, ButtonRestaurar, ButtonRestaurarOriginales}) button->setEnabled(enabled);
}

// Counts the checked rows and sets the action buttons and Marcar todas. With five rows: two
// checked enables the actions and leaves the box alone, five checks it, and none clears it; an
// empty tree counts as none.
void TFrameFRecConfigIE::CheckedRowsChanged() {
  int checked = 0;
  const int rows = VSTConfigIE->topLevelItemCount();
  for (int i = 0; i < rows; ++i)
    if (VSTConfigIE->topLevelItem(i)->checkState(0) == Qt::Checked) ++checked;
  SetActionsEnabled(checked > 0);
  // A partial check leaves "Marcar todas" as it was.
  if (checked == 0)
    CheckBoxMarcarTodas->setChecked(false);
  else if (checked == rows)
    CheckBoxMarcarTodas->setChecked(true);
}

// All rows take the box's new state with signals blocked, so CheckedRowsChanged does not run once
// per row; the actions are enabled only when checking and rows exist.
void TFrameFRecConfigIE::CheckBoxMarcarTodasClick() {
  const bool all = CheckBoxMarcarTodas->isChecked();
  {
    const QSignalBlocker quiet(VSTConfigIE);
    for (int i = 0; i < VSTConfigIE->topLevelItemCount(); ++i)
      VSTConfigIE->topLevelItem(i)->setCheckState(0, all ? Qt::Checked : Qt::Unchecked);
  }
  SetActionsEnabled(all && VSTConfigIE->topLevelItemCount() > 0);
}

void TFrameFRecConfigIE::ForCheckedRows(void (BrowserSettingLists::*change)(int row)) {
  {
    const QSignalBlocker quiet(VSTConfigIE);
    for (int i = 0; i < VSTConfigIE->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = VSTConfigIE->topLevelItem(i);
      if (item->checkState(0) != Qt::Checked) continue;
      (lists_.*change)(item->data(0, kRowRole).toInt());
      item->setCheckState(0, Qt::Unchecked);
    }
  }
  // Shows the changed values; CheckedRowsChanged then finds no checked rows, disables the actions
  // and clears Marcar todas.
  ShowTexts();
  CheckedRowsChanged();
}

// Edits the first selected row, the only one under single selection.
void TFrameFRecConfigIE::ButtonModificarClick() {
  const QList<QTreeWidgetItem*> selected = VSTConfigIE->selectedItems();
  if (selected.isEmpty()) return;
  QTreeWidgetItem* item = selected.front();
  const int row = item->data(0, kRowRole).toInt();
  // Entries are limited to kMaxText characters; the dialog receives the saved value before the
  // current one, matching its constructor.
  TFModifConfigIE dialog(this, static_cast<int>(BrowserSettingEntry::kMaxText), item->text(0),
                         QString::fromStdString(lists_.Saved(row).Value()),
                         QString::fromStdString(lists_.Current(row).Value()));
  // A shower set with SetDialogShower replaces exec.
  const int result = showDialog_ ? showDialog_(dialog) : dialog.exec();
  if (result != QDialog::Accepted) return;
  // Both edited texts go into lists_; nothing is written until Aceptar.
  lists_.Modify(row, dialog.CurrentValue().toStdString(), dialog.SavedValue().toStdString());
  ShowTexts();
}

void TFrameFRecConfigIE::ButtonAceptarClick() {
  // Accept runs only when PreparePage has created copies_; the page goes back either way.
  if (copies_) lists_.Accept(*copies_, WriteRegistryText);
  Services().Navigation().GoToPreviousPage();
}

// Accept is not called, so nothing is written through copies_.
void TFrameFRecConfigIE::ButtonCancelarClick() { Services().Navigation().GoToPreviousPage(); }
