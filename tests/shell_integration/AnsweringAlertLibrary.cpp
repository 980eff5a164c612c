// The alert-window library "BSForms.dll" as the console-process tests install it in their
// sandbox: it shows nothing and writes every window the console asks for to standard error.
// A message box is written as "message box: <caption>: <text>" and gets the answer of its
// default button (Yes for a yes/no box, else OK), as if the user pressed Enter; any other
// entry is written as "<export>: <text>" and reports success.
#include "interfaces/BSForms.h"
#include "platform/library.h"

#include <cstdint>
#include <cstdio>

namespace {

int written(const char* entry, const char* caption, const char* text) {
  std::fprintf(stderr, "%s: %s%s%s\n", entry, caption ? caption : "", caption ? ": " : "", text ? text : "");
  std::fflush(stderr);
  return 0;
}

int answered(const char* text, const char* caption, std::uint32_t style) {
  written("message box", caption ? caption : "", text);
  return (style & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
}

}  // namespace

ORVAN_EXPORT int _bsMessageBox(const char* text, const char* caption, std::uint32_t style) {
  return answered(text, caption, style);
}

ORVAN_EXPORT int _bsMessageBoxEx(const char* text, const char* caption, std::uint32_t style, std::uint32_t) {
  return answered(text, caption, style);
}

ORVAN_EXPORT int _LanzarAlerta(const char* title, const char* text, std::int32_t) {
  return written("_LanzarAlerta", title, text);
}

ORVAN_EXPORT int _LanzarAlertaEx(const char* title, const char* text, std::int32_t, std::uint32_t) {
  return written("_LanzarAlertaEx", title, text);
}

#define TEXT_WINDOW(name) \
  ORVAN_EXPORT int name(const char* text) { return written(#name, nullptr, text); }
TEXT_WINDOW(_VentanaAnalizandoDisquetes)
TEXT_WINDOW(_VentanaAvisoEspecial)
TEXT_WINDOW(_BSFORMS_VisualizarAlertasConexionInternet)
TEXT_WINDOW(_BSFORMS_VisualizarAlertasConexionInseguraInternet)
TEXT_WINDOW(_BSFORMS_FWInfoProgramaIntrusion)
TEXT_WINDOW(BSFORMS_ShowHelp)
#undef TEXT_WINDOW

#define RECORD_WINDOW(name) \
  ORVAN_EXPORT int name(const void*) { return written(#name, nullptr, nullptr); }
RECORD_WINDOW(_BSFORMS_About)
RECORD_WINDOW(_BSFORMS_Configure)
#undef RECORD_WINDOW

ORVAN_EXPORT int _BSFORMS_ShowBulletins(std::int32_t, std::int32_t, const char* customTag) {
  return written("_BSFORMS_ShowBulletins", nullptr, customTag);
}

ORVAN_EXPORT int _BSFORMS_ShowAVStatus(std::int32_t) { return written("_BSFORMS_ShowAVStatus", nullptr, nullptr); }

ORVAN_EXPORT int _QSNUI_EmptyByPID(std::uint32_t) { return written("_QSNUI_EmptyByPID", nullptr, nullptr); }

ORVAN_EXPORT int _BSFORMS_MenuKiri(void) { return written("_BSFORMS_MenuKiri", nullptr, nullptr); }
