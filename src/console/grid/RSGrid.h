// TRSGrid: the console's multi-column list control. A header row of columns, rows of texts
// below, single or multiple selection, sorting by header clicks, owner painting of headers
// and cells through events, an editing combo box per column and item hints.
#pragma once

#include "grid/FnsFlatSB.h"
#include "grid/RSColumns.h"
#include "grid/RSGridItem.h"

#include <QAbstractScrollArea>
#include <QCollator>
#include <QColor>
#include <QPixmap>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QTimer;

// Shift state of a pointer or key action on an item.
enum TShiftStateFlag : unsigned {
  // Flags combine by OR; ItemPulsado reads ssShift, ssCtrl and ssDouble.
  ssShift = 1u << 0,
  ssAlt = 1u << 1,
  ssCtrl = 1u << 2,
  ssLeft = 1u << 3,
  ssRight = 1u << 4,
  ssMiddle = 1u << 5,
  ssDouble = 1u << 6,
};
using TShiftState = unsigned;

// Result of TestPulsacionCabecera.
struct TPulsacionCabecera {
  int columna = -1;    // -1: no column under the point
  bool borde = false;  // in the edge zone of that column's right edge
};

class TRSGrid : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // Pixel height of every item row, and the height of the combo cell picture.
  static constexpr int kAltoItem = 21;
  // Lower bound that SetAltoCabeceras enforces.
  static constexpr int kAltoCabecerasMinimo = 17;
  // Width in pixels of the zone at a column's right edge where a header press counts as an edge
  // press.
  static constexpr int kZonaBorde = 2;
  static constexpr int kRetardoHintMs = 500;
  static constexpr int kAnchoMaximoHint = 300;
  // Single step of the horizontal scroll bar, set in the constructor.
  static constexpr int kPasoHorizontal = 8;

  explicit TRSGrid(QWidget* parent = nullptr);
  ~TRSGrid() override;

  // ---- Events (all optional) ----
  std::function<void(TRSGridItem* item)> OnItemDestroyed;
  std::function<void(TRSColumn* column)> OnClickEnColumna;
  // Three-way result for two items at the given column. It replaces the locale text comparison,
  // and CompararItems negates it for descending order.
  std::function<int(TRSGridItem* item1, TRSGridItem* item2, int columna)> OnCompararItems;
  std::function<bool(QPainter& canvas, const QRect& rect, bool pulsada, TRSColumn* column)> OnPintarCabecera;
  // Called by NotificarCambios only while no notification lock is held; cleared in the destructor.
  std::function<void(TRSGrid* grid)> OnCambios;
  std::function<bool(TRSGridItem* item, int columna, QPainter& canvas, const QRect& rect)> OnPintarSubitem;
  std::function<bool(TRSGridItem* item, int columna)> OnSubitemComboChange;
  std::function<bool(TRSGrid* sender, TRSGridItem* item, int columna, QString& hint, bool& mostrar)> OnGetHintInfo;
  // Called by ItemPulsado for presses flagged ssDouble, after selection and focus are updated.
  std::function<void(TRSGrid* sender)> OnDblClick;

  // ---- Published properties ----
  int AltoCabeceras() const { return altoCabeceras_; }
  void SetAltoCabeceras(int alto);
  // The collection is a member, so this pointer stays valid for the grid's lifetime.
  TRSColumns* Columns() { return &columns_; }
  const TRSColumns* Columns() const { return &columns_; }
  // Copies the other collection's columns into the grid's own; the argument is not kept.
  void SetColumns(const TRSColumns& columns);
  const QString& MensajeListaVacia() const { return mensajeListaVacia_; }
  void AsignarMensajeListaVacia(const QString& texto);
  QColor ColorFondoSel() const { return colorFondoSel_; }
  void SetColorFondoSel(const QColor& color);
  QColor ColorTextoSel() const { return colorTextoSel_; }
  void SetColorTextoSel(const QColor& color);
  QColor ColorFondoSelSinFoco() const { return colorFondoSelSinFoco_; }
  void SetColorFondoSelSinFoco(const QColor& color);
  QColor ColorTextoSelSinFoco() const { return colorTextoSelSinFoco_; }
  void SetColorTextoSelSinFoco(const QColor& color);
  QColor Color() const;
  // Stored as the palette's Base role, then repainted.
  void SetColor(const QColor& color);
  bool Multiseleccion() const { return multiseleccion_; }
  // Clears every selection when the mode actually changes.
  void SetMultiseleccion(bool value);
  bool AutoOrdenar() const { return autoOrdenar_; }
  // Only sets the flag; it takes effect at the next Actualizar that finds a sort pending.
  void SetAutoOrdenar(bool value) { autoOrdenar_ = value; }
  bool Transparente() const { return transparente_; }
  // Also switches the viewport's opaque-paint attribute.
  void SetTransparente(bool value);
  bool FlatSB() const { return flatSB_; }
  // On by default; toggling calls the adapter's initialize or uninitialize, then refreshes.
  void SetFlatSB(bool value);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value);

  // ---- Item list ----
  TRSGridItem* AnadirItem();
  // nullptr for an index outside 0..count-1.
  TRSGridItem* ObtenerItem(int indice) const;
  int ObtenerNumItems() const { return static_cast<int>(items_.size()); }
  int ObtenerIndiceItem(const TRSGridItem* item) const;
  // The last item returns itself; ObtenerAnterior likewise returns the first item.
  TRSGridItem* ObtenerSiguiente(TRSGridItem* item) const;
  TRSGridItem* ObtenerAnterior(TRSGridItem* item) const;
  void BorrarItem(int indice);
  void BorrarItem(TRSGridItem* item);
  // Deletes every item under both locks, so the owner gets a single OnCambios.
  void Limpiar();
  TRSGridItem* BuscarItemConDatos(const void* datos) const;
  using TFuncionItem = std::function<void(void* contexto, TRSGridItem* item)>;
  // Calls the function for each item from last to first under both locks; the function may delete
  // the item it receives.
  void ParaTodos(const TFuncionItem& funcion, void* contexto);
  // Same walk, calling the function only for items selected at the moment they are reached.
  void ParaTodosLosSeleccionados(const TFuncionItem& funcion, void* contexto);
  // True for any non-null item whose grid is this one.
  bool EsItemValido(const TRSGridItem* item) const;
  bool EsIndiceValido(int indice) const;

  // ---- Selection and focus ----
  void Seleccionar(TRSGridItem* item);
  void QuitarSeleccion(TRSGridItem* item);
  void ConmutarSeleccion(TRSGridItem* item);
  // Selects the inclusive range between two indexes in either order; exclusivo deselects
  // everything else.
  void SeleccionarRango(int primero, int ultimo, bool exclusivo);
  void SeleccionarRango(TRSGridItem* primero, TRSGridItem* ultimo, bool exclusivo);
  TRSGridItem* ObtenerSeleccionado() const;
  // Makes the given item the only selected one; nullptr clears the selection.
  void AsignarSeleccionado(TRSGridItem* item);
  int ObtenerNumItemsSeleccionados() const;
  TRSGridItem* ObtenerItemConFoco() const { return itemConFoco_; }
  void AsignarItemConFoco(TRSGridItem* item);
  // The item that Shift ranges start from, set by ItemPulsado and cleared when that item is
  // destroyed.
  TRSGridItem* ObtenerAncla() const { return ancla_; }
  // Applies a press and its shift state to selection, anchor and focus, then fires OnDblClick for
  // double presses.
  void ItemPulsado(TRSGridItem* item, TShiftState shift);

  // ---- Locks and refresh ----
  void BloquearActualizacion();
  // Pair each BloquearActualizacion with one call; the refresh happens when the count returns to
  // zero.
  void DesbloquearActualizacion();
  // True while any update lock is held.
  bool ActualizacionPendiente() const { return bloqueoActualizacion_ > 0; }
  // Fits the scroll bars, applies a pending sort if AutoOrdenar is on, and repaints; does nothing
  // while locked or during destruction.
  void Actualizar();
  // Repaint only, with the same lock and destruction checks as Actualizar.
  void Invalidar();
  void BloquearNotificacionCambios();
  void DesbloquearNotificacionCambios();
  void NotificarCambios();

  // ---- Sorting ----
  void OrdenarItems(int indiceColumna, bool ascendente);
  // Sorts items_ by the current sort column and clears the pending flag; with no column chosen,
  // nothing moves.
  void Reordenar();
  // Three-way comparison used by Reordenar, negated for descending order.
  int CompararItems(TRSGridItem* item1, TRSGridItem* item2);
  // -1 while no column is chosen.
  int ColumnaOrdenacion() const { return columnaOrden_; }
  bool OrdenAscendente() const { return ordenAscendente_; }
  bool OrdenacionPendiente() const { return ordenPendiente_; }

  // ---- Drawing and geometry ----
  void PintarCabeceras(QPainter& canvas);
  void PintarUnaCabecera(QPainter& canvas, const QRect& rect, TRSColumn* column, bool pulsada);
  void PintarMarcoCabecera(QPainter& canvas, const QRect& rect, bool pulsada);
  void PintarContenidoCabecera(QPainter& canvas, const QRect& rect, TRSColumn* column, bool pulsada);
  void PintarItems(QPainter& canvas);
  void PintarUnItem(QPainter& canvas, int indice, bool borrar);
  void PintarUnItem(TRSGridItem* item);
  QRect CalcularRectDeItem(int indice) const;
  void PintarTexto(QPainter& canvas, const QRect& rect, const QString& texto);
  void PintarMensajeListaVacia(QPainter& canvas);
  int ObtenerAlturaClienteSinCabeceras() const;
  int ObtenerCapacidadEnItems() const;
  int ObtenerCapacidadEnItemsCompletos() const;
  int ObtenerIndicePrimerVisible() const;
  int ObtenerIndiceUltimoVisible() const;
  int ObtenerIndiceUltimoVisibleEntero() const;
  bool EsItemVisible(int indice) const;
  bool EsItemVisibleEntero(int indice) const;
  void QueSeVea(TRSGridItem* item);
  TRSGridItem* ObtenerItemEnPosicion(int x, int y) const;
  int ObtenerIndiceItemEnPosicion(int x, int y) const;
  bool EsPuntoVisible(int x, int y) const;
  void TestPulsacionCabecera(TPulsacionCabecera& resultado, int x, int y) const;
  void ActualizarCabecera();
  void AjustarBarrasScroll();
  void AjustarScrollHorizontal();
  void AjustarScrollVertical();
  void AsignarPosicionScrollHorizontal(int x);
  void AsignarPosicionScrollVertical(int indice);
  int ObtenerDesplazamientoHorizontal() const { return desplazamientoH_; }
  void AjustarAnchoColumnas();
  int GetAnchuraMaxima(int indiceColumna);
  void InicializarHint();
  void PararHint();

  // ---- Combo editor ----
  void AbrirCombo(TRSGridItem* item, int indiceColumna);
  int ColumnaComboAbierto() const { return columnaCombo_; }
  // The three notifications of the open combo box.
  void ComboListaCerrada();
  void ComboSeleccionAceptada();
  void ComboSeleccionCancelada();

  // Called by the columns and the items.
  void UpdateColumns();
  void ColumnaComboAsignado(TRSColumn* column, QComboBox* combo);
  void ItemCambiado(TRSGridItem* item);

  // Fixed preferred size matching the constructor's initial resize.
  QSize sizeHint() const override { return {100, 100}; }
  // The control has been created on screen (shown once); column fitting and scrolling
  // wait for it.
  bool VentanaExiste() const { return testAttribute(Qt::WA_WState_Created); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  friend class TRSGridItem;
  // Called for each item as it is destroyed. It clears the anchor, hint and focus references and
  // erases the item from items_.
  void ItemDestruido(TRSGridItem* item);
  // Next item, else previous, else nullptr; used to pick a new focus when the focused item is
  // removed.
  TRSGridItem* BuscarUnSustituto(int indice) const;
  void QueSeVeaIndice(int indice);
  void QuitarTodasLasSelecciones(const TRSGridItem* excepto);
  void PulsacionRaton(QMouseEvent* event, bool dobleClick);
  void DibujarLineaArrastre();
  void OcultarCombos();
  void OnAccionScrollHorizontal(int accion);
  void OnValorScrollHorizontal(int valor);
  void OnValorScrollVertical(int valor);
  void OnTemporizadorHint();
  int IndiceColumnaEnX(int x) const;
  TShiftState EstadoShift(Qt::KeyboardModifiers modificadores, Qt::MouseButtons botones) const;
  const QPixmap& ImagenOrden(bool ascendente);
  QColor ColorTextoGrid() const;

  // Constructed in the initialiser list with this grid as owner.
  TRSColumns columns_;
  // Raw pointers in display order. Deleted items leave this list through ItemDestruido, and the
  // destructor deletes any left.
  std::vector<TRSGridItem*> items_;
  // Nesting counter; Actualizar and Invalidar do nothing while it is positive.
  int bloqueoActualizacion_ = 0;
  // Nesting counter; OnCambios is sent only while it is zero.
  int bloqueoNotificacion_ = 0;
  // Set at the start of the destructor to silence refreshes and focus scrolling.
  bool destruyendo_ = false;
  // Replaced by a neighbouring item when its item is destroyed.
  TRSGridItem* itemConFoco_ = nullptr;
  TRSGridItem* ancla_ = nullptr;
  // -1 means unsorted, and Reordenar then skips sorting.
  int columnaOrden_ = -1;
  bool ordenAscendente_ = true;
  // Set by AnadirItem under AutoOrdenar and by OrdenarItems; cleared only by Reordenar.
  bool ordenPendiente_ = false;
  // Locale-aware, case-insensitive text comparison, used when OnCompararItems is not set.
  QCollator collator_;

  int altoCabeceras_ = kAltoCabecerasMinimo;
  QString mensajeListaVacia_;
  QColor colorFondoSel_;
  QColor colorTextoSel_;
  QColor colorFondoSelSinFoco_;
  QColor colorTextoSelSinFoco_;
  bool multiseleccion_ = false;
  bool autoOrdenar_ = false;
  bool transparente_ = false;
  // True from the start, so the constructor initialises the adapter.
  bool flatSB_ = true;
  bool showHint_ = false;

  // Scroll model.
  int primerVisible_ = 0;
  int desplazamientoH_ = 0;
  bool ajustandoBarras_ = false;
  bool reajustarBarras_ = false;
  // Created in the constructor for this grid's own scroll bars.
  std::unique_ptr<TFnsFlatSB> flatSBFns_;

  // Column fitting.
  int anchoClienteAnterior_ = -1;
  bool ajustandoColumnas_ = false;

  // Header press and edge drag.
  int columnaPulsada_ = -1;
  bool arrastrando_ = false;
  int columnaArrastre_ = -1;
  int xInicioArrastre_ = 0;
  int xArrastre_ = 0;

  // Combo editor.
  int columnaCombo_ = -1;
  bool comboAceptado_ = false;

  // Item hint.
  QLabel* ventanaHint_ = nullptr;
  QTimer* temporizadorHint_ = nullptr;
  // Stopped through PararHint when this item is destroyed.
  TRSGridItem* itemHint_ = nullptr;
  QPoint posicionRaton_;

  QPixmap imagenAscendente_;
  QPixmap imagenDescendente_;
};
