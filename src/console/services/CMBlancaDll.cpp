/*
 * Fetches the branding texts from the library into a record that is either fully filled and marked
 * loaded, or emptied.
 */
#include "services/CMBlancaDll.h"

void BrandingTexts::release() {
  // Swapping with an empty string frees each text's memory, not only its length.
  for (auto& t : text) std::string().swap(t);
  loaded = false;
}

bool CMBlancaDll::LoadBrandingTexts(BrandingTexts& out, int language) {
  out.release();
  static constexpr int kOrder[] = {4, 5, 6, 3, 1, 2, 7};
  for (int id : kOrder) {
    char* text = QSWL_LoadStringBuffer(static_cast<unsigned long>(id), static_cast<unsigned short>(language));
    if (!text) {
      out.release();
      return false;
    }
    // The text is copied into the record before the library's buffer is freed.
    out.text[static_cast<std::size_t>(id)] = text;
    QSWL_FreeStringBuffer(text);
  }
  out.loaded = true;
  return true;
}

bool LoadBrandingTexts(CMBlancaDll* binding, BrandingTexts& out, int language) {
  if (!binding) {
    out.release();
    return false;
  }
  return binding->LoadBrandingTexts(out, language);
}
