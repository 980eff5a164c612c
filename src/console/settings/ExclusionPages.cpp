#include "settings/ExclusionPages.h"

#include "controls/DisplayColours.h"
#include "controls/PageGeometry.h"
#include "controls/TextFit.h"
#include "grid/RSColumns.h"
#include "grid/RSGrid.h"
#include "grid/RSGridItem.h"
#include "services/Translation.h"

#include <QLabel>
#include <QPushButton>

namespace exclusion_pages {

QLabel* Title(QWidget* page, const char* name, const QString& text) {
  auto* title = new QLabel(text, page);
  title->setObjectName(QLatin1String(name));
  QFont font = title->font();
  font.setPointSize(14);
  font.setBold(true);
  title->setFont(font);
  title->setWordWrap(true);
  SetTextRole(title, TextRole::PageTitle, lowColourDisplay());
  title->setGeometry(kRightX, 8, kRightWidth, 26);
  FitHeightToText(title);
  return title;
}

QLabel* Heading(QWidget* page, const char* name, const QString& text, int y) {
  QLabel* heading = Text(page, name, text, y);
  QFont font = heading->font();
  font.setBold(true);
  heading->setFont(font);
  FitHeightToText(heading);
  return heading;
}

QLabel* Text(QWidget* page, const char* name, const QString& text, int y) {
  auto* label = new QLabel(text, page);
  label->setObjectName(QLatin1String(name));
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setGeometry(kRightX, y, kRightWidth, 16);
  FitHeightToText(label);
  return label;
}

QPushButton* Button(QWidget* page, const char* name, const QString& text, const QRect& place) {
  auto* button = new QPushButton(text, page);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(place);
  return button;
}

ListControls LayOutListPage(QWidget* page, const QString& text, const char* gridName, const char* acceptName,
                            const char* cancelName) {
  int y = Title(page, "LabelTitulo", Translate("Exclusiones"))->geometry().bottom() + 8;
  y = Text(page, "LabelTexto", text, y)->geometry().bottom() + 8;
  const int buttonsX = kRightX + kRightWidth - 110;
  const int bottom = page_geometry::kHeight - 36;
  ListControls controls{};
  controls.grid = new TRSGrid(page);
  controls.grid->setObjectName(QLatin1String(gridName));
  controls.grid->setGeometry(kRightX, y, buttonsX - 10 - kRightX, bottom - 8 - y);
  controls.grid->SetMultiseleccion(true);
  TRSColumn* column = controls.grid->Columns()->Add();
  column->SetText(Translate("Elementos a excluir"));
  column->SetWidth(250);
  column->SetClickPermitido(false);
  controls.add = Button(page, "ButtonAnadir", Translate("Añadir..."), QRect(buttonsX, y, 110, 24));
  controls.remove = Button(page, "ButtonEliminar", Translate("Eliminar"), QRect(buttonsX, y + 30, 110, 24));
  controls.removeAll = Button(page, "ButtonEliminarTodos", Translate("Eliminar todos"), QRect(buttonsX, y + 60, 110, 24));
  controls.accept = Button(page, acceptName, Translate("Aceptar"), QRect(kRightX + kRightWidth - 190, bottom, 90, 24));
  controls.cancel = Button(page, cancelName, Translate("Cancelar"), QRect(kRightX + kRightWidth - 90, bottom, 90, 24));
  return controls;
}

std::vector<QString> GridTexts(const TRSGrid& grid) {
  std::vector<QString> texts;
  texts.reserve(static_cast<std::size_t>(grid.ObtenerNumItems()));
  for (int i = 0; i < grid.ObtenerNumItems(); ++i) texts.push_back(grid.ObtenerItem(i)->ObtenerTexto(0));
  return texts;
}

void RemoveRows(TRSGrid& grid, bool all) {
  grid.BloquearActualizacion();
  for (int i = grid.ObtenerNumItems() - 1; i >= 0; --i)
    if (all || grid.ObtenerItem(i)->Seleccionado()) grid.BorrarItem(i);
  grid.DesbloquearActualizacion();
}

}  // namespace exclusion_pages
