/*
 * Implements the column records of a grid and the collection that owns them. Each column reports a
 * visible change through Changed to its collection. The collection's Update recomputes the left
 * and right pixel edges of all columns, then asks the owning grid to refresh its columns. The
 * collection owns its columns through unique pointers, so Delete and Clear destroy them, and only
 * the collection can construct a column. A column keeps a guarded pointer to its combo box and a
 * connection to that box's destroyed signal, so it forgets a box deleted elsewhere.
 */
#include "grid/RSColumns.h"

#include "grid/RSGrid.h"
#include "grid/RSGridFont.h"

#include <QComboBox>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

namespace {
constexpr int kAnchoImagenCombo = 38;
}

TRSColumn::TRSColumn(TRSColumns* collection) : collection_(collection), font_(FuenteGridPorDefecto()) {}

// Cuts the destroyed-signal connection whose lambda captures this column, so a combo box that
// outlives the column does not call into it.
TRSColumn::~TRSColumn() { QObject::disconnect(comboDestroyed_); }

void TRSColumn::SetText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  Changed();
}

QString TRSColumn::GetDisplayName() const { return text_.isEmpty() ? QStringLiteral("TRSColumn") : text_; }

void TRSColumn::SetWidth(int width) {
  // Widths are raised before the equality check, so SetWidth(5) on a column already 20 wide
  // changes nothing and sends no Changed.
  width = std::max(width, kAnchoMinimo);
  if (width == width_) return;
  width_ = width;
  Changed();
}

void TRSColumn::AsignarFont(const QFont& font) {
  font_ = font;
  usarFontPropio_ = true;
  Changed();
}

void TRSColumn::SetUsarFontPropio(bool value) {
  if (value == usarFontPropio_) return;
  usarFontPropio_ = value;
  Changed();
}

void TRSColumn::SetComboBox(QComboBox* combo) {
  if (combo == comboBox_) return;
  // The previous box's connection is cut first, so only the current box can clear this column.
  QObject::disconnect(comboDestroyed_);
  comboBox_ = combo;
  if (combo) {
    comboDestroyed_ = QObject::connect(combo, &QObject::destroyed, [this] { ForgetCombo(); });
    if (TRSGrid* grid = collection_ ? collection_->GetOwner() : nullptr) grid->ColumnaComboAsignado(this, combo);
  }
}

void TRSColumn::ForgetCombo() {
  QObject::disconnect(comboDestroyed_);
  comboBox_ = nullptr;
  imagenCombo_ = QImage();
}

int TRSColumn::Index() const { return collection_ ? collection_->IndexOf(this) : -1; }

const QImage& TRSColumn::ImagenCombo() {
  // The SVG is rendered once into a transparent image kAnchoImagenCombo by one item height (38 x
  // 21). Later calls return the cached image until ForgetCombo clears it.
  if (imagenCombo_.isNull()) {
    QSvgRenderer renderer(QStringLiteral(":/grid/BMP_COMBO.svg"));
    imagenCombo_ = QImage(kAnchoImagenCombo, TRSGrid::kAltoItem, QImage::Format_ARGB32_Premultiplied);
    imagenCombo_.fill(Qt::transparent);
    QPainter painter(&imagenCombo_);
    renderer.render(&painter);
  }
  return imagenCombo_;
}

void TRSColumn::Assign(const TRSColumn& other) {
  // Self-assignment returns early; a single Changed follows all the copies, so the collection
  // recomputes only once.
  if (&other == this) return;
  text_ = other.text_;
  width_ = other.width_;
  clickPermitido_ = other.clickPermitido_;
  redimensionable_ = other.redimensionable_;
  font_ = other.font_;
  usarFontPropio_ = other.usarFontPropio_;
  Changed();
}

void TRSColumn::Changed() {
  if (collection_) collection_->Update();
}

TRSColumns::TRSColumns(TRSGrid* owner) : owner_(owner) {}

TRSColumns::~TRSColumns() = default;

TRSColumn* TRSColumns::Add() { return Insert(Count()); }

TRSColumn* TRSColumns::Insert(int index) {
  // Out-of-range indexes are clamped: Insert(-3) inserts at the front, and Insert(100) on four
  // columns appends at index 4.
  index = std::clamp(index, 0, Count());
  // The column constructor is private to this friend class, so std::make_unique cannot reach it
  // and the column is built with new.
  auto column = std::unique_ptr<TRSColumn>(new TRSColumn(this));
  TRSColumn* raw = column.get();
  columns_.insert(columns_.begin() + index, std::move(column));
  Update();
  return raw;
}

TRSColumn* TRSColumns::GetItem(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return columns_[static_cast<std::size_t>(index)].get();
}

void TRSColumns::SetItem(int index, const TRSColumn& column) {
  if (TRSColumn* target = GetItem(index)) target->Assign(column);
}

void TRSColumns::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  columns_.erase(columns_.begin() + index);
  Update();
}

void TRSColumns::Clear() {
  if (columns_.empty()) return;
  columns_.clear();
  Update();
}

void TRSColumns::Assign(const TRSColumns& other) {
  if (&other == this) return;
  // Existing columns are destroyed first. Fields are set directly rather than through the setters,
  // so only the single Update at the end recomputes and notifies the grid.
  columns_.clear();
  for (const auto& column : other.columns_) {
    columns_.push_back(std::unique_ptr<TRSColumn>(new TRSColumn(this)));
    TRSColumn* copy = columns_.back().get();
    copy->text_ = column->text_;
    copy->width_ = column->width_;
    copy->clickPermitido_ = column->clickPermitido_;
    copy->redimensionable_ = column->redimensionable_;
    copy->font_ = column->font_;
    copy->usarFontPropio_ = column->usarFontPropio_;
  }
  Update();
}

void TRSColumns::RecalcularDimensiones() {
  // Columns are laid end to end from 0: widths 50, 30 and 40 give edges 0..50, 50..80 and 80..120,
  // and a total of 120.
  int total = 0;
  for (const auto& column : columns_) {
    column->left_ = total;
    column->right_ = total + column->width_;
    total += column->width_;
  }
  anchoTotal_ = total;
}

int TRSColumns::IndexOf(const TRSColumn* column) const {
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].get() == column) return static_cast<int>(i);
  return -1;
}

void TRSColumns::Update() {
  // Edges are recomputed before the owner is told, so UpdateColumns sees current Left, Right and
  // AnchoTotal values.
  RecalcularDimensiones();
  if (owner_) owner_->UpdateColumns();
}
