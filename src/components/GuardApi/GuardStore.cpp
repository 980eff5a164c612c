/*
 * Converts the lists to and from the data file's byte layout, and converts ids between the
 * interface's four words and the stored 16 bytes. decode checks the size, the magic and the
 * trailing CRC-32 first. It then walks the body with a Reader that cannot read past its end, and
 * checks each count against the bytes left before resizing. The caller's lists are assigned only
 * once the whole body has been consumed. encode writes the same fields in the same order and
 * appends the CRC, so decoding its output gives equal lists when every record has its expected
 * size.
 */
#include "GuardStore.h"

#include "ComponentFiles.h"

#include "interfaces/RecordBytes.h"

#include <cstring>

namespace guardstore {

namespace {

// Each read fails without moving the cursor when too few bytes remain, so pos_ never passes the
// end of d_.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> d) : d_(d) {}
  std::size_t left() const { return d_.size() - pos_; }
  bool u32(std::uint32_t& out) {
    if (left() < 4) return false;
    out = recordGetU32(d_.data(), pos_);
    pos_ += 4;
    return true;
  }
  bool bytes(std::size_t n, std::span<const std::uint8_t>& out) {
    if (left() < n) return false;
    out = d_.subspan(pos_, n);
    pos_ += n;
    return true;
  }

 private:
  std::span<const std::uint8_t> d_;
  std::size_t pos_ = 0;
};

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  const std::size_t at = out.size();
  out.resize(at + 4);
  recordPutU32(out.data(), at, v);
}

template <typename Entry>
bool readRecords(Reader& r, std::size_t recordSize, std::vector<Entry>& out) {
  std::uint32_t n = 0;
  // The count is checked against the bytes left before resizing, so a corrupt count cannot
  // allocate more than the data could hold. Example: with 100 bytes left, 616-byte records need
  // 632 bytes per entry, and 100 / 632 is 0, so any n of 1 or more is refused.
  if (!r.u32(n) || n > kMaxEntries || n > r.left() / (16 + recordSize)) return false;
  out.resize(n);
  for (Entry& e : out) {
    std::span<const std::uint8_t> id, record;
    if (!r.bytes(16, id) || !r.bytes(recordSize, record)) return false;
    std::memcpy(e.id.data(), id.data(), 16);
    e.record.assign(record.begin(), record.end());
  }
  return true;
}

}  // namespace

bool decode(std::span<const std::uint8_t> data, Lists& out) {
  // 28 bytes is the smallest valid file: 12 bytes of header, three zero counts of 4 bytes each,
  // and the 4-byte CRC.
  if (data.size() > kMaxFileSize || data.size() < 12 + 12 + 4) return false;
  if (std::memcmp(data.data(), "GAPI", 4) != 0) return false;
  const std::size_t body = data.size() - 4;
  // The CRC covers every byte before the last four, the magic included.
  if (componentfiles::crc32(data.first(body)) != recordGetU32(data.data(), body)) return false;
  Reader r(data.first(body));
  std::span<const std::uint8_t> magic;
  std::uint32_t version = 0;
  Lists lists;
  // Skips the magic, which was already compared above.
  r.bytes(4, magic);
  if (!r.u32(version) || version != 1 || !r.u32(lists.nextSerial)) return false;
  if (!readRecords(r, ORVRES_SP_SIZE, lists.suspicious) || !readRecords(r, ORVRES_BO_SIZE, lists.attacks)) return false;
  std::uint32_t n = 0;
  // Each excluded entry needs at least 8 bytes for its flag and length, and that bounds n before
  // resizing.
  if (!r.u32(n) || n > kMaxEntries || n > r.left() / 8) return false;
  lists.excluded.resize(n);
  for (Excluded& e : lists.excluded) {
    std::uint32_t length = 0;
    std::span<const std::uint8_t> path;
    if (!r.u32(e.flag) || e.flag > 1 || !r.u32(length) || length == 0 || length > kMaxPathBytes ||
        !r.bytes(length, path))
      return false;
    // A path with an embedded NUL is refused.
    if (std::memchr(path.data(), 0, path.size())) return false;
    e.path.assign(path.begin(), path.end());
  }
  // Trailing bytes after the last list mark the file as damaged.
  if (r.left() != 0) return false;
  // out is assigned only on success, so on any failure the caller's lists are untouched.
  out = std::move(lists);
  return true;
}

std::vector<std::uint8_t> encode(const Lists& lists) {
  std::vector<std::uint8_t> out = {'G', 'A', 'P', 'I'};
  putU32(out, 1);
  putU32(out, lists.nextSerial);
  putU32(out, static_cast<std::uint32_t>(lists.suspicious.size()));
  for (const Suspicious& s : lists.suspicious) {
    out.insert(out.end(), s.id.begin(), s.id.end());
    out.insert(out.end(), s.record.begin(), s.record.end());
  }
  putU32(out, static_cast<std::uint32_t>(lists.attacks.size()));
  for (const Attack& a : lists.attacks) {
    out.insert(out.end(), a.id.begin(), a.id.end());
    out.insert(out.end(), a.record.begin(), a.record.end());
  }
  putU32(out, static_cast<std::uint32_t>(lists.excluded.size()));
  for (const Excluded& e : lists.excluded) {
    putU32(out, e.flag);
    putU32(out, static_cast<std::uint32_t>(e.path.size()));
    out.insert(out.end(), e.path.begin(), e.path.end());
  }
  putU32(out, componentfiles::crc32(out));
  return out;
}

// Each word is stored little-endian at byte 4*i, and fromId reverses this, so the two functions
// round-trip.
Id toId(const ORVRES_ID& id) {
  Id out{};
  for (int i = 0; i < 4; ++i) recordPutU32(out.data(), 4 * i, id.words[i]);
  return out;
}

ORVRES_ID fromId(const Id& id) {
  ORVRES_ID out{};
  for (int i = 0; i < 4; ++i) out.words[i] = recordGetU32(id.data(), 4 * i);
  return out;
}

}  // namespace guardstore
