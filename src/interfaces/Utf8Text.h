// UTF-8 texts handed across the libraries' C boundary: cutting to a byte budget without
// splitting a character, and checking that bytes are well-formed UTF-8.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

// The length of the longest prefix of text that has at most maxBytes bytes and ends on a
// character boundary (a continuation byte never starts the cut-off part).
inline std::size_t utf8CutLength(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  std::size_t n = maxBytes;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

// True when text is well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
inline bool utf8Valid(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    // Eight ASCII bytes at a time.
    if (end - p >= 8) {
      unsigned long long word;
      std::memcpy(&word, p, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        p += 8;
        continue;
      }
    }
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF)
      length = 2;
    else if (c == 0xE0)
      length = 3, low = 0xA0;
    else if (c == 0xED)
      length = 3, high = 0x9F;
    else if (c >= 0xE1 && c <= 0xEF)
      length = 3;
    else if (c == 0xF0)
      length = 4, low = 0x90;
    else if (c == 0xF4)
      length = 4, high = 0x8F;
    else if (c >= 0xF1 && c <= 0xF3)
      length = 4;
    else
      return false;
    if (static_cast<std::size_t>(end - p) < length || p[1] < low || p[1] > high) return false;
    for (std::size_t i = 2; i < length; ++i)
      if ((p[i] & 0xC0) != 0x80) return false;
    p += length;
  }
  return true;
}
