/*
 * Reads and writes the record's fields by byte offset: flags are 32-bit words and texts are
 * NUL-padded fields of a given size.
 */
#include "tools/BrowserSettingEntry.h"

#include "interfaces/RecordBytes.h"
#include "services/BufferText.h"

#include <cstring>

// Any nonzero word counts as set; SetFlag writes exactly 1 or 0.
bool BrowserSettingEntry::Flag(std::size_t offset) const { return recordGetU32(bytes_.data(), offset) != 0; }

void BrowserSettingEntry::SetFlag(std::size_t offset, bool on) { recordPutU32(bytes_.data(), offset, on ? 1 : 0); }

std::uint32_t BrowserSettingEntry::RootHandle() const { return recordGetU32(bytes_.data(), QSKAS_BSE_ROOT); }

void BrowserSettingEntry::SetRootHandle(std::uint32_t root) { recordPutU32(bytes_.data(), QSKAS_BSE_ROOT, root); }

// The library may leave a field without its NUL: the text ends with the field.
std::string BrowserSettingEntry::Text(std::size_t offset, std::size_t size) const {
  const auto* text = reinterpret_cast<const char*>(bytes_.data() + offset);
  return std::string(text, strnlen(text, size));
}

void BrowserSettingEntry::SetText(std::size_t offset, std::size_t size, std::string_view text) {
  auto* field = reinterpret_cast<char*>(bytes_.data() + offset);
  // Zeroing the whole field first leaves no bytes of an older, longer text after the new one.
  std::memset(field, 0, size);
  CutUtf8TextToBuffer(field, size, text);
}
