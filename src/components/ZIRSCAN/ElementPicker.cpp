/*
 * A modal Qt dialog for choosing files and folders: a file-system tree, a path line and OK/Cancel
 * buttons. Tree selection and the typed path are kept in step, each updating the other. Elements()
 * turns the current selection into sorted native paths allowed by the mode. refreshAccept enables
 * OK only while Elements() is not empty. PickElements runs the dialog and hands back that list.
 */
#include "ElementPicker.h"

#include "ProductLanguage.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace zirscan {

namespace {

QString text(const char* spanish, const char* english) {
  return QString::fromUtf8(componentfiles::productLanguageIsSpanish() ? spanish : english);
}

// The file system with column captions in the product's language.
class PickerModel : public QFileSystemModel {
 public:
  using QFileSystemModel::QFileSystemModel;
  // Replaces only the horizontal display captions of columns 0, 1 and 3; column 2 is hidden in the
  // tree. Every other request goes to QFileSystemModel.
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
      return QFileSystemModel::headerData(section, orientation, role);
    switch (section) {
      case 0: return text("Nombre", "Name");
      case 1: return text("Tamaño", "Size");
      case 3: return text("Fecha de modificación", "Date modified");
      default: return QFileSystemModel::headerData(section, orientation, role);
    }
  }
};

}  // namespace

ElementPicker::ElementPicker(PickMode mode, QWidget* parent) : QDialog(parent), mode_(mode) {
  setObjectName(QStringLiteral("zsElementPicker"));
  setMinimumSize(600, 420);
  auto* layout = new QVBoxLayout(this);
  switch (mode) {
    case PickMode::FilesAndFolders:
      setWindowTitle(text("Seleccionar elementos", "Select items"));
      layout->addWidget(new QLabel(text("Selecciona los archivos y carpetas:", "Select the files and folders:"), this));
      break;
    case PickMode::SeveralFiles:
      setWindowTitle(text("Seleccionar archivos", "Select files"));
      layout->addWidget(new QLabel(text("Selecciona los archivos:", "Select the files:"), this));
      break;
    case PickMode::OneFile:
      setWindowTitle(text("Seleccionar archivo", "Select a file"));
      layout->addWidget(new QLabel(text("Selecciona un archivo:", "Select a file:"), this));
      break;
  }

  model_ = new PickerModel(this);
  // Hidden and system entries are listed too; "." and ".." are left out. Setting the root path to
  // the file-system root lets any absolute path be reached.
  model_->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  model_->setRootPath(QDir::rootPath());
  model_->setReadOnly(true);

  tree_ = new QTreeView(this);
  tree_->setObjectName(QStringLiteral("zsTree"));
  tree_->setModel(model_);
  tree_->setSelectionMode(mode == PickMode::OneFile ? QAbstractItemView::SingleSelection
                                                    : QAbstractItemView::ExtendedSelection);
  // Column 2 of QFileSystemModel is the file type column.
  tree_->setColumnHidden(2, true);
  tree_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  tree_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  tree_->header()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
  tree_->header()->setStretchLastSection(false);
  // Opens the tree at the home folder without selecting it, so OK starts disabled.
  const QModelIndex home = model_->index(QDir::homePath());
  tree_->selectionModel()->setCurrentIndex(home, QItemSelectionModel::NoUpdate);
  tree_->expand(home);
  tree_->scrollTo(home, QAbstractItemView::PositionAtTop);
  layout->addWidget(tree_, 1);

  path_ = new QLineEdit(this);
  path_->setObjectName(QStringLiteral("zsPath"));
  path_->setPlaceholderText(text("Escribe la ruta de un archivo o carpeta", "Type the path of a file or folder"));
  layout->addWidget(path_);

  auto* buttons = new QDialogButtonBox(this);
  accept_ = buttons->addButton(text("Aceptar", "OK"), QDialogButtonBox::AcceptRole);
  accept_->setObjectName(QStringLiteral("zsAccept"));
  QPushButton* cancel = buttons->addButton(text("Cancelar", "Cancel"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("zsCancel"));
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The path line is filled only when the user changed the selection in the tree and exactly one
  // item is chosen. A selection made by pathEdited therefore never overwrites what is being typed.
  connect(tree_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    const QStringList chosen = Elements();
    if (tree_->hasFocus() && chosen.size() == 1) path_->setText(chosen.front());
    refreshAccept();
  });
  // textEdited fires only for user edits, so setText from the selection handler does not call
  // pathEdited again.
  connect(path_, &QLineEdit::textEdited, this, &ElementPicker::pathEdited);
  refreshAccept();
}

void ElementPicker::pathEdited() {
  const QFileInfo typed(path_->text().trimmed());
  // Only an absolute path that exists selects its row. A relative or missing path clears the
  // selection, which disables OK.
  if (typed.isAbsolute() && typed.exists()) {
    const QModelIndex index = model_->index(typed.absoluteFilePath());
    tree_->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tree_->scrollTo(index);
  } else {
    tree_->selectionModel()->clearSelection();
  }
  refreshAccept();
}

void ElementPicker::refreshAccept() { accept_->setEnabled(!Elements().isEmpty()); }

QStringList ElementPicker::Elements() const {
  QModelIndexList rows = tree_->selectionModel()->selectedRows(0);
  // Rows are sorted by their full path text, whatever order they were selected in.
  std::sort(rows.begin(), rows.end(),
            [this](const QModelIndex& a, const QModelIndex& b) { return model_->filePath(a) < model_->filePath(b); });
  QStringList paths;
  for (const QModelIndex& row : rows) {
    // Outside FilesAndFolders mode, folders are dropped; in SeveralFiles, one folder and two files
    // selected yield the two file paths.
    if (mode_ != PickMode::FilesAndFolders && model_->isDir(row)) continue;
    paths << QDir::toNativeSeparators(model_->filePath(row));
  }
  // OneFile mode gives nothing rather than a choice among several files.
  if (mode_ == PickMode::OneFile && paths.size() > 1) return {};
  return paths;
}

bool PickElements(QStringList& elements, PickMode mode) {
  ElementPicker picker(mode, QApplication::activeWindow());
  // Returns false both on Cancel and when OK left no elements; elements is changed only after OK.
  if (picker.exec() != QDialog::Accepted) return false;
  elements = picker.Elements();
  return !elements.isEmpty();
}

}  // namespace zirscan
