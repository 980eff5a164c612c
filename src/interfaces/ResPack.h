/* The cursor library "ResPack.dll". It supplies two cursors, "IDC_CURSOR_HAND" (a pointing
 * hand, the hot spot at the finger tip) and "IDC_CURSOR_HRESIZE" (a horizontal-resize double
 * arrow, the hot spot at its centre), as 32-bit ARGB pictures. The console loads it from the
 * install folder at start; without it the framework's own cursors stay. */
#ifndef ORVAN_INTERFACES_RESPACK_H
#define ORVAN_INTERFACES_RESPACK_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define RESPACK_CURSOR_HAND "IDC_CURSOR_HAND"
#define RESPACK_CURSOR_HRESIZE "IDC_CURSOR_HRESIZE"

/* One cursor picture. pixels holds width * height values, row after row from the top, each
 * 0xAARRGGBB with straight (not premultiplied) alpha. The library owns the pixels; they stay
 * valid until the library is unloaded. */
typedef struct ResPackCursorImage {
  int32_t width;
  int32_t height;
  int32_t hotSpotX;
  int32_t hotSpotY;
  const uint32_t* pixels;
} ResPackCursorImage;

/* Fills *image with the cursor of that resource name (compared without regard to case) and
 * returns 1; returns 0 and leaves *image alone for an unknown name or a null argument. */
int ResPack_LoadCursor(const char* name, ResPackCursorImage* image);
typedef int (*ResPack_LoadCursor_Fn)(const char* name, ResPackCursorImage* image);
#define RESPACK_LOAD_CURSOR "ResPack_LoadCursor"

#ifdef __cplusplus
}
#endif

#endif
