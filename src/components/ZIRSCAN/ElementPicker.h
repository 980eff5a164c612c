// The scan library's chooser of files and folders, a Qt dialog shown inside the calling
// process's GUI application.
#pragma once

#include <QDialog>
#include <QStringList>

class QFileSystemModel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace zirscan {

class ElementPicker : public QDialog {
  Q_OBJECT

 public:
  explicit ElementPicker(QWidget* parent = nullptr);
  // The chosen files and folders, full paths in path order.
  QStringList Elements() const;

 private:
  void pathEdited();
  void refreshAccept();

  QFileSystemModel* model_;
  QTreeView* tree_;
  QLineEdit* path_;
  QPushButton* accept_;
};

// Shows the picker modally; the chosen paths, or none when the user cancelled.
bool PickElements(QStringList& elements);

}  // namespace zirscan
