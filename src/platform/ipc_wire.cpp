/*
 * Encodes and decodes the byte formats shared between processes: fixed 32-byte little-endian
 * message datagrams, line-based key=value window records, and a newline-separated atom table
 * searched without regard to case. Encoding takes its input as given, while the decoders check
 * sizes, headers, ranges and characters and leave their output untouched on failure. parseNumber
 * and validWindowText carry most of the record checks.
 */
#include "platform/ipc_wire.h"

#include <charconv>

namespace platform::ipc {

namespace {

// Writes the least significant byte first, so the encoding does not depend on the host's byte
// order.
void put32(std::uint8_t* out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
void put64(std::uint8_t* out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
std::uint32_t get32(const std::uint8_t* in) {
  std::uint32_t value = 0;
  // Reads from the last byte down, shifting the earlier result up each time, which reverses put32.
  for (int i = 3; i >= 0; --i) value = (value << 8) | in[i];
  return value;
}
std::uint64_t get64(const std::uint8_t* in) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | in[i];
  return value;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

template <typename Number>
bool parseNumber(std::string_view text, Number& out, int base) {
  if (text.empty()) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), out, base);
  // Requires that the whole text was consumed and nothing overflowed: "12x" and a value above the
  // type's range both fail, and for the unsigned types used here a leading '-' or a "0x" prefix is
  // not accepted.
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

std::array<std::uint8_t, kDatagramSize> encodeDatagram(const Datagram& datagram) {
  std::array<std::uint8_t, kDatagramSize> out{};
  put32(&out[0], kDatagramMagic);
  put32(&out[4], static_cast<std::uint32_t>(datagram.kind));
  put32(&out[8], datagram.message);
  put32(&out[12], datagram.senderPid);
  put64(&out[16], datagram.wParam);
  put64(&out[24], datagram.lParam);
  return out;
}

bool decodeDatagram(const std::uint8_t* data, std::size_t size, Datagram& out) {
  if (data == nullptr || size != kDatagramSize || get32(&data[0]) != kDatagramMagic) return false;
  const std::uint32_t kind = get32(&data[4]);
  // Kinds beyond the last enumerator are refused, so the cast below always yields a named value.
  if (kind > static_cast<std::uint32_t>(DatagramKind::BringToFront)) return false;
  out.kind = static_cast<DatagramKind>(kind);
  out.message = get32(&data[8]);
  out.senderPid = get32(&data[12]);
  out.wParam = get64(&data[16]);
  out.lParam = get64(&data[24]);
  return true;
}

bool validWindowText(std::string_view text, std::size_t maxBytes) {
  if (text.size() > maxBytes) return false;
  for (unsigned char c : text) {
    // Rejects every C0 control byte and DEL, including newline, which would end a record line
    // early; bytes 0x80 and above pass, so UTF-8 text is kept.
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

std::string formatWindowRecord(const WindowRecord& record) {
  char handle[17] = {};
  // A 64-bit value needs at most 16 lowercase hex digits, and the zeroed 17th byte terminates the
  // string.
  std::to_chars(handle, handle + 16, record.handle, 16);
  std::string text = "ORVAN-WINDOW 1\n";
  text += "handle=" + std::string(handle) + "\n";
  text += "pid=" + std::to_string(record.pid) + "\n";
  text += "uid=" + std::to_string(record.uid) + "\n";
  // Class name and caption are copied as given; only values that pass validWindowText read back
  // through parseWindowRecord.
  text += "class=" + record.className + "\n";
  text += "caption=" + record.caption + "\n";
  return text;
}

bool parseWindowRecord(std::string_view text, WindowRecord& out) {
  if (text.size() > kMaxRecordBytes) return false;
  constexpr std::string_view header = "ORVAN-WINDOW 1\n";
  if (text.substr(0, header.size()) != header) return false;
  text.remove_prefix(header.size());
  WindowRecord record;
  // One bit per required field: handle 1, pid 2, uid 4, class 8, caption 16; all five set makes
  // 31, and a bit seen twice means a repeated key, which fails the parse.
  unsigned seen = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return false;  // every line ends with a newline
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view key = line.substr(0, eq);
    const std::string_view value = line.substr(eq + 1);
    unsigned bit = 0;
    bool ok = false;
    if (key == "handle") {
      bit = 1;
      ok = parseNumber(value, record.handle, 16) && record.handle != 0;
    } else if (key == "pid") {
      bit = 2;
      ok = parseNumber(value, record.pid, 10);
    } else if (key == "uid") {
      bit = 4;
      ok = parseNumber(value, record.uid, 10);
    } else if (key == "class") {
      bit = 8;
      ok = validWindowText(value, kMaxClassNameBytes);
      record.className = value;
    } else if (key == "caption") {
      bit = 16;
      ok = validWindowText(value, kMaxCaptionBytes);
      record.caption = value;
    } else {
      continue;  // fields of later versions
    }
    if (!ok || (seen & bit)) return false;
    seen |= bit;
  }
  if (seen != 31) return false;
  // The record is built in a local, so out changes only when the whole text parsed.
  out = std::move(record);
  return true;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool validAtomName(std::string_view name) { return !name.empty() && validWindowText(name, kMaxAtomNameBytes); }

AtomLookup findAtom(std::string_view table, std::string_view name) {
  AtomLookup result;
  // An empty table reports true, like a table whose last entry is complete.
  result.endsWithNewline = table.empty() || table.back() == '\n';
  while (!table.empty()) {
    const std::size_t end = table.find('\n');
    const std::string_view entry = table.substr(0, end);
    // Only the first matching entry is kept, while entries keeps counting so the result also gives
    // the table's size; e.g. "a\nB" with name "b" gives index 1, entries 2 and endsWithNewline
    // false. An empty line still takes an index.
    if (result.index == kMaxAtoms && equalsNoCase(entry, name)) result.index = result.entries;
    ++result.entries;
    // A last line without a newline is counted before leaving; after a final newline the table is
    // empty, so no empty entry is counted after it.
    if (end == std::string_view::npos) break;
    table.remove_prefix(end + 1);
  }
  return result;
}

}  // namespace platform::ipc
