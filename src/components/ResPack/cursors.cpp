// The cursors of the product, drawn as character maps: '#' black, 'W' white, '.' clear.
#include "interfaces/ResPack.h"
#include "platform/library.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace {

// Each cursor is a 32 x 32 ARGB image; black and white are opaque and clear has alpha 0.
constexpr int kSize = 32;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kClear = 0x00000000u;

// A pointing hand; its hot spot is the tip of the index finger.
constexpr std::string_view kHand[] = {
    ".....##..........", "....#WW#.........", "....#WW#.........", "....#WW#.........", "....#WW#.........",
    "....#WW###.......", "....#WW#WW###....", "....#WW#WW#WW##..", "....#WW#WW#WW#W#.", ".##.#WW#WW#WW#WW#",
    "#WW##WWWWWWWWWWW#", "#WWW#WWWWWWWWWWW#", ".#WW#WWWWWWWWWWW#", "..#WWWWWWWWWWWWW#", "..#WWWWWWWWWWWWW#",
    "...#WWWWWWWWWWWW#", "...#WWWWWWWWWWW#.", "....#WWWWWWWWWW#.", "....#WWWWWWWWW#..", ".....#WWWWWWWW#..",
    ".....#WWWWWWWW#..", ".....##########..",
};

// Two bars with an arrow to each side: dragging a column border left or right.
constexpr std::string_view kHorizontalResize[] = {
    ".........WWWWW.........", ".........W#W#W.........", ".....WWW.W#W#W.WWW.....", "....WW#W.W#W#W.W#WW....",
    "...WW##W.W#W#W.W##WW...", "..WW###W.W#W#W.W###WW..", ".WW####WWW#W#WWW####WW.", ".W#######W#W#W#######W.",
    ".WW####WWW#W#WWW####WW.", "..WW###W.W#W#W.W###WW..", "...WW##W.W#W#W.W##WW...", "....WW#W.W#W#W.W#WW....",
    ".....WWW.W#W#W.WWW.....", ".........W#W#W.........", ".........WWWWW.........",
};

struct Cursor {
  std::array<std::uint32_t, kSize * kSize> pixels{};
  int hotSpotX = 0;
  int hotSpotY = 0;
};

// Every map cell becomes one pixel at (left + x, top + y). The whole map must fit inside kSize,
// and any character other than '#' or 'W' is clear.
template <std::size_t Rows>
Cursor paint(const std::string_view (&map)[Rows], int left, int top, int hotX, int hotY) {
  Cursor cursor;
  cursor.pixels.fill(kClear);
  for (std::size_t y = 0; y < Rows; ++y) {
    for (std::size_t x = 0; x < map[y].size(); ++x) {
      char c = map[y][x];
      std::uint32_t colour = c == '#' ? kBlack : c == 'W' ? kWhite : kClear;
      cursor.pixels[(top + y) * kSize + (left + x)] = colour;
    }
  }
  cursor.hotSpotX = hotX;
  cursor.hotSpotY = hotY;
  return cursor;
}

const Cursor& handCursor() {
  // The fingertip '#' is at column 5 of row 0; with the map shifted by (2, 1), the hot spot lands
  // at (7, 1).
  static const Cursor cursor = paint(kHand, 2, 1, 2 + 5, 1);
  return cursor;
}

const Cursor& horizontalResizeCursor() {
  // The maps are 23 wide and 15 high, so their centre cell (11, 7), shifted by (4, 8), gives the
  // hot spot (15, 15). Each image is built once, on first use.
  static const Cursor cursor = paint(kHorizontalResize, 4, 8, 4 + 11, 8 + 7);
  return cursor;
}

// Compares case-insensitively for ASCII letters only, and requires equal lengths: "Hand" matches
// "hand", but "handx" does not.
bool equalNoCase(const char* a, std::string_view b) {
  std::size_t i = 0;
  for (; a[i] && i < b.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return a[i] == '\0' && i == b.size();
}

}  // namespace

// Returns 0 for a null argument or an unknown name. On success it returns 1 and fills image.
ORVAN_EXPORT int ResPack_LoadCursor(const char* name, ResPackCursorImage* image) {
  if (!name || !image) return 0;
  const Cursor* cursor = nullptr;
  if (equalNoCase(name, RESPACK_CURSOR_HAND))
    cursor = &handCursor();
  else if (equalNoCase(name, RESPACK_CURSOR_HRESIZE))
    cursor = &horizontalResizeCursor();
  if (!cursor) return 0;
  image->width = kSize;
  image->height = kSize;
  image->hotSpotX = cursor->hotSpotX;
  image->hotSpotY = cursor->hotSpotY;
  // The pixels point into the function-local static cursor, so the pointer stays valid after the
  // call returns.
  image->pixels = cursor->pixels.data();
  return 1;
}
