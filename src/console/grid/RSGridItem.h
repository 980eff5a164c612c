// One row of a TRSGrid: its cell texts, selection flag and the caller's data pointer.
#pragma once

#include <QString>
#include <QStringList>

class TRSGrid;

class TRSGridItem {
 public:
  // Removes the item from its grid.
  ~TRSGridItem();
  TRSGridItem(const TRSGridItem&) = delete;
  TRSGridItem& operator=(const TRSGridItem&) = delete;

  TRSGrid* Grid() const { return grid_; }
  const QStringList& Textos() const { return texts_; }
  bool Seleccionado() const { return selected_; }
  void* Datos() const { return data_; }

  void AsignarTextos(const QStringList& texts);
  // Empty when the item has no text for that column.
  QString ObtenerTexto(int column) const;
  // Changes an existing text only.
  void AsignarTexto(int column, const QString& text);
  void AsignarDatos(void* data);
  int ObtenerIndice() const;

 private:
  friend class TRSGrid;
  explicit TRSGridItem(TRSGrid* grid) : grid_(grid) {}

  TRSGrid* const grid_;
  QStringList texts_;
  bool selected_ = false;
  void* data_ = nullptr;
};
