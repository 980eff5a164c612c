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

// What the picker offers: files and folders, several files, or one file.
enum class PickMode { FilesAndFolders, SeveralFiles, OneFile };

class ElementPicker : public QDialog {
  Q_OBJECT

 public:
  explicit ElementPicker(PickMode mode = PickMode::FilesAndFolders, QWidget* parent = nullptr);
  // The chosen elements the mode allows, full paths in path order.
  QStringList Elements() const;

 private:
  void pathEdited();
  void refreshAccept();

  QFileSystemModel* model_;
  QTreeView* tree_;
  QLineEdit* path_;
  QPushButton* accept_;
  PickMode mode_;
};

// Shows the picker modally; the chosen paths, or none when the user cancelled.
bool PickElements(QStringList& elements, PickMode mode = PickMode::FilesAndFolders);

}  // namespace zirscan
