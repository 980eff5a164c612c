// What the exclusion pages (68, 69, 70) share: what they ask of the product besides their
// page services, and the look of their right part.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QRect;
class QWidget;
class TFormMain;
class TRSGrid;

struct ExclusionPagesHost {
  // Posts a message to the resident monitor's window; nothing when it has none.
  std::function<void(std::uint32_t message, std::uint32_t wParam, std::uint32_t lParam)> postMonitorMessage;
  // The scan library's chooser of files and folders: true with the chosen paths when the
  // user confirmed; false when the library or its chooser is missing or the user cancelled.
  std::function<bool(std::vector<std::string>& paths)> chooseElements;
};

// The product's host of the exclusion pages of `owner`: its monitor link and the scan library.
ExclusionPagesHost ExclusionPagesHostFor(TFormMain& owner);

namespace exclusion_pages {

// Where the right part's texts start and how wide they are.
inline constexpr int kRightX = 170, kRightWidth = 462;

QLabel* Title(QWidget* page, const char* name, const QString& text);
QLabel* Heading(QWidget* page, const char* name, const QString& text, int y);
// A word-wrapped text fitted to its height.
QLabel* Text(QWidget* page, const char* name, const QString& text, int y);
QPushButton* Button(QWidget* page, const char* name, const QString& text, const QRect& place);
// The controls of both list pages: title "Exclusiones", their text, the list grid (one column
// "Elementos a excluir", multi-selection) with "Añadir...", "Eliminar" and "Eliminar todos"
// beside it, and "Aceptar" and "Cancelar" under it.
struct ListControls {
  TRSGrid* grid;
  QPushButton* add;
  QPushButton* remove;
  QPushButton* removeAll;
  QPushButton* accept;
  QPushButton* cancel;
};
ListControls LayOutListPage(QWidget* page, const QString& text, const char* gridName, const char* acceptName,
                            const char* cancelName);
// The texts of a grid's rows, in order.
std::vector<QString> GridTexts(const TRSGrid& grid);
// Removes the selected rows (every row with all), from the last to the first.
void RemoveRows(TRSGrid& grid, bool all);

}  // namespace exclusion_pages
