// Copying results into caller buffers of a given size. Paths are never written partially:
// when they do not fit the buffer is emptied. Display texts are cut to size - 1.
#pragma once

#include <cstddef>
#include <string_view>

// Copies text with its NUL when it fits (text length < size); otherwise empties the buffer
// (when it has room for the NUL) and returns false.
bool CopyPathToBuffer(char* out, std::size_t size, std::string_view text);
// Copies at most size - 1 bytes and the NUL; false only when there is no buffer at all.
bool CutTextToBuffer(char* out, std::size_t size, std::string_view text);
// The same for UTF-8 text: the cut never splits a character (paths handed to the resident
// protection are cut to 260 bytes this way).
bool CutUtf8TextToBuffer(char* out, std::size_t size, std::string_view text);
// Empties the buffer when it has room for the NUL.
void EmptyBuffer(char* out, std::size_t size);
