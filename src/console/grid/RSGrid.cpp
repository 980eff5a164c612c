// TRSGrid: construction, properties, the item list, selection, locks and sorting.
#include "grid/RSGrid.h"

#include "grid/RSGridFont.h"
#include "grid/Sorter.h"
#include "services/Assertion.h"

#include <QLabel>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace {
// Source name passed with every assertion in this file.
constexpr const char* kFuente = "RSGrid";
}

// The pictures live in the console library's resources, which a static library must register.
static void RegistrarRecursosGrid() {
  // The function-local static runs Q_INIT_RESOURCE once per process, on the first grid
  // constructed, however many grids follow.
  static const bool registrados = [] {
    Q_INIT_RESOURCE(grid);
    return true;
  }();
  (void)registrados;
}

// columns_ gets this grid as its owner, so any column change calls back into UpdateColumns.
TRSGrid::TRSGrid(QWidget* parent) : QAbstractScrollArea(parent), columns_(this) {
  RegistrarRecursosGrid();
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setFocusPolicy(Qt::StrongFocus);
  setFont(FuenteGridPorDefecto());

  // Cells get a white background and black text whatever the platform palette.
  QPalette pal = palette();
  pal.setColor(QPalette::Base, Qt::white);
  pal.setColor(QPalette::Text, Qt::black);
  setPalette(pal);
  // The four selection colours start from the active palette so they match the system highlight
  // until a setter replaces them.
  colorFondoSel_ = pal.color(QPalette::Active, QPalette::Highlight);
  colorTextoSel_ = pal.color(QPalette::Active, QPalette::HighlightedText);
  colorFondoSelSinFoco_ = pal.color(QPalette::Active, QPalette::Button);
  colorTextoSelSinFoco_ = Qt::black;

  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  // The viewport draws its own background: no automatic fill and an opaque paint event.
  // SetTransparente reverses the opaque attribute.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent, true);

  collator_.setLocale(QLocale());
  // The default text sort is case-insensitive and follows the current locale.
  collator_.setCaseSensitivity(Qt::CaseInsensitive);

  // Horizontal arrow steps move 8 pixels; vertical steps move the bar's value by 1.
  horizontalScrollBar()->setSingleStep(kPasoHorizontal);
  verticalScrollBar()->setSingleStep(1);
  connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, &TRSGrid::OnAccionScrollHorizontal);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &TRSGrid::OnValorScrollHorizontal);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TRSGrid::OnValorScrollVertical);

  // The adapter exists for every grid. flatSB_ starts true, so InitializeFlatSB is called here,
  // and the destructor calls UninitializeFlatSB unless SetFlatSB turned it off.
  flatSBFns_ = std::make_unique<TFnsFlatSB>(this);
  if (flatSB_) flatSBFns_->InitializeFlatSB();

  InicializarHint();
  // Initial size, matching the fixed sizeHint.
  resize(100, 100);
}

TRSGrid::~TRSGrid() {
  // No events reach the owner from a grid being destroyed.
  destruyendo_ = true;
  // Both lock counters are raised and the callbacks cleared before any item is deleted. As a
  // result, each item's ItemDestruido neither repaints nor reaches the owner, and destruyendo_
  // stops it scrolling to a focus substitute.
  ++bloqueoNotificacion_;
  ++bloqueoActualizacion_;
  OnItemDestroyed = nullptr;
  OnCambios = nullptr;
  PararHint();
  while (!items_.empty()) delete items_.back();
  if (flatSB_) flatSBFns_->UninitializeFlatSB();
}

// ---- Properties ----

void TRSGrid::SetAltoCabeceras(int alto) {
  // Heights below kAltoCabecerasMinimo are raised: SetAltoCabeceras(10) gives 17.
  altoCabeceras_ = std::max(alto, kAltoCabecerasMinimo);
  Actualizar();
}

// Copies into the grid's own collection, whose Update then calls this grid's UpdateColumns.
void TRSGrid::SetColumns(const TRSColumns& columns) { columns_.Assign(columns); }

void TRSGrid::AsignarMensajeListaVacia(const QString& texto) {
  mensajeListaVacia_ = texto;
  // Only a repaint, because the message does not change scroll ranges or item order.
  Invalidar();
}

void TRSGrid::SetColorFondoSel(const QColor& color) {
  colorFondoSel_ = color;
  Actualizar();
}

void TRSGrid::SetColorTextoSel(const QColor& color) {
  colorTextoSel_ = color;
  Actualizar();
}

void TRSGrid::SetColorFondoSelSinFoco(const QColor& color) {
  colorFondoSelSinFoco_ = color;
  Actualizar();
}

void TRSGrid::SetColorTextoSelSinFoco(const QColor& color) {
  colorTextoSelSinFoco_ = color;
  Actualizar();
}

// The grid background is the palette's Base role, set to white in the constructor.
QColor TRSGrid::Color() const { return palette().color(QPalette::Base); }

void TRSGrid::SetColor(const QColor& color) {
  QPalette pal = palette();
  pal.setColor(QPalette::Base, color);
  setPalette(pal);
  Invalidar();
}

QColor TRSGrid::ColorTextoGrid() const { return palette().color(QPalette::Text); }

void TRSGrid::SetMultiseleccion(bool value) {
  if (value == multiseleccion_) return;
  multiseleccion_ = value;
  // Changing modes clears every selection, so no multiple selection survives into single mode.
  AsignarSeleccionado(nullptr);
}

void TRSGrid::SetTransparente(bool value) {
  transparente_ = value;
  // A transparent grid must not declare opaque painting, so that Qt draws the parent's background
  // beneath it.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent, !value);
  viewport()->update();
}

void TRSGrid::SetFlatSB(bool value) {
  if (value == flatSB_) return;
  flatSB_ = value;
  // With the adapter shown, both calls return 0 and only the Actualizar that follows has a visible
  // effect.
  if (flatSB_)
    flatSBFns_->InitializeFlatSB();
  else
    flatSBFns_->UninitializeFlatSB();
  Actualizar();
}

void TRSGrid::SetShowHint(bool value) {
  showHint_ = value;
  // Turning hints off also stops any pending or shown hint.
  if (!value) PararHint();
}

// ---- Item list ----

TRSGridItem* TRSGrid::AnadirItem() {
  // The item is created with this grid as owner and appended. The grid holds raw pointers, and
  // deleting an item is how it leaves items_ (see Limpiar).
  auto* item = new TRSGridItem(this);
  items_.push_back(item);
  // A new item only marks the order as pending. Actualizar sorts it in, unless an update lock
  // defers that to the final unlock.
  if (autoOrdenar_) ordenPendiente_ = true;
  Actualizar();
  return item;
}

TRSGridItem* TRSGrid::ObtenerItem(int indice) const {
  // Returns nullptr when the index is outside 0..count-1.
  if (!ORVAN_ASSERT(EsIndiceValido(indice), kFuente, "Indice < NumItems")) return nullptr;
  return items_[static_cast<std::size_t>(indice)];
}

int TRSGrid::ObtenerIndiceItem(const TRSGridItem* item) const {
  if (!ORVAN_ASSERT(item != nullptr, kFuente, "GridItem != 0")) return -1;
  if (!ORVAN_ASSERT(item->grid_ == this, kFuente, "GridItem->Grid == this")) return -1;
  const auto it = std::find(items_.begin(), items_.end(), item);
  // Also -1 when the item names this grid but is no longer in the list.
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

TRSGridItem* TRSGrid::ObtenerSiguiente(TRSGridItem* item) const {
  if (!ORVAN_ASSERT(EsItemValido(item), kFuente, "EsItemValido(GridItem)")) return nullptr;
  const int indice = ObtenerIndiceItem(item);
  // At the last item the same item comes back, not nullptr: with three items,
  // ObtenerSiguiente(items[2]) gives items[2].
  return indice + 1 < ObtenerNumItems() ? items_[static_cast<std::size_t>(indice + 1)] : item;
}

TRSGridItem* TRSGrid::ObtenerAnterior(TRSGridItem* item) const {
  if (!ORVAN_ASSERT(EsItemValido(item), kFuente, "EsItemValido(GridItem)")) return nullptr;
  const int indice = ObtenerIndiceItem(item);
  // Likewise the first item is its own predecessor.
  return indice > 0 ? items_[static_cast<std::size_t>(indice - 1)] : item;
}

void TRSGrid::BorrarItem(int indice) {
  if (!ORVAN_ASSERT(EsIndiceValido(indice), kFuente, "Indice < NumItems")) return;
  // The list is not touched here; ItemDestruido erases the item as it is deleted.
  delete items_[static_cast<std::size_t>(indice)];
}

void TRSGrid::BorrarItem(TRSGridItem* item) {
  if (!ORVAN_ASSERT(EsItemValido(item), kFuente, "EsItemValido(GridItem)")) return;
  delete item;
}

void TRSGrid::Limpiar() {
  // The locks turn one repaint and one OnCambios per item into one of each, at the final unlocks.
  BloquearNotificacionCambios();
  BloquearActualizacion();
  while (!items_.empty()) delete items_.back();
  DesbloquearActualizacion();
  DesbloquearNotificacionCambios();
}

TRSGridItem* TRSGrid::BuscarItemConDatos(const void* datos) const {
  // Linear search by data pointer; the first match in list order wins.
  for (TRSGridItem* item : items_)
    if (item->data_ == datos) return item;
  return nullptr;
}

// Last to first, so that the function may remove the item it is given.
void TRSGrid::ParaTodos(const TFuncionItem& funcion, void* contexto) {
  // An empty list or an empty function returns before any lock is taken.
  if (items_.empty() || !funcion) return;
  BloquearNotificacionCambios();
  BloquearActualizacion();
  for (int i = ObtenerNumItems() - 1; i >= 0; --i) {
    // The clamp covers callbacks that delete more than the given item. With five items, if the
    // call at i = 4 deletes items 4 and 3, the next i of 3 is clamped to 2, the new last index. If
    // the list was emptied, i becomes -1 and the loop stops.
    i = std::min(i, ObtenerNumItems() - 1);
    if (i < 0) break;
    funcion(contexto, items_[static_cast<std::size_t>(i)]);
  }
  DesbloquearActualizacion();
  DesbloquearNotificacionCambios();
}

void TRSGrid::ParaTodosLosSeleccionados(const TFuncionItem& funcion, void* contexto) {
  // Nothing selected means nothing to do, so the walk and the locks are skipped.
  if (ObtenerSeleccionado() == nullptr || !funcion) return;
  BloquearNotificacionCambios();
  BloquearActualizacion();
  for (int i = ObtenerNumItems() - 1; i >= 0; --i) {
    i = std::min(i, ObtenerNumItems() - 1);
    if (i < 0) break;
    TRSGridItem* item = items_[static_cast<std::size_t>(i)];
    // Selection is read as each item is reached, so items the function deselects further down are
    // skipped.
    if (item->selected_) funcion(contexto, item);
  }
  DesbloquearActualizacion();
  DesbloquearNotificacionCambios();
}

// Checks only the item's grid pointer, not whether it is still in items_.
bool TRSGrid::EsItemValido(const TRSGridItem* item) const { return item != nullptr && item->grid_ == this; }

bool TRSGrid::EsIndiceValido(int indice) const { return indice >= 0 && indice < ObtenerNumItems(); }

// Repaints and then notifies the owner; both are held back while the matching lock is held.
void TRSGrid::ItemCambiado(TRSGridItem*) {
  Actualizar();
  NotificarCambios();
}

// Prefers the next item, then the previous one, using indexes from before the erase. Removing
// index 2 of 5 picks index 3, removing the last (4) picks 3, and a sole item gets nullptr.
TRSGridItem* TRSGrid::BuscarUnSustituto(int indice) const {
  if (indice + 1 < ObtenerNumItems()) return items_[static_cast<std::size_t>(indice + 1)];
  if (indice > 0) return items_[static_cast<std::size_t>(indice - 1)];
  return nullptr;
}

void TRSGrid::ItemDestruido(TRSGridItem* item) {
  BloquearNotificacionCambios();
  BloquearActualizacion();
  // The owner's handler runs while the item is still listed and both locks are held.
  if (OnItemDestroyed) OnItemDestroyed(item);
  // Searched from the end: Limpiar and the destructor remove the last item each time.
  const auto it = std::find(items_.rbegin(), items_.rend(), item);
  // Converts the reverse iterator to a forward index: for the last of five items, rend - it is 5,
  // giving index 4.
  const int indice = it == items_.rend() ? -1 : static_cast<int>(items_.rend() - it) - 1;
  if (item == ancla_) ancla_ = nullptr;
  if (item == itemHint_) PararHint();
  TRSGridItem* sustituto = nullptr;
  int indiceSustituto = -1;  // its index once the item is gone
  if (item == itemConFoco_ && indice >= 0) {
    sustituto = BuscarUnSustituto(indice);
    // The substitute's index after the erase. A next item slides down into the removed index,
    // while a previous item keeps index - 1. Example: removing 2 of 5 picks old index 3, which
    // becomes index 2.
    if (sustituto) indiceSustituto = indice + 1 < ObtenerNumItems() ? indice : indice - 1;
  }
  if (indice >= 0) items_.erase(items_.begin() + indice);
  if (item == itemConFoco_) {
    itemConFoco_ = sustituto;
    // No scrolling while the grid itself is being destroyed.
    if (sustituto && !destruyendo_) QueSeVeaIndice(indiceSustituto);
  }
  DesbloquearActualizacion();
  DesbloquearNotificacionCambios();
}

// ---- Selection and focus ----

void TRSGrid::QuitarTodasLasSelecciones(const TRSGridItem* excepto) {
  // Changes only the flags; refreshing is left to the caller's unlocks.
  for (TRSGridItem* item : items_)
    if (item != excepto) item->selected_ = false;
}

void TRSGrid::Seleccionar(TRSGridItem* item) {
  if (!ORVAN_ASSERT(item != nullptr, kFuente, "UnItem != 0")) return;
  if (!ORVAN_ASSERT(item->grid_ == this, kFuente, "UnItem->Grid == this")) return;
  // An item already selected returns before the locks, so there is no repaint and no OnCambios.
  if (item->selected_) return;
  BloquearNotificacionCambios();
  BloquearActualizacion();
  // In single mode every other item loses its selection first.
  if (!multiseleccion_) QuitarTodasLasSelecciones(item);
  item->selected_ = true;
  DesbloquearActualizacion();
  DesbloquearNotificacionCambios();
}

void TRSGrid::QuitarSeleccion(TRSGridItem* item) {
  if (!ORVAN_ASSERT(item != nullptr, kFuente, "UnItem != 0")) return;
  if (!ORVAN_ASSERT(item->grid_ == this, kFuente, "UnItem->Grid == this")) return;
  if (!item->selected_) return;
  item->selected_ = false;
  // Refreshes and notifies directly, without locks. Inside ItemPulsado both calls are held back by
  // its locks.
  Actualizar();
  NotificarCambios();
}

void TRSGrid::ConmutarSeleccion(TRSGridItem* item) {
  if (!ORVAN_ASSERT(item != nullptr, kFuente, "UnItem != 0")) return;
  if (!ORVAN_ASSERT(item->grid_ == this, kFuente, "UnItem->Grid == this")) return;
  if (item->selected_)
    QuitarSeleccion(item);
  else
    Seleccionar(item);
}

void TRSGrid::SeleccionarRango(int primero, int ultimo, bool exclusivo) {
  if (!ORVAN_ASSERT(EsIndiceValido(primero), kFuente, "EsIndiceValido(Primero)")) return;
  if (!ORVAN_ASSERT(EsIndiceValido(ultimo), kFuente, "EsIndiceValido(Ultimo)")) return;
  // The ends may come in either order: (5, 2) selects 2..5 inclusive.
  const int desde = std::min(primero, ultimo);
  const int hasta = std::max(primero, ultimo);
  BloquearNotificacionCambios();
  BloquearActualizacion();
  for (int i = 0; i < ObtenerNumItems(); ++i) {
    TRSGridItem* item = items_[static_cast<std::size_t>(i)];
    if (i >= desde && i <= hasta)
      item->selected_ = true;
    else if (exclusivo)
      item->selected_ = false;
  }
  DesbloquearActualizacion();
  DesbloquearNotificacionCambios();
}

void TRSGrid::SeleccionarRango(TRSGridItem* primero, TRSGridItem* ultimo, bool exclusivo) {
  if (!ORVAN_ASSERT(EsItemValido(primero), kFuente, "EsItemValido(Primero)")) return;
  if (!ORVAN_ASSERT(EsItemValido(ultimo), kFuente, "EsItemValido(Ultimo)")) return;
  SeleccionarRango(ObtenerIndiceItem(primero), ObtenerIndiceItem(ultimo), exclusivo);
}

// With several items selected, only the first in list order is returned.
TRSGridItem* TRSGrid::ObtenerSeleccionado() const {
  for (TRSGridItem* item : items_)
    if (item->selected_) return item;
  return nullptr;
}

void TRSGrid::AsignarSeleccionado(TRSGridItem* item) {
  // nullptr is accepted and simply clears all selections.
  if (!ORVAN_ASSERT(item == nullptr || item->grid_ == this, kFuente, "UnItem == 0 || UnItem->Grid == this")) return;
  BloquearNotificacionCambios();
  BloquearActualizacion();
  QuitarTodasLasSelecciones(nullptr);
  if (item) item->selected_ = true;
  DesbloquearActualizacion();
  DesbloquearNotificacionCambios();
}

// Counts by scanning every item, so it costs one pass over the list.
int TRSGrid::ObtenerNumItemsSeleccionados() const {
  return static_cast<int>(
      std::count_if(items_.begin(), items_.end(), [](const TRSGridItem* item) { return item->selected_; }));
}

void TRSGrid::AsignarItemConFoco(TRSGridItem* item) {
  if (!ORVAN_ASSERT(item == nullptr || item->grid_ == this, kFuente, "UnItem == 0 || UnItem->Grid == this")) return;
  // Giving focus to the item that already has it returns early, without scrolling.
  if (item == itemConFoco_) return;
  itemConFoco_ = item;
  // The lock makes whatever QueSeVea changes end in a single Actualizar at the unlock.
  BloquearActualizacion();
  if (item) QueSeVea(item);
  DesbloquearActualizacion();
}

void TRSGrid::ItemPulsado(TRSGridItem* item, TShiftState shift) {
  if (!ORVAN_ASSERT(EsItemValido(item), kFuente, "EsItemValido(GridItem)")) return;
  BloquearNotificacionCambios();
  BloquearActualizacion();
  // The first press sets the anchor when there is none, so a Shift press without a previous anchor
  // selects just the pressed item.
  if (!ancla_) ancla_ = item;
  // In single mode the press toggles the item. In multi mode, Shift selects anchor..item,
  // exclusive unless Ctrl is also held, and keeps the anchor. Ctrl alone toggles the item and
  // moves the anchor there. A plain press selects only this item.
  if (!multiseleccion_) {
    ConmutarSeleccion(item);
    ancla_ = item;
  } else if (shift & ssShift) {
    SeleccionarRango(ancla_, item, (shift & ssCtrl) == 0);
  } else if (shift & ssCtrl) {
    ConmutarSeleccion(item);
    ancla_ = item;
  } else {
    SeleccionarRango(item, item, true);
    ancla_ = item;
  }
  AsignarItemConFoco(item);
  DesbloquearActualizacion();
  DesbloquearNotificacionCambios();
  // The double-click handler runs after both unlocks, so it sees the final selection and focus.
  if ((shift & ssDouble) && OnDblClick) OnDblClick(this);
}

// ---- Locks and refresh ----

void TRSGrid::BloquearActualizacion() { ++bloqueoActualizacion_; }

void TRSGrid::DesbloquearActualizacion() {
  // The counter never drops below zero. Actualizar is called on every unlock but does nothing
  // until the outermost unlock brings the count to zero.
  if (bloqueoActualizacion_ > 0) --bloqueoActualizacion_;
  Actualizar();
}

void TRSGrid::Actualizar() {
  // Order matters: the scroll bars are fitted first, then a pending sort is applied, then the
  // viewport repaints.
  if (bloqueoActualizacion_ > 0 || destruyendo_) return;
  AjustarBarrasScroll();
  // Sorting happens here only when AutoOrdenar is on; otherwise ordenPendiente_ stays set until
  // Reordenar is called.
  if (ordenPendiente_ && autoOrdenar_) Reordenar();
  Invalidar();
}

void TRSGrid::Invalidar() {
  if (bloqueoActualizacion_ > 0 || destruyendo_) return;
  viewport()->update();
}

void TRSGrid::BloquearNotificacionCambios() { ++bloqueoNotificacion_; }

void TRSGrid::DesbloquearNotificacionCambios() {
  // Each unlock tries to notify, and NotificarCambios stays silent until the count is zero.
  // Example: Limpiar called inside a caller's lock sends no OnCambios until the caller unlocks.
  if (bloqueoNotificacion_ > 0) --bloqueoNotificacion_;
  NotificarCambios();
}

void TRSGrid::NotificarCambios() {
  if (OnCambios && bloqueoNotificacion_ == 0) OnCambios(this);
}

// ---- Sorting ----

void TRSGrid::OrdenarItems(int indiceColumna, bool ascendente) {
  // A negative column index passes this check and makes Reordenar leave the list in its current
  // order.
  if (!ORVAN_ASSERT(indiceColumna < columns_.Count(), kFuente, "IndiceColumna < Columns->Count")) return;
  columnaOrden_ = indiceColumna;
  ordenAscendente_ = ascendente;
  ordenPendiente_ = true;
  Actualizar();
}

void TRSGrid::Reordenar() {
  // The list is sorted only when a column is chosen; the pending flag is cleared either way.
  if (columnaOrden_ >= 0) {
    OrdenarLista<TRSGridItem>(items_, [this](TRSGridItem* a, TRSGridItem* b) { return CompararItems(a, b); });
    Invalidar();
  }
  ordenPendiente_ = false;
}

int TRSGrid::CompararItems(TRSGridItem* item1, TRSGridItem* item2) {
  if (!ORVAN_ASSERT(item1 != nullptr, kFuente, "GridItem1 != 0")) return 0;
  if (!ORVAN_ASSERT(item2 != nullptr, kFuente, "GridItem2 != 0")) return 0;
  int resultado;
  if (OnCompararItems) {
    // A handler replaces the text comparison and receives the sort column; its result is still
    // reversed for descending order.
    resultado = OnCompararItems(item1, item2, columnaOrden_);
  } else {
    // Views of the texts: sorting compares each item many times.
    const auto texto = [this](const TRSGridItem* item) {
      // Items with fewer texts than the sort column compare as empty text.
      return columnaOrden_ >= 0 && columnaOrden_ < item->texts_.size() ? QStringView(item->texts_[columnaOrden_])
                                                                       : QStringView();
    };
    resultado = collator_.compare(texto(item1), texto(item2));
  }
  if (ordenAscendente_) return resultado;
  // Negating INT_MIN would overflow, so it maps to INT_MAX; any other result just changes sign.
  return resultado == INT_MIN ? INT_MAX : -resultado;
}
