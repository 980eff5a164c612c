// The branding library: names and pictures of the product per language.
#include "interfaces/QSWLabel.h"
#include "BrandingPictures.h"
#include "platform/library.h"

#include <cstdlib>
#include <cstring>

namespace {

// Both tables hold exactly this many strings, one per id starting at 1.
constexpr unsigned kTextCount = 7;

// Ids 1..7, Spanish then English.
constexpr const char* kSpanish[kTextCount] = {"Orvan Software S.L.",       "Orvan",
                                              "Laboratorio Orvan",         "Orvan Antivirus Base",
                                              "Orvan Antivirus",           "Orvan Antivirus Base 2006",
                                              "© 2006 Orvan Software S.L."};
constexpr const char* kEnglish[kTextCount] = {"Orvan Software Ltd.",       "Orvan",
                                              "Orvan Laboratory",          "Orvan Antivirus Base",
                                              "Orvan Antivirus",           "Orvan Antivirus Base 2006",
                                              "© 2006 Orvan Software Ltd."};

// Id 3 with language 0 gives kSpanish[2]; id 0, or any id above kTextCount, gives null.
const char* brandingText(unsigned long id, unsigned short language) {
  if (id < 1 || id > kTextCount) return nullptr;
  return (language == 0 ? kSpanish : kEnglish)[id - 1];
}

// The copy comes from malloc, so it must be released with free, as QSWL_FreeStringBuffer does. It
// is null when allocation fails.
char* copyText(const char* text) {
  const std::size_t length = std::strlen(text);
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (copy) std::memcpy(copy, text, length + 1);
  return copy;
}

// Swaps the lowest and third bytes and drops any higher bits: 0x123456 becomes 0x563412.
std::uint32_t swapRedBlue(unsigned long colour) {
  return static_cast<std::uint32_t>(((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu));
}

}  // namespace

// Tries the id as a bitmap first (the English logo for the logo id) and then as an icon. The
// list's own replace callback does the work, and its result becomes 1 or 0.
ORVAN_EXPORT int QSWL_ImageList_Replace(QSWL_IMAGELIST* list, unsigned long id, int index, void*) {
  if (!list || !list->replace || index < 0) return 0;
  const QSWL_IMAGE* image = brandingBitmap(id, 1);
  if (!image) image = brandingIcon(id);
  if (!image) return 0;
  return list->replace(list->context, index, image) ? 1 : 0;
}

ORVAN_EXPORT QSWL_HBITMAP QSWL_LoadBitmap(unsigned long id) { return brandingBitmap(id, 1); }

ORVAN_EXPORT QSWL_HBITMAP QSWL_LoadBitmapLang(unsigned long id, unsigned short language) {
  return brandingBitmap(id, language);
}

ORVAN_EXPORT QSWL_HICON QSWL_LoadIcon(unsigned long id) { return brandingIcon(id); }

ORVAN_EXPORT QSWL_HICON QSWL_LoadIconDefault() { return brandingIcon(QSWL_ICON_PRODUCT); }

// The old out->text is freed only after the copy exists, so any failure leaves out unchanged. That
// old pointer must be null or come from malloc.
ORVAN_EXPORT int QSWL_LoadString(QSWL_STRING* out, unsigned long id, unsigned short language) {
  if (!out) return 0;
  const char* text = brandingText(id, language);
  if (!text) return 0;
  char* copy = copyText(text);
  if (!copy) return 0;
  std::free(out->text);
  out->text = copy;
  return 1;
}

ORVAN_EXPORT char* QSWL_LoadStringBuffer(unsigned long id, unsigned short language) {
  const char* text = brandingText(id, language);
  return text ? copyText(text) : nullptr;
}

ORVAN_EXPORT int QSWL_FreeStringBuffer(char* text) {
  if (!text) return 0;
  std::free(text);
  return 1;
}

// The rectangle is clipped to the surface: a left of -5 starts at 0, and a right past width stops
// at width. An empty or inverted rectangle changes nothing. stride counts pixels, not bytes.
ORVAN_EXPORT void QSWL_ChangeColor(QSWL_SURFACE* surface, const QSWL_RECT* rect, unsigned long from, unsigned long to) {
  if (!surface || !surface->pixels || !rect || surface->width <= 0 || surface->height <= 0 ||
      surface->stride < surface->width)
    return;
  const int left = rect->left < 0 ? 0 : rect->left;
  const int top = rect->top < 0 ? 0 : rect->top;
  const int right = rect->right > surface->width ? surface->width : rect->right;
  const int bottom = rect->bottom > surface->height ? surface->height : rect->bottom;
  const std::uint32_t fromRgb = swapRedBlue(from);
  const std::uint32_t toRgb = swapRedBlue(to);
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* row = surface->pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->stride);
    // Only the low 24 bits are compared and replaced; each pixel's top byte is kept.
    for (int x = left; x < right; ++x)
      if ((row[x] & 0x00FFFFFFu) == fromRgb) row[x] = (row[x] & 0xFF000000u) | toRgb;
  }
}
