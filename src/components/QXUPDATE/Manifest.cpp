/*
 * Reads and writes the update manifest text laid out in Manifest.h. parseManifest walks the text
 * line by line, requires the fixed first line, splits each later line on tabs and dispatches on
 * the first field. Every value is checked against the limits in Manifest.h, and file names against
 * the known product files, before it is stored. Any failure returns nullopt at once with a short
 * reason. writeManifest emits the fields in a fixed order, in the form parseManifest reads.
 */
#include "Manifest.h"

#include "KnownFiles.h"

#include <charconv>
#include <set>

namespace qxupdate {

namespace {

// Compared exactly, so another format number or a trailing carriage return makes the text "not a
// manifest".
constexpr std::string_view kFirstLine = "ORVUPDATE\t1";

// Lets every failure in parseManifest be a single return statement; why may be null, and then the
// reason is dropped.
std::optional<Manifest> bad(std::string* why, const char* reason) {
  if (why) *why = reason;
  return std::nullopt;
}

// Every tab starts a new field, so "a\t\tb" gives three fields with an empty middle one, and a
// line without tabs gives one field. The result is never empty, which parseManifest relies on when
// it reads f[0].
std::vector<std::string_view> splitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

template <typename T>
bool number(std::string_view text, T& out, T max) {
  // Digits only: this refuses signs, spaces and "0x" before from_chars sees them. Twenty digits is
  // the length of the largest 64-bit value.
  if (text.empty() || text.size() > 20) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reports out of range when the digits overflow T, so "99999999999" read into a
  // 32-bit value fails here rather than wrapping.
  if (ec != std::errc() || end != text.data() + text.size() || value > max) return false;
  out = value;
  return true;
}

// Only the shape and the ranges are checked; day 31 in a 30-day month passes, since days are not
// matched to months.
bool validDate(std::string_view d) {
  if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
  unsigned year = 0, month = 0, day = 0;
  if (!number(d.substr(0, 4), year, 9999u) || !number(d.substr(5, 2), month, 12u) || !number(d.substr(8, 2), day, 31u))
    return false;
  // A month or day of 0 passes number() with its maximum, so the lower bounds are checked here.
  return year >= 1980 && month >= 1 && day >= 1;
}

// Printable text without tabs or control characters.
bool plainText(std::string_view text, std::size_t max) {
  if (text.size() > max) return false;
  // Bytes are taken as unsigned, so UTF-8 bytes above 0x7F count as printable. Tab (0x09) falls
  // below 0x20 and is refused.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

// Accepts both upper and lower case digits; writeManifest writes lower case.
bool hexDigest(std::string_view text, std::array<std::uint8_t, 32>& out) {
  if (text.size() != 64) return false;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Each byte comes from two digits, high nibble first: "a5" gives 10*16+5 = 165.
  for (std::size_t i = 0; i < 32; ++i) {
    const int hi = nibble(text[2 * i]), lo = nibble(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    out[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return true;
}

std::optional<FileKind> kindOf(std::string_view name) {
  if (name == "signatures") return FileKind::Signatures;
  if (name == "program") return FileKind::Program;
  if (name == "help") return FileKind::Help;
  return std::nullopt;
}

}  // namespace

// Returns the spelling that kindOf accepts, so a kind that is written out reads back as the same
// kind. The empty string is returned only for a value outside the enum.
const char* kindName(FileKind kind) {
  switch (kind) {
    case FileKind::Signatures: return "signatures";
    case FileKind::Program: return "program";
    case FileKind::Help: return "help";
  }
  return "";
}

std::optional<Manifest> parseManifest(std::string_view text, std::string* why) {
  // The size is checked before any parsing, so an oversized text is refused without work.
  if (text.size() > kMaxManifestSize) return bad(why, "manifest too large");
  Manifest m;
  bool first = true, haveSerial = false, haveDate = false;
  std::set<std::string, std::less<>> names;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find('\n', pos);
    // Every line, the last one included, must end in "\n"; a text cut off mid-line is refused
    // rather than half-read.
    if (end == std::string_view::npos) return bad(why, "last line without end");
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (first) {
      if (line != kFirstLine) return bad(why, "not a manifest");
      first = false;
      continue;
    }
    const std::vector<std::string_view> f = splitTabs(line);
    const std::string_view key = f[0];
    // Value keys take exactly one value field, so a line with an extra tab is bad.
    auto single = [&](std::string_view& value) {
      if (f.size() != 2) return false;
      value = f[1];
      return true;
    };
    std::string_view v;
    if (key == "file") {
      if (f.size() != 5) return bad(why, "file line without its fields");
      ManifestFile file;
      const auto kind = kindOf(f[1]);
      if (!kind) return bad(why, "unknown file kind");
      file.kind = *kind;
      // Names not in the KnownFiles table are refused, so file.name is always one of the table's
      // bare names.
      if (!knownFile(file.kind, f[2])) return bad(why, kNotAProductFile);
      file.name = std::string(f[2]);
      if (!number(f[3], file.size, kMaxFileSize)) return bad(why, "bad file size");
      if (!hexDigest(f[4], file.sha256)) return bad(why, "bad file digest");
      // Duplicates are found by name alone, across all kinds.
      if (!names.insert(file.name).second) return bad(why, "file listed twice");
      if (m.files.size() >= kMaxManifestFiles) return bad(why, "too many files");
      m.files.push_back(std::move(file));
    } else if (key == "serial") {
      // The serial must lie in 1..2^53; 0 is refused as well.
      if (!single(v) || !number(v, m.serial, std::uint64_t{1} << 53) || m.serial == 0) return bad(why, "bad serial");
      haveSerial = true;
    } else if (key == "date") {
      if (!single(v) || !validDate(v)) return bad(why, "bad date");
      m.date = std::string(v);
      haveDate = true;
    } else if (key == "new") {
      if (!single(v) || !number(v, m.newCount, 0x7FFFFFFFu)) return bad(why, "bad new count");
    } else if (key == "total") {
      if (!single(v) || !number(v, m.totalCount, 0x7FFFFFFFu)) return bad(why, "bad total");
    } else if (key == "program" || key == "help") {
      if (!single(v) || !plainText(v, kMaxVersionText)) return bad(why, "bad version");
      (key == "program" ? m.programVersion : m.helpVersion) = std::string(v);
    } else if (key == "news") {
      if (!single(v) || !plainText(v, kMaxAddress)) return bad(why, "bad news address");
      m.news = std::string(v);
    } else if (key == "restart") {
      if (!single(v) || (v != "0" && v != "1")) return bad(why, "bad restart flag");
      m.restart = v == "1";
    } else if (key.empty()) {
      return bad(why, "empty line");
    }
  }
  // Also reached for an empty text, since the loop never runs.
  if (first) return bad(why, "empty manifest");
  if (!haveSerial || !haveDate) return bad(why, "serial or date missing");
  // Both counts default to 0 when their lines are absent, so a manifest without them passes this
  // check.
  if (m.newCount > m.totalCount) return bad(why, "more new identifiers than in total");
  return m;
}

std::string writeManifest(const Manifest& m) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Fields are written in a fixed order with the files last, each value as it is held, so the
  // result passes parseManifest only when the fields are within its limits.
  std::string out(kFirstLine);
  out += '\n';
  auto line = [&out](std::string_view key, std::string_view value) {
    out.append(key).append("\t").append(value).append("\n");
  };
  line("serial", std::to_string(m.serial));
  line("date", m.date);
  line("new", std::to_string(m.newCount));
  line("total", std::to_string(m.totalCount));
  line("program", m.programVersion);
  line("help", m.helpVersion);
  line("news", m.news);
  line("restart", m.restart ? "1" : "0");
  for (const ManifestFile& f : m.files) {
    std::string digest;
    for (std::uint8_t b : f.sha256) {
      // High nibble first, then low: 165 gives "a5".
      digest += kHex[b >> 4];
      digest += kHex[b & 15];
    }
    out.append("file\t").append(kindName(f.kind)).append("\t").append(f.name).append("\t");
    out.append(std::to_string(f.size)).append("\t").append(digest).append("\n");
  }
  return out;
}

}  // namespace qxupdate
