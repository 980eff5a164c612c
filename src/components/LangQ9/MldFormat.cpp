/*
 * Reads and writes the .mld dictionary image. parse walks the bytes with Reader, a cursor that
 * fails instead of reading past the end, checks each count and length against the limits and the
 * bytes left, and builds the result aside so that out stays empty on failure. serialize writes the
 * same layout through putU32 and putText, ordering the entries so that equal dictionaries give
 * equal bytes.
 */
#include "MldFormat.h"

#include <algorithm>
#include <cstring>

namespace mld {

namespace {

// pos_ never passes size_, so size_ - pos_ cannot wrap.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  // Little-endian: bytes 01 00 00 00 read as 1.
  bool u32(std::uint32_t& out) {
    if (size_ - pos_ < 4) return false;
    out = static_cast<std::uint32_t>(data_[pos_]) | static_cast<std::uint32_t>(data_[pos_ + 1]) << 8 |
          static_cast<std::uint32_t>(data_[pos_ + 2]) << 16 | static_cast<std::uint32_t>(data_[pos_ + 3]) << 24;
    pos_ += 4;
    return true;
  }
  bool text(std::string& out) {
    std::uint32_t length = 0;
    // The length limit is checked before the bounds; a failed read leaves pos_ just after the
    // length field.
    if (!u32(length) || length > kMaxTextLength || size_ - pos_ < length) return false;
    out.assign(reinterpret_cast<const char*>(data_ + pos_), length);
    pos_ += length;
    return true;
  }
  std::size_t left() const { return size_ - pos_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void putText(std::vector<std::uint8_t>& out, const std::string& text) {
  putU32(out, static_cast<std::uint32_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

bool parse(const std::uint8_t* data, std::size_t size, Dictionary& out, std::string& error) {
  out.clear();
  // Twelve bytes cover the magic, version and language count, so the two unchecked reads below
  // always succeed.
  if (!data || size < 12) return error = "file too short", false;
  if (size > kMaxFileSize) return error = "file too large", false;
  if (std::memcmp(data, "OMLD", 4) != 0) return error = "not a dictionary", false;
  Reader in(data + 4, size - 4);
  std::uint32_t version = 0, languages = 0;
  in.u32(version);
  in.u32(languages);
  if (version != kVersion) return error = "unknown dictionary version", false;
  if (languages > kMaxLanguages) return error = "too many languages", false;
  Dictionary result;
  for (std::uint32_t l = 0; l < languages; ++l) {
    std::uint32_t language = 0, entries = 0;
    if (!in.u32(language) || !in.u32(entries)) return error = "truncated language header", false;
    if (language > kMaxLanguageIndex) return error = "language index out of range", false;
    // A language index listed twice is refused, not merged.
    if (result.count(language)) return error = "language listed twice", false;
    // Each entry needs at least its two lengths.
    if (entries > in.left() / 8) return error = "entry count exceeds the file", false;
    Catalog& catalog = result[language];
    catalog.reserve(entries);
    for (std::uint32_t e = 0; e < entries; ++e) {
      std::string source, translation;
      if (!in.text(source) || !in.text(translation)) return error = "truncated entry", false;
      // A source repeated within one catalog keeps its last translation.
      catalog.insert_or_assign(std::move(source), std::move(translation));
    }
  }
  // The image must end exactly after the last entry.
  if (in.left() != 0) return error = "trailing bytes after the last entry", false;
  out = std::move(result);
  return true;
}

std::vector<std::uint8_t> serialize(const Dictionary& dictionary) {
  // Languages come out in ascending index from the std::map; only the unordered catalogs need
  // sorting.
  std::vector<std::uint8_t> out = {'O', 'M', 'L', 'D'};
  putU32(out, kVersion);
  putU32(out, static_cast<std::uint32_t>(dictionary.size()));
  for (const auto& [language, catalog] : dictionary) {
    putU32(out, language);
    putU32(out, static_cast<std::uint32_t>(catalog.size()));
    // Sorted, so that the same catalogs always give the same file.
    std::vector<const std::pair<const std::string, std::string>*> entries;
    for (const auto& entry : catalog) entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
    for (const auto* entry : entries) {
      putText(out, entry->first);
      putText(out, entry->second);
    }
  }
  return out;
}

}  // namespace mld
