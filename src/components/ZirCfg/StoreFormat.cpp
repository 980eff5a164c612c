/*
 * Reads and writes the store's binary file: a header, a run of typed entries and a trailing
 * CRC-32. decode checks size, magic and checksum before it parses anything. It then walks the body
 * with a bounded Reader and hands each entry's data to decodeValue, filling a local map that
 * replaces the caller's only on success. encode is the inverse, with encodeValue writing each
 * entry's data in the layout decodeValue expects. withinBounds applies the per-value limits to
 * values built in memory.
 */
#include "StoreFormat.h"

#include "ComponentFiles.h"

#include "interfaces/RecordBytes.h"

#include <array>

namespace zircfg {

namespace {

constexpr std::uint8_t kMagic[4] = {'Z', 'C', 'F', 'G'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kEntryHeaderSize = 16;

// A bounded cursor over the file's bytes: every read checks what is left.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}
  std::size_t left() const { return data_.size() - pos_; }
  bool u32(std::uint32_t& out) {
    if (left() < 4) return false;
    out = recordGetU32(data_.data(), pos_);
    pos_ += 4;
    return true;
  }
  bool bytes(std::size_t n, std::span<const std::uint8_t>& out) {
    if (left() < n) return false;
    out = data_.subspan(pos_, n);
    pos_ += n;
    return true;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
};

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  std::size_t at = out.size();
  out.resize(at + 4);
  recordPutU32(out.data(), at, v);
}

bool validText(std::span<const std::uint8_t> text) {
  if (text.size() > kMaxTextSize) return false;
  for (std::uint8_t c : text)
    if (c == 0) return false;
  return true;
}

std::string toString(std::span<const std::uint8_t> b) { return std::string(b.begin(), b.end()); }

bool decodeValue(Kind kind, std::span<const std::uint8_t> data, Value& v) {
  Reader r(data);
  v.kind = kind;
  switch (kind) {
    // A Dword needs exactly 4 bytes; once the size is checked, the Reader call cannot fail.
    case Kind::Dword: return data.size() == 4 && r.u32(v.number);
    case Kind::Text:
      if (!validText(data)) return false;
      v.text = toString(data);
      return true;
    case Kind::List: {
      std::uint32_t n = 0;
      if (!r.u32(n) || n > kMaxListItems || data.size() > kMaxBlobSize) return false;
      // Each item needs at least its 4-byte length: refuse counts the data cannot hold
      // before reserving anything.
      if (n > r.left() / 4) return false;
      v.list.reserve(n);
      for (std::uint32_t i = 0; i < n; ++i) {
        std::uint32_t len = 0;
        std::span<const std::uint8_t> item;
        if (!r.u32(len) || !r.bytes(len, item) || !validText(item)) return false;
        v.list.push_back(toString(item));
      }
      // Every byte must belong to an item: bytes left over after the n-th item make the value
      // malformed.
      return r.left() == 0;
    }
    case Kind::Struct: {
      if (!r.u32(v.itemSize) || v.itemSize == 0 || v.itemSize > kMaxItemSize) return false;
      std::span<const std::uint8_t> items;
      // The items are all the bytes that follow the size word, so an empty array is allowed. For
      // example, itemSize 6 with 18 bytes holds 3 items, while 6 with 20 bytes is refused.
      if (!r.bytes(r.left(), items) || items.size() % v.itemSize != 0 || items.size() > kMaxBlobSize) return false;
      v.bytes.assign(items.begin(), items.end());
      return true;
    }
    case Kind::Secret:
      // Sealed bytes are kept opaque here and limited to kMaxTextSize plus 64 bytes. An empty run
      // stands for an empty text.
      if (data.size() > kMaxTextSize + 64) return false;
      v.bytes.assign(data.begin(), data.end());
      return true;
  }
  return false;
}

void encodeValue(const Value& v, std::vector<std::uint8_t>& out) {
  switch (v.kind) {
    case Kind::Dword: putU32(out, v.number); break;
    // Text and Secret data are written raw, with no length prefix: the entry's size field carries
    // the length.
    case Kind::Text: out.insert(out.end(), v.text.begin(), v.text.end()); break;
    case Kind::List:
      putU32(out, static_cast<std::uint32_t>(v.list.size()));
      for (const std::string& item : v.list) {
        putU32(out, static_cast<std::uint32_t>(item.size()));
        out.insert(out.end(), item.begin(), item.end());
      }
      break;
    case Kind::Struct:
      putU32(out, v.itemSize);
      out.insert(out.end(), v.bytes.begin(), v.bytes.end());
      break;
    case Kind::Secret: out.insert(out.end(), v.bytes.begin(), v.bytes.end()); break;
  }
}

bool fail(std::string* why, const char* text) {
  if (why) *why = text;
  return false;
}

}  // namespace

Value Value::dword(std::uint32_t n) {
  Value v;
  v.kind = Kind::Dword;
  v.number = n;
  return v;
}
Value Value::ofText(std::string t) {
  Value v;
  v.kind = Kind::Text;
  v.text = std::move(t);
  return v;
}
Value Value::ofList(std::vector<std::string> items) {
  Value v;
  v.kind = Kind::List;
  v.list = std::move(items);
  return v;
}
Value Value::ofStruct(std::uint32_t size, std::vector<std::uint8_t> data) {
  Value v;
  v.kind = Kind::Struct;
  v.itemSize = size;
  v.bytes = std::move(data);
  return v;
}

bool isSecretValue(const Key& key) {
  // A fixed table, checked entry by entry. Both parseDefaultsText and the store's sealing of
  // secrets rely on this one list.
  constexpr Key kSecretValues[] = {{1, 0x48005}};
  for (const Key& k : kSecretValues)
    if (k == key) return true;
  return false;
}

bool withinBounds(const Value& v) {
  auto textOk = [](const std::string& t) { return t.size() <= kMaxTextSize && t.find('\0') == std::string::npos; };
  switch (v.kind) {
    case Kind::Dword: return true;
    case Kind::Text: return textOk(v.text);
    case Kind::List: {
      if (v.list.size() > kMaxListItems) return false;
      // The total counts the 4-byte count word and a 4-byte length per item, as encodeValue writes
      // them: {"ab", "c"} gives 4 + (4 + 2) + (4 + 1) = 15.
      std::size_t total = 4;
      for (const std::string& item : v.list) {
        if (!textOk(item)) return false;
        total += 4 + item.size();
      }
      return total <= kMaxBlobSize;
    }
    case Kind::Struct:
      // The 4-byte item size word counts toward kMaxBlobSize, and itemSize must divide the bytes
      // evenly.
      return v.itemSize >= 1 && v.itemSize <= kMaxItemSize && v.bytes.size() % v.itemSize == 0 &&
             v.bytes.size() + 4 <= kMaxBlobSize;
    case Kind::Secret: return v.bytes.size() <= kMaxTextSize + 64;
  }
  return false;
}

bool decode(std::span<const std::uint8_t> data, Values& out, std::string* why) {
  // The size checks come first. The 16-byte minimum is the 12-byte header plus the CRC, which is
  // exactly what encode writes for no values.
  if (data.size() > kMaxFileSize) return fail(why, "file too large");
  if (data.size() < kHeaderSize + 4) return fail(why, "file too short");
  if (!std::equal(kMagic, kMagic + 4, data.begin())) return fail(why, "not a configuration file");
  const std::size_t bodySize = data.size() - 4;
  if (crc32(data.first(bodySize)) != recordGetU32(data.data(), bodySize)) return fail(why, "checksum mismatch");

  Reader r(data.first(bodySize));
  std::span<const std::uint8_t> skip;
  std::uint32_t version = 0, count = 0;
  r.bytes(4, skip);
  r.u32(version);
  r.u32(count);
  if (version != kVersion) return fail(why, "unknown format version");
  // Each entry needs at least its 16-byte header, so a count that the remaining bytes cannot hold
  // is refused before any entry is read.
  if (count > kMaxEntries || count > r.left() / kEntryHeaderSize) return fail(why, "entry count out of range");

  Values values;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t group = 0, value = 0, kindWord = 0, size = 0;
    std::span<const std::uint8_t> data2;
    if (!r.u32(group) || !r.u32(value) || !r.u32(kindWord) || !r.u32(size) || !r.bytes(size, data2))
      return fail(why, "truncated entry");
    const std::uint32_t kind = kindWord & 0xFF;
    // The kind word keeps the kind in its low 8 bits. Any other bit set, or a kind outside 1 to 5,
    // is refused.
    if ((kindWord >> 8) != 0 || kind < 1 || kind > 5) return fail(why, "unknown value kind");
    Value v;
    if (!decodeValue(static_cast<Kind>(kind), data2, v)) return fail(why, "malformed value");
    // Entries must be unique by group and value; a repeat fails the whole file.
    if (!values.emplace(Key{group, value}, std::move(v)).second) return fail(why, "duplicate value");
  }
  if (r.left() != 0) return fail(why, "trailing bytes");
  out = std::move(values);
  return true;
}

std::vector<std::uint8_t> encode(const Values& values) {
  std::vector<std::uint8_t> out(kMagic, kMagic + 4);
  putU32(out, kVersion);
  putU32(out, static_cast<std::uint32_t>(values.size()));
  std::vector<std::uint8_t> data;
  for (const auto& [key, value] : values) {
    data.clear();
    encodeValue(value, data);
    putU32(out, key.group);
    putU32(out, key.value);
    // The kind goes out as a whole u32, leaving the upper 24 bits zero as decode requires.
    putU32(out, static_cast<std::uint32_t>(value.kind));
    putU32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
  }
  // The CRC is taken over everything written so far and appended, matching the range decode
  // checks.
  putU32(out, crc32(out));
  return out;
}

std::uint32_t crc32(std::span<const std::uint8_t> data) { return componentfiles::crc32(data); }

}  // namespace zircfg
