#include "tools/KnownThreatList.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace {

// Appends the upper case of text to out. ASCII and the Latin-1 letters (two bytes led by 0xC3)
// are done in place; any other text goes through Qt's full case mapping.
void appendUpperCase(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  out.append(text);
  for (std::size_t i = start; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (c < 0x80) {
      if (c >= 'a' && c <= 'z') out[i] = static_cast<char>(c - 'a' + 'A');
      continue;
    }
    const auto next = i + 1 < out.size() ? static_cast<unsigned char>(out[i + 1]) : 0;
    // U+00E0..U+00FE are the small letters of U+00C0..U+00DE, but for the division sign;
    // U+00C0..U+00DE (second byte 0x80..0x9E) are capitals already, but for ß.
    if (c == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7) {
      out[i + 1] = static_cast<char>(next - 0x20);
    } else if (!(c == 0xC3 && next >= 0x80 && next <= 0x9E)) {
      out.resize(start);
      out += QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUpper().toStdString();
      return;
    }
    ++i;
  }
}

}  // namespace

std::string UpperCaseUtf8(std::string_view text) {
  std::string out;
  appendUpperCase(out, text);
  return out;
}

namespace {

// The first 24 bytes of a name as three big-endian numbers, so that most comparisons of a sort
// are integer comparisons (threat names rarely share that much).
struct SortKey {
  std::uint64_t words[3] = {};
  std::uint32_t position = 0;
};

SortKey sortKey(std::string_view text, std::uint32_t position) {
  unsigned char bytes[24] = {};
  std::memcpy(bytes, text.data(), std::min<std::size_t>(text.size(), sizeof bytes));
  SortKey key;
  for (int w = 0; w < 3; ++w)
    for (int i = 0; i < 8; ++i) key.words[w] = key.words[w] << 8 | bytes[w * 8 + i];
  key.position = position;
  return key;
}

constexpr int kKeyBytes = 24;

// Texts whose keys differ differ; only keys that agree need their texts compared.
bool sameStart(const SortKey& a, const SortKey& b) {
  return a.words[0] == b.words[0] && a.words[1] == b.words[1] && a.words[2] == b.words[2];
}

// Byte depth of a key (0 past the end of a shorter name, which no name byte is).
unsigned keyByte(const SortKey& key, int depth) {
  return static_cast<unsigned>(key.words[depth / 8] >> (56 - 8 * (depth % 8))) & 0xFFu;
}

// Orders keys by text(position), ties in position order.
template <class Text>
struct KeyOrder {
  Text text;
  bool operator()(const SortKey& a, const SortKey& b) const {
    for (int w = 0; w < 3; ++w)
      if (a.words[w] != b.words[w]) return a.words[w] < b.words[w];
    const std::string_view x = text(a.position), y = text(b.position);
    const int order = x.size() <= 24 || y.size() <= 24 ? x.compare(y) : x.substr(24).compare(y.substr(24));
    return order != 0 ? order < 0 : a.position < b.position;
  }
};

// Most significant byte first radix sort of keys[from, to) from key byte depth on, into spare
// (the same range of a buffer of the same size). Each part is handed to done in order as soon as
// it is ordered, so that the first can be used before the last is sorted; done returns false
// to end early.
template <class Text, class Done>
bool radixSort(SortKey* keys, SortKey* spare, std::size_t size, int depth, const KeyOrder<Text>& order, Done& done) {
  constexpr std::size_t kSmall = 96;
  // Skip the bytes all keys share.
  while (size > kSmall && depth < kKeyBytes) {
    const unsigned first = keyByte(keys[0], depth);
    std::size_t i = 1;
    while (i < size && keyByte(keys[i], depth) == first) ++i;
    if (i < size) break;
    ++depth;
  }
  if (size <= kSmall || depth >= kKeyBytes) {
    std::sort(keys, keys + size, order);
    return done(keys, size);
  }
  std::size_t counts[257] = {};
  for (std::size_t i = 0; i < size; ++i) ++counts[keyByte(keys[i], depth) + 1];
  for (int b = 0; b < 256; ++b) counts[b + 1] += counts[b];
  std::size_t next[256];
  std::copy(counts, counts + 256, next);
  for (std::size_t i = 0; i < size; ++i) spare[next[keyByte(keys[i], depth)]++] = keys[i];
  for (int b = 0; b < 256; ++b) {
    const std::size_t from = counts[b], count = counts[b + 1] - from;
    if (count > 0 && !radixSort(spare + from, keys + from, count, depth + 1, order, done)) return false;
  }
  return true;
}

// Sorts positions by text(position), ties in position order.
template <class Text>
void sortByText(std::vector<std::uint32_t>& positions, Text text) {
  std::vector<SortKey> keys;
  keys.reserve(positions.size());
  for (std::uint32_t p : positions) keys.push_back(sortKey(text(p), p));
  std::sort(keys.begin(), keys.end(), KeyOrder<Text>{text});
  for (std::size_t i = 0; i < keys.size(); ++i) positions[i] = keys[i].position;
}

}  // namespace

void KnownThreatList::Append(int entry, std::int32_t detectionId, std::int32_t type, std::string_view name,
                             std::string_view secondText) {
  Item item;
  item.name = static_cast<std::uint32_t>(names_.size());
  item.upper = static_cast<std::uint32_t>(upper_.size());
  names_ += name;
  names_ += '\0';
  appendUpperCase(upper_, name);
  item.upperNameLength = static_cast<std::uint32_t>(upper_.size() - item.upper);
  upper_ += '\n';
  appendUpperCase(upper_, secondText);
  upper_ += '\n';
  item.entry = entry;
  item.detectionId = detectionId;
  item.type = type;
  entries_.push_back(item);
}

void KnownThreatList::Append(KnownThreatList&& other) {
  if (entries_.empty()) {
    *this = std::move(other);
    return;
  }
  const auto names = static_cast<std::uint32_t>(names_.size()), upper = static_cast<std::uint32_t>(upper_.size());
  entries_.reserve(entries_.size() + other.entries_.size());
  for (Item item : other.entries_) {
    item.name += names;
    item.upper += upper;
    entries_.push_back(item);
  }
  names_ += other.names_;
  upper_ += other.upper_;
  other = KnownThreatList();
}

std::string_view KnownThreatList::Name(std::size_t i) const {
  const std::uint32_t start = entries_[i].name;
  const std::uint32_t end =
      i + 1 < entries_.size() ? entries_[i + 1].name - 1 : static_cast<std::uint32_t>(names_.size() - 1);
  return std::string_view(names_).substr(start, end - start);
}

void KnownThreatList::Prefetch(const std::uint32_t* positions, std::size_t count) const {
  for (std::size_t k = 0; k < count; ++k) __builtin_prefetch(&entries_[positions[k]]);
  for (std::size_t k = 0; k < count; ++k) __builtin_prefetch(names_.data() + entries_[positions[k]].name);
}

void KnownThreatList::Reserve(std::size_t entries, std::size_t nameBytes, std::size_t upperBytes) {
  entries_.reserve(entries);
  names_.reserve(nameBytes);
  upper_.reserve(upperBytes);
}

std::vector<std::uint32_t> KnownThreatList::matches(const QString& text) const {
  std::vector<std::uint32_t> found;
  const std::string needle = UpperCaseUtf8(text.toStdString());
  if (needle.find('\n') != std::string::npos) return found;
  if (needle.empty()) {
    found.resize(entries_.size());
    for (std::size_t i = 0; i < found.size(); ++i) found[i] = static_cast<std::uint32_t>(i);
    return found;
  }
  // One pass over the upper-cased texts; a hit is mapped to its entry, and the search goes on
  // after that entry. The needle holds no line end, so a hit never spans two texts.
  const char* begin = upper_.data();
  const char* end = begin + upper_.size();
  std::size_t next = 0;
  for (const char* at = begin; at < end;) {
    const void* hit = memmem(at, static_cast<std::size_t>(end - at), needle.data(), needle.size());
    if (!hit) break;
    const auto offset = static_cast<std::uint32_t>(static_cast<const char*>(hit) - begin);
    // Most hits are in the entry the search went on from.
    std::size_t position = next;
    if (next + 1 < entries_.size() && offset >= entries_[next + 1].upper) {
      const auto it = std::upper_bound(entries_.begin() + static_cast<std::ptrdiff_t>(next + 1), entries_.end(), offset,
                                       [](std::uint32_t o, const Item& item) { return o < item.upper; });
      position = static_cast<std::size_t>(it - entries_.begin() - 1);
    }
    found.push_back(static_cast<std::uint32_t>(position));
    next = position + 1;
    at = next < entries_.size() ? begin + entries_[next].upper : end;
  }
  return found;
}

bool KnownThreatList::Find(const QString& text,
                           const std::function<bool(const std::uint32_t* positions, std::size_t count)>& part) const {
  const std::vector<std::uint32_t> found = matches(text);
  std::vector<SortKey> keys, spare(found.size());
  keys.reserve(found.size());
  for (std::uint32_t p : found) keys.push_back(sortKey(upperName(p), p));
  const auto text_ = [this](std::uint32_t p) { return upperName(p); };
  const KeyOrder<decltype(text_)> order{text_};
  std::vector<std::uint32_t> distinct;
  // Names equal without case share their key bytes, so they end in the same sorted part.
  auto done = [&](const SortKey* sorted, std::size_t count) {
    distinct.clear();
    for (std::size_t i = 0; i < count; ++i)
      if (i == 0 || !sameStart(sorted[i], sorted[i - 1]) ||
          upperName(sorted[i].position) != upperName(sorted[i - 1].position))
        distinct.push_back(sorted[i].position);
    return distinct.empty() || part(distinct.data(), distinct.size());
  };
  return keys.empty() || radixSort(keys.data(), spare.data(), keys.size(), 0, order, done);
}

std::vector<std::uint32_t> KnownThreatList::Find(const QString& text) const {
  std::vector<std::uint32_t> found;
  Find(text, [&found](const std::uint32_t* positions, std::size_t count) {
    found.insert(found.end(), positions, positions + count);
    return true;
  });
  return found;
}

std::vector<std::uint32_t> KnownThreatList::Distinct(const QStringList& excluded) const {
  std::vector<std::uint32_t> positions = Find(QString());
  std::unordered_set<std::string> skip;
  for (const QString& name : excluded) skip.insert(UpperCaseUtf8(name.toStdString()));
  if (!skip.empty())
    positions.erase(std::remove_if(positions.begin(), positions.end(),
                                   [&](std::uint32_t p) { return skip.count(std::string(upperName(p))) > 0; }),
                    positions.end());
  sortByText(positions, [this](std::uint32_t p) { return Name(p); });
  return positions;
}
