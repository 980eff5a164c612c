// Branding library "QSWLabel.dll": the product's names per language and its pictures.
//
// Texts (QSWL_LoadStringBuffer / QSWL_LoadString), ids 1 to 7:
//   1 company, 2 the maker's short name, 3 the laboratory, 4 product name (also the name of
//   the per-user data folder, identical in every language), 5 short product name, 6 full
//   product name, 7 copyright line.
// Languages 0 (Spanish) and 1 (English) have their own texts; every other language index
// gets the English ones. An unknown id yields no text (null / false).
//
// Pictures are returned as QSWL_IMAGE descriptions owned by the library and valid while it
// stays loaded: SVG documents (format "image/svg+xml") with their nominal pixel size. The
// console renders them itself. Bitmaps: QSWL_BITMAP_LOGO (per language), QSWL_BITMAP_PROTECTIONS.
// Icons: QSWL_ICON_PRODUCT, also returned by QSWL_LoadIconDefault.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define QSWL_BITMAP_LOGO 29185u
#define QSWL_BITMAP_PROTECTIONS 29232u
#define QSWL_ICON_PRODUCT 1u

typedef struct QSWL_IMAGE {
  const char* format;         // "image/svg+xml"
  const unsigned char* data;  // the document
  unsigned long length;       // its size in bytes
  int width;                  // nominal size in pixels
  int height;
} QSWL_IMAGE;

typedef const QSWL_IMAGE* QSWL_HBITMAP;
typedef const QSWL_IMAGE* QSWL_HICON;

// A text handed out by QSWL_LoadString; release text with QSWL_FreeStringBuffer.
typedef struct QSWL_STRING {
  char* text;
} QSWL_STRING;

// An image list owned by the caller: QSWL_ImageList_Replace calls replace(context, index,
// image) and returns its non-zero result as success.
typedef struct QSWL_IMAGELIST {
  void* context;
  int (*replace)(void* context, int index, const QSWL_IMAGE* image);
} QSWL_IMAGELIST;

// A 32-bit ARGB pixel surface owned by the caller (stride in pixels).
typedef struct QSWL_SURFACE {
  uint32_t* pixels;
  int width;
  int height;
  int stride;
} QSWL_SURFACE;

typedef struct QSWL_RECT {
  int left, top, right, bottom;  // right and bottom excluded
} QSWL_RECT;

// module: the module holding the picture; null (or any value) means the branding library.
typedef int (*QSWL_ImageList_Replace_Fn)(QSWL_IMAGELIST* list, unsigned long id, int index, void* module);
typedef QSWL_HBITMAP (*QSWL_LoadBitmap_Fn)(unsigned long id);
typedef QSWL_HBITMAP (*QSWL_LoadBitmapLang_Fn)(unsigned long id, unsigned short language);
typedef QSWL_HICON (*QSWL_LoadIcon_Fn)(unsigned long id);
typedef QSWL_HICON (*QSWL_LoadIconDefault_Fn)(void);
typedef int (*QSWL_LoadString_Fn)(QSWL_STRING* out, unsigned long id, unsigned short language);
// A copy owned by the library (malloc'ed), or null when there is no such text.
typedef char* (*QSWL_LoadStringBuffer_Fn)(unsigned long id, unsigned short language);
typedef int (*QSWL_FreeStringBuffer_Fn)(char* text);
// Replaces every pixel of colour `from` by `to` inside the rectangle. Colours are 0x00BBGGRR;
// alpha is kept.
typedef void (*QSWL_ChangeColor_Fn)(QSWL_SURFACE* surface, const QSWL_RECT* rect, unsigned long from, unsigned long to);

#ifdef __cplusplus
}
#endif
