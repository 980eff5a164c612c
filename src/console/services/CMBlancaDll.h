// Binding of the branding library "QSWLabel.dll" and the branding texts it supplies.
#pragma once

#include "interfaces/QSWLabel.h"
#include "services/DllBinding.h"

#include <array>
#include <string>
#include <type_traits>

ORVAN_DLL_NAME(CMBlancaDllNameA, "QSWLabel.dll");
ORVAN_EXPORT_NAME(QSWL_ImageList_Replace);
ORVAN_EXPORT_NAME(QSWL_LoadBitmap);
ORVAN_EXPORT_NAME(QSWL_LoadBitmapLang);
ORVAN_EXPORT_NAME(QSWL_LoadIcon);
ORVAN_EXPORT_NAME(QSWL_LoadIconDefault);
ORVAN_EXPORT_NAME(QSWL_LoadString);
ORVAN_EXPORT_NAME(QSWL_LoadStringBuffer);
ORVAN_EXPORT_NAME(QSWL_FreeStringBuffer);
ORVAN_EXPORT_NAME(QSWL_ChangeColor);

// The seven branding texts, by id 1..7 (index 0 unused).
struct BrandingTexts {
  std::array<std::string, 8> text;
  bool loaded = false;
  const std::string& operator[](int id) const { return text[static_cast<std::size_t>(id)]; }
  void release();
};

class CMBlancaDll : public DllHolder<InitialLoader<CMBlancaDllNameA, 1, BindingError>> {
 public:
  explicit CMBlancaDll(const char* folder) : DllHolder(folder) {}

#define ORVAN_QSWL(fn) \
  InitialFunctor<std::remove_pointer_t<fn##_Fn>, fn##Name> fn { this }
  ORVAN_QSWL(QSWL_ImageList_Replace);
  ORVAN_QSWL(QSWL_LoadBitmap);
  ORVAN_QSWL(QSWL_LoadBitmapLang);
  ORVAN_QSWL(QSWL_LoadIcon);
  ORVAN_QSWL(QSWL_LoadIconDefault);
  ORVAN_QSWL(QSWL_LoadString);
  ORVAN_QSWL(QSWL_LoadStringBuffer);
  ORVAN_QSWL(QSWL_FreeStringBuffer);
  ORVAN_QSWL(QSWL_ChangeColor);
#undef ORVAN_QSWL

  // Fetches texts 4, 5, 6, 3, 1, 2, 7 for the language; all or nothing.
  bool LoadBrandingTexts(BrandingTexts& out, int language);
};

// The same through a binding that may be absent (construction failed): false, empty record.
bool LoadBrandingTexts(CMBlancaDll* binding, BrandingTexts& out, int language);
