// Alert-window library "BSForms.dll": the product's own message boxes (with a small HTML
// subset in their text), the about box, the bulletins window and the alert windows of the
// resident protections. Texts are UTF-8. Every export uses the C calling convention.
#pragma once

#include <cstdint>

// Message-box styles and answers, numbered as the system message box numbers them.
#ifndef MB_OK
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_YESNO 0x00000004u
#define MB_ICONERROR 0x00000010u
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONWARNING 0x00000030u
#define MB_ICONINFORMATION 0x00000040u
#define MB_TYPEMASK 0x0000000Fu
#define MB_ICONMASK 0x000000F0u
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7
#endif

// Window class under which the alert windows (_LanzarAlerta, _LanzarAlertaEx) are found from
// other processes while they are shown; their caption is the alert's title.
#define BSFORMS_ALERT_WINDOW_CLASS "TFormAlerta"

// _bsMessageBox returns this when the user clicked a link of the text.
#define BSFORMS_IDLINK 1000

// The about record: six little-endian 32-bit words (pointers of the reserved word are not
// read by the library).
#define BSFORMS_ABOUT_RECORD_SIZE 24
#define BSFORMS_ABOUT_OFFSET_SIZE 0
#define BSFORMS_ABOUT_OFFSET_PRODUCT_ID 4
#define BSFORMS_ABOUT_OFFSET_EDITION 16
#define BSFORMS_ABOUT_OFFSET_TECHNOLOGIES 20

// The configure record: three little-endian 32-bit words (size 12, reserved 0, section).
#define BSFORMS_CONFIGURE_RECORD_SIZE 12
#define BSFORMS_CONFIGURE_BLOCKED_PROGRAMS 3

extern "C" {

// Modal box with the text rendered as HTML ("<BR>", "<B>".."</B>", <A HREF="">..</A>).
// Returns IDOK, IDYES, IDNO, IDCANCEL or BSFORMS_IDLINK.
typedef int (*BSForms_MessageBoxFn)(const char* text, const char* caption, std::uint32_t style);
typedef int (*BSForms_MessageBoxExFn)(const char* text, const char* caption, std::uint32_t style,
                                      std::uint32_t timeoutMs);
// About box: product, version and edition. Returns 0, or 87 for a bad record.
typedef int (*BSForms_AboutFn)(const void* record);
// Bulletins window of the product (technologies: 1 when an unknown-threat technology is
// installed). Returns 0.
typedef int (*BSForms_ShowBulletinsFn)(std::int32_t productId, std::int32_t technologies, const char* customTag);
// Alert-options window; record as above. Returns 0, or 87 for a bad record.
typedef int (*BSForms_ConfigureFn)(const void* record);
// Non-modal alert window of a resident protection (title, HTML text, kind 0 info, 1 warning,
// 2 threat). Returns 0.
typedef int (*BSForms_LanzarAlertaFn)(const char* title, const char* text, std::int32_t kind);
typedef int (*BSForms_LanzarAlertaExFn)(const char* title, const char* text, std::int32_t kind,
                                        std::uint32_t timeoutMs);
// Small windows of the other product programs. Each returns 0.
typedef int (*BSForms_TextWindowFn)(const char* text);
typedef int (*BSForms_StatusFn)(std::int32_t level);
typedef int (*BSForms_PidFn)(std::uint32_t pid);
typedef int (*BSForms_VoidFn)(void);

}  // extern "C"

// Export names, in the order the console resolves them.
#define BSFORMS_EXPORT_LIST(X)                                                \
  X(_bsMessageBox, BSForms_MessageBoxFn)                                      \
  X(_BSFORMS_About, BSForms_AboutFn)                                          \
  X(_BSFORMS_ShowBulletins, BSForms_ShowBulletinsFn)                          \
  X(_LanzarAlerta, BSForms_LanzarAlertaFn)                                    \
  X(_LanzarAlertaEx, BSForms_LanzarAlertaExFn)                                \
  X(_VentanaAnalizandoDisquetes, BSForms_TextWindowFn)                        \
  X(_bsMessageBoxEx, BSForms_MessageBoxExFn)                                  \
  X(_VentanaAvisoEspecial, BSForms_TextWindowFn)                              \
  X(_BSFORMS_ShowAVStatus, BSForms_StatusFn)                                  \
  X(_BSFORMS_VisualizarAlertasConexionInternet, BSForms_TextWindowFn)         \
  X(_BSFORMS_VisualizarAlertasConexionInseguraInternet, BSForms_TextWindowFn) \
  X(_QSNUI_EmptyByPID, BSForms_PidFn)                                         \
  X(_BSFORMS_FWInfoProgramaIntrusion, BSForms_TextWindowFn)                   \
  X(BSFORMS_ShowHelp, BSForms_TextWindowFn)                                   \
  X(_BSFORMS_MenuKiri, BSForms_VoidFn)                                        \
  X(_BSFORMS_Configure, BSForms_ConfigureFn)
