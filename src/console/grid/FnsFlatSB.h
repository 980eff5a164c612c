// TFnsFlatSB: the scroll-bar adapter of a control. It calls the system's flat scroll bar
// functions when the process has them and otherwise the standard scroll bar operations.
// There are no flat scroll bar functions on this platform, so the adapter always works on the
// standard scroll bars of its scroll area and HayFlatSB() reports false.
#pragma once

class QAbstractScrollArea;
class QScrollBar;

// A scroll bar's settings in the system's terms: positions min..max, of which page are seen
// at once; the position can go up to max - page + 1.
struct TScrollInfo {
  int min = 0;
  int max = 0;
  int page = 0;
  int pos = 0;
};

enum class TBarra { Horizontal, Vertical };

// Whether the process-wide table of flat scroll bar functions was filled.
bool HayFlatSB();

class TFnsFlatSB {
 public:
  explicit TFnsFlatSB(QAbstractScrollArea* area);

  // Without flat scroll bars these three return 0.
  int InitializeFlatSB();
  int UninitializeFlatSB();
  int FlatSB_GetScrollProp(int propiedad, int* valor);
  int FlatSB_SetScrollProp(int propiedad, int valor, bool redibujar);

  bool FlatSB_EnableScrollBar(TBarra barra, bool habilitar);
  bool FlatSB_ShowScrollBar(TBarra barra, bool mostrar);
  bool FlatSB_GetScrollInfo(TBarra barra, TScrollInfo& info) const;
  int FlatSB_SetScrollInfo(TBarra barra, const TScrollInfo& info);
  int FlatSB_GetScrollPos(TBarra barra) const;
  int FlatSB_SetScrollPos(TBarra barra, int pos);
  bool FlatSB_GetScrollRange(TBarra barra, int& min, int& max) const;
  bool FlatSB_SetScrollRange(TBarra barra, int min, int max);

 private:
  QScrollBar* Barra(TBarra barra) const;
  QAbstractScrollArea* area_;
};
