// The columns of a TRSGrid: caption, width, header behaviour, cell font, hint inclusion and
// an optional editing combo box, with their pixel edges kept by the collection.
#pragma once

#include <QComboBox>
#include <QFont>
#include <QImage>
#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class TRSColumns;
class TRSGrid;

class TRSColumn {
 public:
  static constexpr int kAnchoMinimo = 20;
  static constexpr int kAnchoPorDefecto = 50;

  ~TRSColumn();
  TRSColumn(const TRSColumn&) = delete;
  TRSColumn& operator=(const TRSColumn&) = delete;

  const QString& Text() const { return text_; }
  void SetText(const QString& text);
  // The caption, or the collection's default display name when there is none.
  QString GetDisplayName() const;

  int Width() const { return width_; }
  void SetWidth(int width);  // raised to at least kAnchoMinimo

  bool ClickPermitido() const { return clickPermitido_; }
  void SetClickPermitido(bool value) { clickPermitido_ = value; }
  bool Redimensionable() const { return redimensionable_; }
  void SetRedimensionable(bool value) { redimensionable_ = value; }

  const QFont& Font() const { return font_; }
  void AsignarFont(const QFont& font);  // also sets UsarFontPropio
  bool UsarFontPropio() const { return usarFontPropio_; }
  void SetUsarFontPropio(bool value);
  bool HayQueGuardarFont() const { return usarFontPropio_; }

  bool IncluirEnHint() const { return incluirEnHint_; }
  void SetIncluirEnHint(bool value) { incluirEnHint_ = value; }

  // The editing combo box of this column's cells. The grid becomes its parent; when it is
  // destroyed the column forgets it.
  QComboBox* ComboBox() const { return comboBox_.data(); }
  void SetComboBox(QComboBox* combo);

  int Left() const { return left_; }
  int Right() const { return right_; }
  int Index() const;
  TRSColumns* Collection() const { return collection_; }

  // The combo cell picture, loaded when first needed.
  const QImage& ImagenCombo();

  // Copies caption, width, click and resize flags, font and UsarFontPropio.
  void Assign(const TRSColumn& other);

 private:
  friend class TRSColumns;
  explicit TRSColumn(TRSColumns* collection);
  void Changed();
  void ForgetCombo();

  TRSColumns* collection_;
  QString text_;
  int width_ = kAnchoPorDefecto;
  bool clickPermitido_ = true;
  bool redimensionable_ = true;
  QFont font_;
  bool usarFontPropio_ = false;
  bool incluirEnHint_ = true;
  QPointer<QComboBox> comboBox_;
  QMetaObject::Connection comboDestroyed_;
  QImage imagenCombo_;
  int left_ = 0;
  int right_ = kAnchoPorDefecto;
};

class TRSColumns {
 public:
  explicit TRSColumns(TRSGrid* owner = nullptr);
  ~TRSColumns();
  TRSColumns(const TRSColumns&) = delete;
  TRSColumns& operator=(const TRSColumns&) = delete;

  TRSGrid* GetOwner() const { return owner_; }
  int Count() const { return static_cast<int>(columns_.size()); }

  TRSColumn* Add();
  TRSColumn* Insert(int index);
  TRSColumn* GetItem(int index) const;
  void SetItem(int index, const TRSColumn& column);
  void Delete(int index);
  void Clear();
  // Replaces every column by a copy of the other collection's.
  void Assign(const TRSColumns& other);

  // Left and right edges of every column, and the total width.
  void RecalcularDimensiones();
  int AnchoTotal() const { return anchoTotal_; }

  int IndexOf(const TRSColumn* column) const;

 private:
  friend class TRSColumn;
  void Update();

  TRSGrid* owner_;
  std::vector<std::unique_ptr<TRSColumn>> columns_;
  int anchoTotal_ = 0;
};
