/*
 * Turns a RegistryCopy into the "SCS1" byte record and back. Encoding refuses any text that could
 * not be decoded again. Decoding reads each field through Reader, which fails on a short,
 * oversized or NUL-holding field. The whole copy is rejected unless the bytes end exactly after
 * the last text.
 */
#include "RegistryCopy.h"

#include "interfaces/RecordBytes.h"

#include <algorithm>
#include <cstring>

namespace qskas {

namespace {

constexpr char kMagic[4] = {'S', 'C', 'S', '1'};

bool validText(const std::string& text) {
  return text.size() <= kRegistryCopyTextMax && text.find('\0') == std::string::npos;
}

// Grows the buffer by four bytes, then writes the number into them through recordPutU32.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.resize(out.size() + 4);
  recordPutU32(out.data(), out.size() - 4, v);
}

void putText(std::vector<std::uint8_t>& out, const std::string& text) {
  putU32(out, static_cast<std::uint32_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

// Reads the bytes one field after another; any read past the end fails the whole copy.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool u32(std::uint32_t& out) {
    // at_ never passes the size, so the subtraction cannot wrap.
    if (bytes_.size() - at_ < 4) return false;
    out = recordGetU32(bytes_.data(), at_);
    at_ += 4;
    return true;
  }
  bool text(std::string& out) {
    std::uint32_t length = 0;
    // The length is checked against the limit before the remaining bytes, so a huge length fails
    // without any copying.
    if (!u32(length) || length > kRegistryCopyTextMax || bytes_.size() - at_ < length) return false;
    out.assign(reinterpret_cast<const char*>(bytes_.data() + at_), length);
    at_ += length;
    return out.find('\0') == std::string::npos;
  }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<std::uint8_t> encodeRegistryCopy(const RegistryCopy& copy) {
  if (!validText(copy.subkey) || !validText(copy.valueName) || !validText(copy.value) || !validText(copy.defaultValue))
    return {};
  // With all texts empty, the record is 4 + 4 + 4 × 4 = 24 bytes.
  std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
  putU32(out, copy.missing ? 1 : 0);
  putText(out, copy.subkey);
  putText(out, copy.valueName);
  putText(out, copy.value);
  putText(out, copy.defaultValue);
  return out;
}

std::optional<RegistryCopy> decodeRegistryCopy(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
  Reader reader(bytes.subspan(sizeof kMagic));
  RegistryCopy copy;
  std::uint32_t missing = 0;
  // A flag other than 0 or 1, or any byte after the default text, rejects the copy.
  if (!reader.u32(missing) || missing > 1 || !reader.text(copy.subkey) || !reader.text(copy.valueName) ||
      !reader.text(copy.value) || !reader.text(copy.defaultValue) || !reader.atEnd())
    return std::nullopt;
  copy.missing = missing == 1;
  return copy;
}

}  // namespace qskas
