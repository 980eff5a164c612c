// What the two exclusion list pages (69, 70) share on top of a settings page: their layout,
// the texts of their rows and the removal of rows.
#pragma once

#include "settings/SettingsPage.h"

#include <QString>

#include <vector>

class QPushButton;
class TRSGrid;

// A list page: title "Exclusiones", its text, the list grid (one column "Elementos a
// excluir", multi-selection) with "Añadir...", "Eliminar" and "Eliminar todos" beside it, and
// "Aceptar" and "Cancelar" under it.
class TExclusionListPage : public TSettingsPage {
  Q_OBJECT
 public:
  TExclusionListPage(PageServices& services, const QString& text, const char* gridName, const char* acceptName,
                     const char* cancelName, QWidget* parent);

  TRSGrid* Grid() const { return grid_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* RemoveButton() const { return remove_; }
  QPushButton* RemoveAllButton() const { return removeAll_; }
  QPushButton* AcceptButton() const { return accept_; }
  QPushButton* CancelButton() const { return cancel_; }

 protected:
  // The texts of the rows, in order.
  std::vector<QString> GridTexts() const;
  // Removes the selected rows (every row with all), from the last to the first.
  void RemoveRows(bool all);

 private:
  TRSGrid* grid_;
  QPushButton* add_;
  QPushButton* remove_;
  QPushButton* removeAll_;
  QPushButton* accept_;
  QPushButton* cancel_;
};
