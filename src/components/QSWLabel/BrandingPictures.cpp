/*
 * Serves fixed branding pictures as SVG text held in the library: a logo in two languages, a
 * protections picture and an icon. Each picture is a QSWL_IMAGE pointing into its constant string.
 * Callers therefore get pointers to static data, which they must not free and which stays valid
 * while the library is loaded. brandingBitmap and brandingIcon map an id to one of these pictures,
 * or to null.
 */
#include "BrandingPictures.h"

#include <cstring>

namespace {

// One shield outline is pasted into the logos and the icon by literal concatenation, so all of
// them share the same shape.
#define SHIELD_PATH "M24 4 L42 10 V24 C42 35 34 42 24 46 C14 42 6 35 6 24 V10 Z"

constexpr char kLogoSpanish[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='48' viewBox='0 0 200 48'>"
    "<path d='" SHIELD_PATH "' fill='#1f5fa8'/>"
    "<path d='M16 24 L22 31 L33 17' stroke='#ffffff' stroke-width='4' fill='none'/>"
    "<text x='52' y='24' font-family='sans-serif' font-size='17' font-weight='bold' fill='#1f5fa8'>Orvan Antivirus</text>"
    "<text x='52' y='40' font-family='sans-serif' font-size='11' fill='#4a4a4a'>Protección personal</text>"
    "</svg>";

constexpr char kLogoEnglish[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='48' viewBox='0 0 200 48'>"
    "<path d='" SHIELD_PATH "' fill='#1f5fa8'/>"
    "<path d='M16 24 L22 31 L33 17' stroke='#ffffff' stroke-width='4' fill='none'/>"
    "<text x='52' y='24' font-family='sans-serif' font-size='17' font-weight='bold' fill='#1f5fa8'>Orvan Antivirus</text>"
    "<text x='52' y='40' font-family='sans-serif' font-size='11' fill='#4a4a4a'>Personal protection</text>"
    "</svg>";

constexpr char kProtections[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
    "<circle cx='32' cy='32' r='29' fill='#e8f0fa' stroke='#1f5fa8' stroke-width='2'/>"
    "<path d='M32 10 L50 16 V30 C50 41 42 48 32 52 C22 48 14 41 14 30 V16 Z' fill='#1f5fa8'/>"
    "<rect x='24' y='28' width='16' height='12' rx='2' fill='#ffffff'/>"
    "<path d='M27 28 V24 A5 5 0 0 1 37 24 V28' stroke='#ffffff' stroke-width='3' fill='none'/>"
    "</svg>";

constexpr char kIcon[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32' viewBox='0 0 48 48'>"
    "<path d='" SHIELD_PATH "' fill='#1f5fa8'/>"
    "<path d='M16 24 L22 31 L33 17' stroke='#ffffff' stroke-width='4' fill='none'/>"
    "</svg>";

// N counts the literal's terminating zero, so N - 1 is the length of the SVG text alone.
template <std::size_t N>
constexpr QSWL_IMAGE svg(const char (&text)[N], int width, int height) {
  return QSWL_IMAGE{"image/svg+xml", reinterpret_cast<const unsigned char*>(text), N - 1, width, height};
}

const QSWL_IMAGE logoSpanish = svg(kLogoSpanish, 200, 48);
const QSWL_IMAGE logoEnglish = svg(kLogoEnglish, 200, 48);
const QSWL_IMAGE protections = svg(kProtections, 64, 64);
const QSWL_IMAGE icon = svg(kIcon, 32, 32);

}  // namespace

const QSWL_IMAGE* brandingBitmap(unsigned long id, unsigned short language) {
  switch (id) {
    // Language 0 picks the Spanish logo and every other value the English one; the protections
    // picture is the same for all languages.
    case QSWL_BITMAP_LOGO: return language == 0 ? &logoSpanish : &logoEnglish;
    case QSWL_BITMAP_PROTECTIONS: return &protections;
    default: return nullptr;
  }
}

const QSWL_IMAGE* brandingIcon(unsigned long id) {
  return id == QSWL_ICON_PRODUCT ? &icon : nullptr;
}
