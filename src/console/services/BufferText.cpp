/*
 * Writes strings into caller buffers with a terminating NUL: paths are copied whole or not at all,
 * and display text is cut to fit.
 */
#include "services/BufferText.h"

#include "interfaces/Utf8Text.h"

#include <cstring>

void EmptyBuffer(char* out, std::size_t size) {
  if (out && size > 0) out[0] = '\0';
}

bool CopyPathToBuffer(char* out, std::size_t size, std::string_view text) {
  if (!out || text.size() >= size) {
    EmptyBuffer(out, size);
    return false;
  }
  std::memcpy(out, text.data(), text.size());
  out[text.size()] = '\0';
  return true;
}

bool CutTextToBuffer(char* out, std::size_t size, std::string_view text) {
  if (!out || size == 0) return false;
  // For example, size 5 and text "abcdefg" copy 4 bytes, then the NUL.
  const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return true;
}

bool CutUtf8TextToBuffer(char* out, std::size_t size, std::string_view text) {
  if (!out || size == 0) return false;
  return CutTextToBuffer(out, size, text.substr(0, utf8CutLength(text, size - 1)));
}
