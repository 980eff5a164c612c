// What the exclusion pages (68, 69, 70) share besides the settings pages' side panel: what
// they ask of the product, and the layout of the two list pages.
#pragma once

#include "settings/SettingsPage.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QPushButton;
class PageServices;
class TRSGrid;

struct ExclusionPagesHost {
  // Posts a message to the resident monitor's window; nothing when it has none.
  std::function<void(std::uint32_t message, std::uint32_t wParam, std::uint32_t lParam)> postMonitorMessage;
  // The scan library's chooser of files and folders: true with the chosen paths when the
  // user confirmed; false when the library or its chooser is missing or the user cancelled.
  std::function<bool(std::vector<std::string>& paths)> chooseElements;
};

// The product's host of the exclusion pages of `owner`: its monitor link and the scan library.
ExclusionPagesHost ExclusionPagesHostFor(PageServices& services);

// A list page: title "Exclusiones", its text, the list grid (one column "Elementos a
// excluir", multi-selection) with "Añadir...", "Eliminar" and "Eliminar todos" beside it, and
// "Aceptar" and "Cancelar" under it.
class TExclusionListPage : public TSettingsPage {
  Q_OBJECT
 public:
  TExclusionListPage(PageServices& services, ExclusionPagesHost host, const QString& text, const char* gridName,
                     const char* acceptName, const char* cancelName, QWidget* parent);

  TRSGrid* Grid() const { return grid_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* RemoveButton() const { return remove_; }
  QPushButton* RemoveAllButton() const { return removeAll_; }
  QPushButton* AcceptButton() const { return accept_; }
  QPushButton* CancelButton() const { return cancel_; }

 protected:
  const ExclusionPagesHost& ExclusionHost() const { return host_; }
  // The texts of the rows, in order.
  std::vector<QString> GridTexts() const;
  // Removes the selected rows (every row with all), from the last to the first.
  void RemoveRows(bool all);

 private:
  ExclusionPagesHost host_;
  TRSGrid* grid_;
  QPushButton* add_;
  QPushButton* remove_;
  QPushButton* removeAll_;
  QPushButton* accept_;
  QPushButton* cancel_;
};
