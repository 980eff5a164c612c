// The product information file "orvan.chp" and the record the console fills from it.
//
// The reader holds one file image per process between PiOpen and PiClose. Last-error codes
// (PiGetLastError): 0 success, 2 file cannot be opened, 3 out of memory (also: a file above
// the size limit), 4 wrong signature, 5 short read or a directory that does not match the
// file (counts, lengths, kinds, strings without NUL, bytes left over), 6 no file open,
// 7 invalid selection value, 8 id already present, 9 string index beyond the entries of that
// id (the first entry was used), -1 id not found.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr const char* kProductInfoFile = "orvan.chp";

enum PiError : int {
  kPiOk = 0,
  kPiCannotOpen = 2,
  kPiNoMemory = 3,
  kPiBadSignature = 4,
  kPiShortRead = 5,
  kPiNoFile = 6,
  kPiBadSelection = 7,
  kPiDuplicateId = 8,
  kPiIndexBeyond = 9,
  kPiNotFound = -1
};

// 0 on success, 1 on failure (PiGetLastError tells why). Replaces any open image. A path
// naming a folder gets "orvan.chp" appended; an empty path means the program's folder.
int PiOpen(const char* path);
void PiClose();
// Whether the file at path (a path from the root) opens as product information: what start-up
// requires before the console runs.
bool ProductInfoFileUsable(const std::string& path);
// Id 1: index of the selected entry of the selection list; id 7: mask of its entries whose
// first word is 1; other ids: the integer of that id. Not found: 1 with last error -1.
std::uint32_t PiGetInt(std::uint32_t id);
// The text of the entry (first entry of the id + index), cut to size - 1; index beyond the
// id's entries gives the first one (last error 9). Null when the id is absent.
char* PiGetString(std::uint32_t id, std::uint32_t index, char* out, std::size_t size);
// A date entry: year, month, day, hour, minute, second. False when absent.
bool PiGetDate(std::uint32_t id, std::array<std::uint32_t, 6>& out);
int PiGetLastError();

// Integer items 0..kRecordIntegers-1, strings 1000..1000+kRecordStrings-1 (260 bytes each,
// at the selection index), dates 0..kRecordDates-1; the named fields below besides.
//
// Byte layout (little-endian):
//   0      size word (45045)            4     selection index
//   8      integers[128] (u32)          520   custom tag [260]        (string 1016)
//   780    web-service base [2084] (string 1020)   2864  help file name [260] (string 1006)
//   3124   download address [2084] (string 1011)   5208  strings[40][260]
//   15608  dates[32][16] (u32 year, month, day; u8 hour, minute, second, spare)
//   16120  reserved up to 45045
class ProductInfoRecord {
 public:
  static constexpr std::uint32_t kSize = 45045;
  static constexpr std::uint32_t kRecordIntegers = 128;
  static constexpr std::uint32_t kFirstStringId = 1000;
  static constexpr std::uint32_t kRecordStrings = 40;
  static constexpr std::uint32_t kRecordDates = 32;

  // A cleared record with its size word set.
  ProductInfoRecord();
  void clear();

  std::uint32_t sizeWord() const;
  void setSizeWord(std::uint32_t value);
  std::uint32_t selectionIndex() const;
  void setSelectionIndex(std::uint32_t value);
  std::uint32_t item(std::uint32_t id) const;  // 0 for ids beyond the record
  void setItem(std::uint32_t id, std::uint32_t value);
  bool customTagFlag() const { return item(47) != 0; }
  std::string customTag() const;
  std::string webServiceBase() const;
  std::string helpFileName() const;
  std::string downloadAddress() const;
  std::string text(std::uint32_t id) const;  // ids 1000..1039
  std::array<std::uint32_t, 6> date(std::uint32_t id) const;

  unsigned char* data() { return bytes_.data(); }
  const unsigned char* data() const { return bytes_.data(); }

 private:
  friend bool LoadProductInfo(ProductInfoRecord& record);
  std::string field(std::size_t offset, std::size_t width) const;
  void setField(std::size_t offset, std::size_t width, const char* text);
  std::uint32_t u32(std::size_t offset) const;
  void setU32(std::size_t offset, std::uint32_t value);

  std::array<unsigned char, kSize> bytes_{};
};

// Product-information texts of the support pages: the support address used when no country
// names one, and the address for matters of data protection.
inline constexpr std::uint32_t kDefaultSupportAddressText = 1021;
inline constexpr std::uint32_t kLegalAddressText = 1022;

// Fills the record from install folder + "orvan.chp"; false when its size word is not 45045
// or the file cannot be read (the record is then left as it was).
bool LoadProductInfo(ProductInfoRecord& record);
// String id at GetLanguageIndex() from the installed file; empty when missing.
std::string GetProductText(std::uint32_t id);
// Display name of a product id (7: the installed product) for a language, cut to size - 1.
bool GetProductDisplayName(int language, int productId, char* out, std::size_t size);
