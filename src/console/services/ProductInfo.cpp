/*
 * Reads the product information file into one process-wide image guarded by a mutex, and answers
 * integer, string and date lookups from it. It also copies a fixed set of those values into the
 * byte layout of ProductInfoRecord. PiOpen drops any open image, reads the whole file, checks its
 * header and directory, unmasks each payload, and installs the new image only when all of that
 * succeeds. Lookups record failures in a shared last-error value that PiGetLastError returns and
 * resets. LoadProductInfo, GetProductText and ProductInfoFileUsable each open and close the file
 * themselves, so any image a caller held is gone afterwards.
 */
#include "services/ProductInfo.h"

#include "interfaces/ChpFormat.h"
#include "platform/library.h"
#include "services/BufferText.h"
#include "services/ProductEnvironment.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <new>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One directory entry with its unmasked payload. Lookups go by the entry's table and id; kind is
// stored but never read here.
struct Entry {
  std::uint32_t id = 0;
  std::uint32_t kind = 0;
  std::vector<std::uint8_t> payload;
  // Long enough for what its table reads from it; lookups pass over an entry that is not.
  bool usable = true;
};

// Tables are kept in file order, so chp::kSelections and the other table constants are positions
// in this vector.
struct Image {
  std::vector<std::vector<Entry>> tables;
  bool dirty = false;
};

// Guards gImage and gLastError. Each public function takes it once, so none of them may call
// another while holding it.
std::mutex gLock;
std::unique_ptr<Image> gImage;
// A successful lookup leaves this untouched, so callers that need the outcome of one call clear it
// first, as integerOrZero does.
int gLastError = kPiOk;

// Little-endian: the bytes 01 00 00 00 give 1, and 00 01 00 00 give 256.
std::uint32_t readU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Keeps a reference to the vector, which must outlive the cursor. pos_ never passes the size, so
// size() - pos_ cannot wrap.
class Cursor {
 public:
  Cursor(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  bool u32(std::uint32_t& out) {
    if (bytes_.size() - pos_ < 4) return false;
    out = readU32(bytes_.data() + pos_);
    pos_ += 4;
    return true;
  }
  // Comparing the remaining bytes rather than pos_ + length keeps a huge length from wrapping past
  // the check.
  bool take(std::size_t length, std::vector<std::uint8_t>& out) {
    if (bytes_.size() - pos_ < length) return false;
    out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
               bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + length));
    pos_ += length;
    return true;
  }
  std::size_t left() const { return bytes_.size() - pos_; }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t pos_ = 0;
};

// A path from the root is used as it is (a folder gets the file's name); anything else is
// the product information file in the program's folder.
fs::path completePath(const char* path) {
  const fs::path programFile = platform::programPath().parent_path() / kProductInfoFile;
  if (!path || !*path) return programFile;
  fs::path p = path;
  if (!p.is_absolute()) return programFile;
  std::error_code ec;
  // path is non-empty here, so strlen - 1 is a valid index. For example, "/data/" becomes
  // "/data/orvan.chp".
  if (path[std::strlen(path) - 1] == kPathSeparator || fs::is_directory(p, ec)) return p / kProductInfoFile;
  return p;
}

// Whether an entry holds what its table reads from it. The entry's kind is not checked: the
// table says how its payload is read. Texts are read up to their NUL or their end.
bool usableIn(std::uint32_t table, const Entry& e) {
  // Selections need 8 bytes because PiGetInt reads words at offsets 0 and 4. An integer entry of 3
  // bytes is marked unusable and skipped, which leaves its id not found unless another entry has
  // it.
  switch (table) {
    case chp::kSelections: return e.payload.size() >= 8;
    case chp::kIntegers: return e.payload.size() >= 4;
    case chp::kDates: return e.payload.size() >= chp::kDatePayloadSize;
    default: return true;
  }
}

// Layout: signature word, table count, one count per table, then each table's tag, count and
// 12-byte entries (id, length, kind), then all payloads in directory order. With two tables of 1
// and 2 entries, the header takes 16 bytes and the directories take 20 + 32 bytes, so the payloads
// start at offset 68.
int parseImage(const std::vector<std::uint8_t>& bytes, Image& image) {
  Cursor in(bytes);
  std::uint32_t signature = 0, tables = 0;
  if (!in.u32(signature)) return kPiShortRead;
  // Only the high 16 bits of the signature are compared.
  if ((signature >> 16) != chp::kSignatureHigh) return kPiBadSignature;
  if (!in.u32(tables)) return kPiShortRead;
  // Capping the table count also bounds the counts vector allocated next.
  if (tables > chp::kMaxTables) return kPiShortRead;
  std::vector<std::uint32_t> counts(tables);
  for (auto& c : counts)
    if (!in.u32(c)) return kPiShortRead;
  image.tables.assign(tables, {});
  std::vector<std::uint32_t> lengths;
  for (std::uint32_t t = 0; t < tables; ++t) {
    std::uint32_t tag = 0, count = 0;
    if (!in.u32(tag) || !in.u32(count)) return kPiShortRead;
    // The count in the table header must repeat the one given earlier.
    if (count != counts[t]) return kPiShortRead;
    // Each directory entry takes 12 bytes: a count beyond the file is a lie.
    if (count > in.left() / 12) return kPiShortRead;
    auto& entries = image.tables[t];
    entries.resize(count);
    for (Entry& e : entries) {
      std::uint32_t length = 0;
      if (!in.u32(e.id) || !in.u32(length) || !in.u32(e.kind)) return kPiShortRead;
      // Lengths are kept in one flat list in directory order, and the payload loop below consumes
      // them in that same order through next.
      lengths.push_back(length);
    }
  }
  std::size_t next = 0;
  for (std::uint32_t t = 0; t < tables; ++t) {
    for (Entry& e : image.tables[t]) {
      if (!in.take(lengths[next++], e.payload)) return kPiShortRead;
      // Every payload byte is XORed with chp::kPayloadXor before any lookup sees it.
      for (auto& b : e.payload) b ^= chp::kPayloadXor;
      // Usability is judged by the table's position t, not by the tag read for it.
      e.usable = usableIn(t, e);
    }
  }
  // Bytes after the last payload are not the reader's; for an id given twice the first entry
  // counts.
  return kPiOk;
}

// Null when no image is open or the file has fewer tables; callers treat that as not found.
const std::vector<Entry>* table(std::uint32_t index) {
  if (!gImage || index >= gImage->tables.size()) return nullptr;
  return &gImage->tables[index];
}

// Stops at the first NUL or at the payload end: "ab\0c" gives "ab", and "abc" with no NUL gives
// "abc".
std::string bytesText(const std::vector<std::uint8_t>& payload, std::size_t from) {
  if (from >= payload.size()) return {};  // an empty payload has no bytes to point at
  const char* start = reinterpret_cast<const char*>(payload.data()) + from;
  return std::string(start, strnlen(start, payload.size() - from));
}

}  // namespace

int PiOpen(const char* path) {
  std::lock_guard lock(gLock);
  // Reset first, so a failed open leaves no image and later lookups report kPiNoFile.
  gImage.reset();
  const fs::path file = completePath(path);
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  if (!in || fs::is_directory(file, ec)) {
    gLastError = kPiCannotOpen;
    return 1;
  }
  try {
    std::vector<std::uint8_t> bytes;
    char chunk[16384];
    // The last, partial chunk makes read fail but leaves gcount above zero, so its bytes are still
    // appended before the loop ends.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
      bytes.insert(bytes.end(), chunk, chunk + in.gcount());
      if (bytes.size() > chp::kMaxFileSize) {
        gLastError = kPiNoMemory;
        return 1;
      }
    }
    // Parsing into a fresh image means a directory error leaves gImage null rather than half
    // filled.
    auto image = std::make_unique<Image>();
    const int result = parseImage(bytes, *image);
    if (result != kPiOk) {
      gLastError = result;
      return 1;
    }
    gImage = std::move(image);
  } catch (const std::bad_alloc&) {
    gLastError = kPiNoMemory;
    return 1;
  }
  // Only a successful open clears an earlier error.
  gLastError = kPiOk;
  return 0;
}

bool ProductInfoFileUsable(const std::string& path) {
  // Opening replaces any image a caller had open, and on success the image is closed again.
  if (path.empty() || PiOpen(path.c_str()) != 0) return false;
  PiClose();
  return true;
}

void PiClose() {
  std::lock_guard lock(gLock);
  gImage.reset();
}

// The failure value 1 is also a valid result, so only the last error tells them apart.
std::uint32_t PiGetInt(std::uint32_t id) {
  std::lock_guard lock(gLock);
  if (!gImage) {
    gLastError = kPiNoFile;
    return 1;
  }
  // Id 1 returns the position of the first usable selection whose second word is 1: second words
  // [0, 1, 1] give 1. Id 7 sets bit i for each of the first 32 usable entries whose first word is
  // 1: first words [1, 0, 1] give 5. Id 7 never reports not found.
  if (id == 1 || id == 7) {
    const auto* selections = table(chp::kSelections);
    std::uint32_t mask = 0;
    if (selections) {
      for (std::size_t i = 0; i < selections->size(); ++i) {
        const Entry& e = (*selections)[i];
        if (!e.usable) continue;
        if (id == 1 && readU32(e.payload.data() + 4) == 1) return static_cast<std::uint32_t>(i);
        if (id == 7 && i < 32 && readU32(e.payload.data()) == 1) mask |= 1u << i;
      }
    }
    if (id == 7) return mask;
    gLastError = kPiNotFound;
    return 1;
  }
  // For duplicate ids, the first usable entry wins.
  if (const auto* integers = table(chp::kIntegers))
    for (const Entry& e : *integers)
      if (e.id == id && e.usable) return readU32(e.payload.data());
  gLastError = kPiNotFound;
  return 1;
}

char* PiGetString(std::uint32_t id, std::uint32_t index, char* out, std::size_t size) {
  std::lock_guard lock(gLock);
  if (!gImage) {
    gLastError = kPiNoFile;
    return nullptr;
  }
  const auto* strings = table(chp::kStrings);
  if (!strings) {
    gLastError = kPiNotFound;
    return nullptr;
  }
  // The entries of an id are counted as the run starting at its first match. With ids [5, 5, 9,
  // 5], id 5 has 2 entries: index 1 gives the second, index 2 gives the first with error 9, and
  // the fourth entry is never reached.
  auto first = std::find_if(strings->begin(), strings->end(), [id](const Entry& e) { return e.id == id; });
  if (first == strings->end()) {
    gLastError = kPiNotFound;
    return nullptr;
  }
  std::size_t available = 0;
  for (auto it = first; it != strings->end() && it->id == id; ++it) ++available;
  auto chosen = first;
  if (index < available) {
    chosen = first + index;
  } else if (index != 0) {
    gLastError = kPiIndexBeyond;
  }
  // A found id still returns null here when there is no buffer, and LoadProductInfo treats that as
  // missing.
  if (!out || size == 0) return nullptr;
  CutTextToBuffer(out, size, bytesText(chosen->payload, 0));
  return out;
}

bool PiGetDate(std::uint32_t id, std::array<std::uint32_t, 6>& out) {
  std::lock_guard lock(gLock);
  if (!gImage) {
    gLastError = kPiNoFile;
    return false;
  }
  if (const auto* dates = table(chp::kDates)) {
    for (const Entry& e : *dates) {
      // The first usable entry of the id wins; usable guarantees kDatePayloadSize bytes.
      if (e.id != id || !e.usable) continue;
      out = {readU32(e.payload.data()),
             readU32(e.payload.data() + 4),
             readU32(e.payload.data() + 8),
             e.payload[12],
             e.payload[13],
             e.payload[14]};
      return true;
    }
  }
  gLastError = kPiNotFound;
  return false;
}

int PiGetLastError() {
  std::lock_guard lock(gLock);
  const int error = gLastError;
  // Reading resets the error, so a second call right after gives kPiOk.
  gLastError = kPiOk;
  return error;
}

// ---- ProductInfoRecord ----

namespace {
// Each offset is the previous one plus its field: 8 + 128 × 4 = 520, 520 + 260 = 780, 780 + 2084 =
// 2864, 2864 + 260 = 3124, 3124 + 2084 = 5208, and 5208 + 40 × 260 = 15608.
constexpr std::size_t kOffSelection = 4, kOffIntegers = 8, kOffCustomTag = 520, kOffWebBase = 780, kOffHelpFile = 2864,
                      kOffDownload = 3124, kOffStrings = 5208, kOffDates = 15608;
constexpr std::size_t kTagWidth = 260, kAddressWidth = 2084, kTextWidth = 260, kDateWidth = 16;
// The dates end at 15608 + 32 × 16 = 16120, inside the record.
static_assert(kOffDates + ProductInfoRecord::kRecordDates * kDateWidth <= ProductInfoRecord::kSize);
}  // namespace

ProductInfoRecord::ProductInfoRecord() { clear(); }

void ProductInfoRecord::clear() {
  bytes_.fill(0);
  // LoadProductInfo refuses a record without this size word.
  setSizeWord(kSize);
}

std::uint32_t ProductInfoRecord::u32(std::size_t offset) const { return readU32(bytes_.data() + offset); }

// Writes little-endian, matching readU32.
void ProductInfoRecord::setU32(std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes_[offset + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}

std::string ProductInfoRecord::field(std::size_t offset, std::size_t width) const {
  const char* start = reinterpret_cast<const char*>(bytes_.data() + offset);
  // At most width - 1 bytes are read, so a field's last byte never belongs to its text even when
  // no NUL is present.
  return std::string(start, strnlen(start, width - 1));
}

void ProductInfoRecord::setField(std::size_t offset, std::size_t width, const char* text) {
  // Null text is stored as empty.
  CutTextToBuffer(reinterpret_cast<char*>(bytes_.data() + offset), width, text ? text : "");
}

std::uint32_t ProductInfoRecord::sizeWord() const { return u32(0); }
void ProductInfoRecord::setSizeWord(std::uint32_t value) { setU32(0, value); }
std::uint32_t ProductInfoRecord::selectionIndex() const { return u32(kOffSelection); }
void ProductInfoRecord::setSelectionIndex(std::uint32_t value) { setU32(kOffSelection, value); }

std::uint32_t ProductInfoRecord::item(std::uint32_t id) const {
  // Ids of 128 and above read as 0, and setItem ignores them.
  return id < kRecordIntegers ? u32(kOffIntegers + 4 * id) : 0;
}

void ProductInfoRecord::setItem(std::uint32_t id, std::uint32_t value) {
  if (id < kRecordIntegers) setU32(kOffIntegers + 4 * id, value);
}

std::string ProductInfoRecord::customTag() const { return field(kOffCustomTag, kTagWidth); }
std::string ProductInfoRecord::webServiceBase() const { return field(kOffWebBase, kAddressWidth); }
std::string ProductInfoRecord::helpFileName() const { return field(kOffHelpFile, kTextWidth); }
std::string ProductInfoRecord::downloadAddress() const { return field(kOffDownload, kAddressWidth); }

std::string ProductInfoRecord::text(std::uint32_t id) const {
  // Id 1003 maps to slot 3, at 5208 + 3 × 260 = 5988.
  if (id < kFirstStringId || id >= kFirstStringId + kRecordStrings) return {};
  return field(kOffStrings + (id - kFirstStringId) * kTextWidth, kTextWidth);
}

std::array<std::uint32_t, 6> ProductInfoRecord::date(std::uint32_t id) const {
  if (id >= kRecordDates) return {};
  const std::size_t at = kOffDates + id * kDateWidth;
  // Bytes 12–14 are widened to words; byte 15 is not read.
  return {u32(at), u32(at + 4), u32(at + 8), bytes_[at + 12], bytes_[at + 13], bytes_[at + 14]};
}

bool LoadProductInfo(ProductInfoRecord& record) {
  // A record that was never built or cleared fails here, before any file is opened.
  if (record.sizeWord() != ProductInfoRecord::kSize) return false;
  const std::string path = ProductFilePath(kProductInfoFile);
  if (path.empty() || PiOpen(path.c_str()) != 0) return false;
  char text[kAddressWidth];
  auto readString = [&](std::uint32_t id, std::uint32_t index, std::size_t offset, std::size_t width) {
    // A missing string overwrites the field with an empty text instead of leaving its old
    // contents.
    if (!PiGetString(id, index, text, sizeof text)) text[0] = '\0';
    record.setField(offset, width, text);
  };
  // The web-service base address is read at the index the record held before loading.
  readString(1020, record.selectionIndex(), kOffWebBase, kAddressWidth);
  // The error is cleared before the read and checked after it, so a missing id stores 0 rather
  // than PiGetInt's failure value 1. If no selection has second word 1, the index is 0.
  auto integerOrZero = [](std::uint32_t id) {
    PiGetLastError();
    const std::uint32_t value = PiGetInt(id);
    return PiGetLastError() == kPiOk ? value : 0u;
  };
  const std::uint32_t index = integerOrZero(1);
  record.setSelectionIndex(index);
  // Items 1 and 7 are read too, so item 1 repeats the selection index and item 7 holds the
  // selection mask.
  for (std::uint32_t id = 0; id < ProductInfoRecord::kRecordIntegers; ++id) record.setItem(id, integerOrZero(id));
  readString(1016, index, kOffCustomTag, kTagWidth);
  readString(1006, index, kOffHelpFile, kTextWidth);
  readString(1011, index, kOffDownload, kAddressWidth);
  for (std::uint32_t i = 0; i < ProductInfoRecord::kRecordStrings; ++i)
    readString(ProductInfoRecord::kFirstStringId + i, index, kOffStrings + i * kTextWidth, kTextWidth);
  for (std::uint32_t id = 0; id < ProductInfoRecord::kRecordDates; ++id) {
    std::array<std::uint32_t, 6> d{};
    const std::size_t at = kOffDates + id * kDateWidth;
    // Unlike strings, a missing date leaves the record's earlier bytes in place.
    if (PiGetDate(id, d)) {
      record.setU32(at, d[0]);
      record.setU32(at + 4, d[1]);
      record.setU32(at + 8, d[2]);
      for (int k = 0; k < 3; ++k)
        record.bytes_[at + 12 + static_cast<std::size_t>(k)] =
            static_cast<unsigned char>(d[3 + static_cast<std::size_t>(k)]);
    }
  }
  // Clears errors left by missing entries so they do not reach the next caller.
  PiGetLastError();
  PiClose();
  return true;
}

std::string GetProductText(std::uint32_t id) {
  const std::string path = ProductFilePath(kProductInfoFile);
  if (path.empty() || PiOpen(path.c_str()) != 0) return {};
  char text[kAddressWidth];
  // The language index picks which entry of the id to use. An index beyond the id's entries still
  // yields its first entry, because PiGetString returns the buffer in that case.
  const bool found = PiGetString(id, GetLanguageIndex(), text, sizeof text) != nullptr;
  PiGetLastError();
  PiClose();
  return found ? std::string(text) : std::string();
}

bool GetProductDisplayName(int language, int productId, char* out, std::size_t size) {
  // Columns: Chinese (12), Basque (14), traditional Chinese (20), Korean (24), every other.
  static constexpr const char* kNames[7][5] = {
      {"Orvan Antivirus Base", "Orvan Antivirus Base", "Orvan Antivirus Base", "Orvan Antivirus Base",
       "Orvan Antivirus Base"},
      {"Orvan Antivirus Personal", "Orvan Antivirus Pertsonala", "Orvan Antivirus Personal", "Orvan Antivirus Personal",
       "Orvan Antivirus Personal"},
      {"Orvan Antivirus Profesional", "Orvan Antivirus Profesionala", "Orvan Antivirus Professional",
       "Orvan Antivirus Professional", "Orvan Antivirus Professional"},
      {"Orvan Internet Security", "Orvan Internet Security", "Orvan Internet Security", "Orvan Internet Security",
       "Orvan Internet Security"},
      {"Orvan Antivirus Platinum", "Orvan Antivirus Platinum", "Orvan Antivirus Platinum", "Orvan Antivirus Platinum",
       "Orvan Antivirus Platinum"},
      {"Orvan Vigilor", "Orvan Vigilor", "Orvan Vigilor", "Orvan Vigilor", "Orvan Vigilor"},
      {"Orvan Antivirus Sterling", "Orvan Antivirus Sterling", "Orvan Antivirus Sterling", "Orvan Antivirus Sterling",
       "Orvan Antivirus Sterling"}};
  // Id 7 is replaced by the registry's product id. Ids outside 1..6 fall to row 0.
  if (productId == 7) productId = static_cast<int>(GetProductId());
  if (productId < 1 || productId > 6) productId = 0;
  int column = 4;
  switch (language) {
    case 12: column = 0; break;
    case 14: column = 1; break;
    case 20: column = 2; break;
    case 24: column = 3; break;
    default: break;
  }
  // Language 14 with product id 2 gives row 2, column 1.
  return CutTextToBuffer(out, size, kNames[productId][column]);
}
