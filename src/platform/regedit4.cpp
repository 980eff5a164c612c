/*
 * Reads and writes the REGEDIT4 text form of the registry. Parser walks physical lines, joins
 * backslash-continued value lines, and turns each key line and value line into a RegChange in file
 * order. parseRegedit4 returns all of them or none, and importRegedit4 applies them through
 * regApply. Export opens a key and writes it, then each sub-key depth-first. Every line ends with
 * CRLF, and long hex data is wrapped so that the parser joins it back.
 */
#include "platform/regedit4.h"

#include <cstdio>
#include <optional>

namespace platform {

namespace {

constexpr std::string_view kHeader = "REGEDIT4";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::size_t kWrapColumn = 76;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimLeft(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view trimRight(std::string_view s) {
  while (!s.empty() && (isBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Parses 1..maxDigits hex digits, the whole of text.
std::optional<std::uint32_t> parseHex(std::string_view text, std::size_t maxDigits) {
  // A maxDigits of 8 keeps the result within 32 bits, and 2 bounds a single byte.
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    int digit = hexDigit(c);
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<std::uint32_t>(digit);
  }
  return value;
}

// The parser's state over the physical lines of the text.
class Parser {
 public:
  Parser(std::string_view text, std::vector<RegChange>& changes, Regedit4Error& error)
      : text_(text), changes_(changes), error_(error) {}

  bool run() {
    if (text_.size() > kMaxRegedit4Size) return failAt(0, "the file is larger than the limit");
    // A UTF-8 byte order mark is skipped. The header must then start the first line, with only
    // trailing blanks or a CR after it.
    if (text_.substr(0, kUtf8Bom.size()) == kUtf8Bom) text_.remove_prefix(kUtf8Bom.size());
    std::string_view line;
    if (!nextLine(line) || trimRight(line) != kHeader) return failAt(1, "the file does not start with REGEDIT4");
    while (nextLine(line)) {
      // A failure is reported at the first physical line of the logical line, even when a
      // continuation line caused it.
      const std::size_t start = lineNumber_;
      std::string_view body = trimLeft(trimRight(line));
      if (body.empty() || body.front() == ';') continue;
      bool ok = false;
      if (body.front() == '[') {
        ok = keyLine(body);
      } else if (body.front() == '"' || body.front() == '@') {
        std::string logical;
        if (!joinContinuations(body, logical)) return false;
        ok = valueLine(logical);
      } else {
        ok = fail("unexpected text; expected [key], \"name\"=value, @=value or ;comment");
      }
      if (!ok) {
        error_.line = start;
        return false;
      }
    }
    // nextLine stops once kMaxRegedit4Lines lines were read while text remains. A file of exactly
    // that many lines passes, because running out of text is checked first.
    if (tooManyLines_) return failAt(lineNumber_, "the file has more lines than the limit");
    return true;
  }

 private:
  bool nextLine(std::string_view& line) {
    if (position_ >= text_.size()) return false;
    if (lineNumber_ == kMaxRegedit4Lines) {
      tooManyLines_ = true;
      return false;
    }
    ++lineNumber_;
    std::size_t end = text_.find('\n', position_);
    if (end == std::string_view::npos) end = text_.size();
    line = text_.substr(position_, end - position_);
    // Past a final line without \n, position_ becomes size + 1, which the >= test still treats as
    // the end. A trailing \n adds no empty line.
    position_ = end + 1;
    return true;
  }

  bool fail(std::string message) {
    error_.message = std::move(message);
    return false;
  }
  bool failAt(std::size_t line, std::string message) {
    error_.line = line;
    return fail(std::move(message));
  }

  // A value line ending in a backslash goes on in the next line.
  bool joinContinuations(std::string_view body, std::string& logical) {
    const std::size_t start = lineNumber_;
    logical.assign(body);
    // Each trailing backslash is dropped and the next line is appended without its surrounding
    // blanks, so "hex:01,\" followed by "  02" gives "hex:01,02".
    while (!logical.empty() && logical.back() == '\\') {
      logical.pop_back();
      std::string_view next;
      if (!nextLine(next)) {
        return failAt(start, tooManyLines_ ? "the file has more lines than the limit"
                                           : "the value continues past the end of the file");
      }
      logical += trimLeft(trimRight(next));
      if (logical.size() > kMaxRegedit4LogicalLine) return failAt(start, "the value is longer than the limit");
    }
    return true;
  }

  bool keyLine(std::string_view body) {
    if (body.back() != ']') return fail("the key line does not end with ]");
    std::string_view name = body.substr(1, body.size() - 2);
    // A leading '-' marks a key deletion; the root is the text up to the first backslash.
    const bool remove = !name.empty() && name.front() == '-';
    if (remove) name.remove_prefix(1);
    const std::size_t slash = name.find('\\');
    std::optional<RegRoot> root = parseRegRoot(name.substr(0, slash));
    if (!root) return fail("unknown root key \"" + std::string(name.substr(0, slash)) + "\"");
    std::string path;
    if (slash != std::string_view::npos) {
      std::size_t start = slash + 1;
      // Empty path parts are dropped, so a name "<root>\A\\B\" yields the path "A\B".
      while (start <= name.size()) {
        std::size_t end = name.find('\\', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.size() > kMaxKeyNameLength) return fail("a key name is longer than 255 characters");
        if (!part.empty()) {
          if (!path.empty()) path += '\\';
          path += part;
        }
        start = end + 1;
      }
    }
    if (path.size() > kMaxKeyPathLength) return fail("the key path is longer than the limit");
    if (remove && path.empty()) return fail("a root key cannot be deleted");
    // The key becomes current for the value lines that follow. After a deletion, values are
    // refused until the next key line.
    currentRoot_ = *root;
    currentPath_ = path;
    inKey_ = true;
    keyDeleted_ = remove;
    RegChange change;
    change.kind = remove ? RegChange::Kind::DeleteKey : RegChange::Kind::CreateKey;
    change.root = *root;
    change.path = std::move(path);
    changes_.push_back(std::move(change));
    return true;
  }

  // Reads a quoted string with \\ and \" escapes from the front of text.
  bool quoted(std::string_view& text, std::string& out) {
    out.clear();
    text.remove_prefix(1);  // opening quote
    while (!text.empty()) {
      char c = text.front();
      text.remove_prefix(1);
      if (c == '"') return true;
      if (c == '\\') {
        if (text.empty() || (text.front() != '\\' && text.front() != '"'))
          return fail("unknown escape in a quoted text; write \\\\ for a backslash");
        c = text.front();
        text.remove_prefix(1);
      }
      out += c;
    }
    return fail("a quoted text has no closing quote");
  }

  bool hexBytes(std::string_view list, std::vector<std::uint8_t>& out) {
    out.clear();
    list = trimLeft(trimRight(list));
    // Blanks around each item are allowed and a trailing comma ends the list, so "01, 2," gives
    // the bytes 01 02. An empty item fails, and an empty list gives no bytes.
    while (!list.empty()) {
      std::size_t comma = list.find(',');
      std::string_view item = trimLeft(trimRight(list.substr(0, comma)));
      std::optional<std::uint32_t> byte = parseHex(item, 2);
      if (!byte) return fail("\"" + std::string(item.substr(0, 16)) + "\" is not a hex byte");
      // The limit is tested before each push, so at most kMaxValueSize bytes are stored.
      if (out.size() >= kMaxValueSize) return fail("the value is larger than the limit");
      out.push_back(static_cast<std::uint8_t>(*byte));
      if (comma == std::string_view::npos) break;
      list = trimLeft(list.substr(comma + 1));
    }
    return true;
  }

  bool valueLine(std::string_view text) {
    if (!inKey_) return fail("a value comes before any [key] line");
    if (keyDeleted_) return fail("a value is given under a key being deleted");
    RegChange change;
    change.root = currentRoot_;
    change.path = currentPath_;
    RegValue& value = change.value;
    // The default value "@" keeps an empty name, which the writer turns back into "@".
    if (text.front() == '@') {
      text.remove_prefix(1);
    } else if (!quoted(text, value.name)) {
      return false;
    }
    if (value.name.size() > kMaxValueNameLength) return fail("the value name is longer than the limit");
    text = trimLeft(text);
    if (text.empty() || text.front() != '=') return fail("= is missing after the value name");
    text = trimLeft(text.substr(1));
    change.kind = RegChange::Kind::SetValue;
    // A DeleteValue change carries only the root, path and name.
    if (text == "-") {
      change.kind = RegChange::Kind::DeleteValue;
    } else if (!text.empty() && text.front() == '"') {
      std::string data;
      if (!quoted(text, data)) return false;
      if (!trimLeft(text).empty()) return fail("unexpected text after the closing quote");
      // String data is stored with its terminating NUL, so the limit counts it: text of
      // kMaxValueSize - 1 bytes is the longest accepted.
      if (data.size() + 1 > kMaxValueSize) return fail("the value is larger than the limit");
      value.type = RegType::String;
      value.data.assign(data.begin(), data.end());
      value.data.push_back(0);
    } else if (text.substr(0, 6) == "dword:") {
      std::optional<std::uint32_t> number = parseHex(text.substr(6), 8);
      if (!number) return fail("dword: needs 1 to 8 hex digits");
      value.type = RegType::Dword;
      // The number is stored little-endian: dword:00000102 gives the bytes 02 01 00 00.
      value.data = {static_cast<std::uint8_t>(*number), static_cast<std::uint8_t>(*number >> 8),
                    static_cast<std::uint8_t>(*number >> 16), static_cast<std::uint8_t>(*number >> 24)};
    } else if (text.substr(0, 4) == "hex:") {
      value.type = RegType::Binary;
      if (!hexBytes(text.substr(4), value.data)) return false;
    } else if (text.substr(0, 4) == "hex(") {
      std::size_t close = text.find("):");
      std::optional<std::uint32_t> type =
          close == std::string_view::npos ? std::nullopt : parseHex(text.substr(4, close - 4), 8);
      if (!type) return fail("hex(N): needs a hex type number");
      // Any type number is taken as given, so hex(7): gives type 7.
      value.type = static_cast<RegType>(*type);
      if (!hexBytes(text.substr(close + 2), value.data)) return false;
    } else {
      return fail("unknown value data; expected \"text\", dword:, hex:, hex(N): or -");
    }
    changes_.push_back(std::move(change));
    return true;
  }

  std::string_view text_;
  std::vector<RegChange>& changes_;
  Regedit4Error& error_;
  std::size_t position_ = 0;
  std::size_t lineNumber_ = 0;
  bool tooManyLines_ = false;
  bool inKey_ = false;
  bool keyDeleted_ = false;
  RegRoot currentRoot_ = RegRoot::LocalMachine;
  std::string currentPath_;
};

// ---- export ----

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Escapes only backslash and quote, the two escapes that quoted reads back.
std::string quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

// REG_SZ data that a quoted string carries unchanged: text, one terminating NUL, no line break.
bool plainString(const RegValue& value) {
  // Anything else, such as a string with an embedded NUL, a line break or no terminator, is
  // written as hex(N): with its type number.
  if (value.type != RegType::String || value.data.empty() || value.data.back() != 0) return false;
  for (std::size_t i = 0; i + 1 < value.data.size(); ++i)
    if (value.data[i] == 0 || value.data[i] == '\r' || value.data[i] == '\n') return false;
  return true;
}

void writeValue(const RegValue& value, std::string& out) {
  std::string line = value.name.empty() ? "@=" : quote(value.name) + "=";
  if (plainString(value)) {
    line += quote(std::string_view(reinterpret_cast<const char*>(value.data.data()), value.data.size() - 1));
  } else if (value.type == RegType::Dword && value.data.size() == 4) {
    char digits[16];
    // Bytes are printed from last to first, reversing the little-endian storage: 02 01 00 00
    // prints dword:00000102.
    std::snprintf(digits, sizeof digits, "dword:%02x%02x%02x%02x", value.data[3], value.data[2], value.data[1],
                  value.data[0]);
    line += digits;
  } else {
    char prefix[24];
    if (value.type == RegType::Binary)
      std::snprintf(prefix, sizeof prefix, "hex:");
    else
      std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(value.type));
    line += prefix;
    std::size_t column = line.size();
    for (std::size_t i = 0; i < value.data.size(); ++i) {
      char byte[4];
      std::snprintf(byte, sizeof byte, "%02x", value.data[i]);
      line += byte;
      column += 2;
      if (i + 1 < value.data.size()) {
        line += ',';
        ++column;
        // After a comma, once the column passes 76, the line breaks with a backslash and the next
        // line starts indented by two spaces, at column 2. The parser trims that indent and joins
        // the parts.
        if (column > kWrapColumn) {
          line += "\\\r\n  ";
          column = 2;
        }
      }
    }
  }
  out += line;
  out += "\r\n";
}

ErrorCode writeKey(RegRoot root, const std::string& path, std::string& out, bool top) {
  RegKey key;
  ErrorCode error = RegKey::open(root, path, RegAccess::Read, key);
  // A sub-key removed by someone else while we walk is simply left out.
  if (error == kFileNotFound && !top) return kSuccess;
  if (error != kSuccess) return error;
  std::vector<RegValue> values;
  std::vector<std::string> children;
  if ((error = key.values(values)) != kSuccess) return error;
  if ((error = key.subKeys(children)) != kSuccess) return error;
  // A key path or value name with a line break would break the one-line form, so the export fails
  // with kInvalidData. exportRegedit4 then clears whatever output was already written.
  if (hasLineBreak(path)) return kInvalidData;
  out += "[" + regRootName(root) + (path.empty() ? "" : "\\" + path) + "]\r\n";
  for (const RegValue& value : values) {
    if (hasLineBreak(value.name)) return kInvalidData;
    writeValue(value, out);
  }
  // A blank line ends each key's values, before its sub-keys follow depth-first.
  out += "\r\n";
  for (const std::string& child : children) {
    error = writeKey(root, path.empty() ? child : path + "\\" + child, out, false);
    if (error != kSuccess) return error;
  }
  return kSuccess;
}

}  // namespace

ErrorCode parseRegedit4(std::string_view text, std::vector<RegChange>& changes, Regedit4Error& error) {
  changes.clear();
  error = {};
  Parser parser(text, changes, error);
  if (parser.run()) return kSuccess;
  // On failure the list is emptied, so a caller never applies part of a file.
  changes.clear();
  setLastError(kInvalidData);
  return kInvalidData;
}

ErrorCode importRegedit4(std::string_view text, Regedit4Error& error, ExistingValues existing) {
  std::vector<RegChange> changes;
  if (ErrorCode e = parseRegedit4(text, changes, error); e != kSuccess) return e;
  // With Keep, every SetValue becomes AddValue before applying; deletions and key changes stay as
  // they are.
  if (existing == ExistingValues::Keep)
    for (RegChange& change : changes)
      if (change.kind == RegChange::Kind::SetValue) change.kind = RegChange::Kind::AddValue;
  ErrorCode e = regApply(changes);
  if (e != kSuccess) error = {0, errorText(e)};
  return e;
}

ErrorCode exportRegedit4(RegRoot root, std::string_view path, std::string& out) {
  out.assign(kHeader);
  out += "\r\n\r\n";
  RegKey key;
  if (ErrorCode e = RegKey::open(root, path, RegAccess::Read, key); e != kSuccess) {
    out.clear();
    return e;
  }
  // The path that the opened key reports is written, not the caller's text.
  ErrorCode e = writeKey(root, key.path(), out, true);
  if (e != kSuccess) {
    out.clear();
    setLastError(e);
  }
  return e;
}

}  // namespace platform
