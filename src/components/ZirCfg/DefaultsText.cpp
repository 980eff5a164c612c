/*
 * Parses the line-based defaults text into a map of store values, one line at a time. Each line
 * gets its own LineParser, a cursor that the parse function drives token by token: two numbers for
 * the key, a kind word, then a number, one quoted text, or any number of quoted texts. Every value
 * is then checked against the store format's bounds and the secret-value rule before it joins the
 * map. The caller's map is replaced only when the whole text has parsed.
 */
#include "DefaultsText.h"

#include <charconv>

namespace zircfg {

namespace {

class LineParser {
 public:
  explicit LineParser(std::string_view line) : s_(line) {}

  void skipBlanks() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\r')) ++pos_;
  }
  bool atEnd() {
    skipBlanks();
    return pos_ >= s_.size() || s_[pos_] == '#';
  }
  // Stops only at blanks, not at '#', so a comment must be set off by a blank: in "7#x" the word
  // is the whole "7#x" and number() fails.
  std::string_view word() {
    skipBlanks();
    const std::size_t start = pos_;
    while (pos_ < s_.size() && s_[pos_] != ' ' && s_[pos_] != '\t' && s_[pos_] != '\r') ++pos_;
    return s_.substr(start, pos_ - start);
  }
  bool number(std::uint32_t& out) {
    std::string_view w = word();
    int base = 10;
    // A bare "0x" keeps base 10 and then fails, because from_chars stops after the '0'. Signs and
    // values past 32 bits are refused by from_chars as well.
    if (w.size() > 2 && w[0] == '0' && (w[1] == 'x' || w[1] == 'X')) {
      w.remove_prefix(2);
      base = 16;
    }
    if (w.empty()) return false;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out, base);
    return ec == std::errc() && end == w.data() + w.size();
  }
  bool quoted(std::string& out) {
    skipBlanks();
    if (pos_ >= s_.size() || s_[pos_] != '"') return false;
    ++pos_;
    out.clear();
    while (pos_ < s_.size()) {
      char c = s_[pos_++];
      // The length limit is checked only at the closing quote. A line that ends before the closing
      // quote, or an unknown escape, fails.
      if (c == '"') return out.size() <= kMaxTextSize;
      if (c == '\\') {
        if (pos_ >= s_.size()) return false;
        switch (s_[pos_++]) {
          case '"': c = '"'; break;
          case '\\': c = '\\'; break;
          case 't': c = '\t'; break;
          case 'n': c = '\n'; break;
          default: return false;
        }
      }
      out.push_back(c);
    }
    return false;
  }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
};

}  // namespace

bool parseDefaultsText(std::string_view text, Values& out, std::string& error) {
  Values values;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A final line without a newline is consumed whole, so the loop ends once text is empty.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

    auto failLine = [&](const std::string& what) {
      error = "line " + std::to_string(lineNumber) + ": " + what;
      return false;
    };
    LineParser p(line);
    if (p.atEnd()) continue;
    Key key;
    if (!p.number(key.group) || !p.number(key.value)) return failLine("expected group and value numbers");
    const std::string_view kind = p.word();
    Value value;
    if (kind == "dword") {
      if (!p.number(value.number)) return failLine("expected a 32-bit number");
      value.kind = Kind::Dword;
    } else if (kind == "text") {
      if (!p.quoted(value.text)) return failLine("expected a quoted text");
      value.kind = Kind::Text;
    } else if (kind == "list") {
      value.kind = Kind::List;
      std::string item;
      while (!p.atEnd()) {
        if (!p.quoted(item)) return failLine("expected quoted list items");
        value.list.push_back(item);
      }
    } else {
      return failLine("unknown kind (dword, text or list)");
    }
    if (!p.atEnd()) return failLine("unexpected text after the value");
    if (!withinBounds(value)) return failLine("value out of bounds");
    if (isSecretValue(key)) {
      if (value.kind != Kind::Text || !value.text.empty())
        return failLine("a secret value may only default to an empty text");
      // In the compiled defaults, a secret entry therefore always starts out as a Secret with
      // empty sealed bytes.
      value = Value();
      value.kind = Kind::Secret;
    }
    if (!values.emplace(key, std::move(value)).second) return failLine("value given twice");
    if (values.size() > kMaxEntries) return failLine("too many values");
  }
  out = std::move(values);
  return true;
}

}  // namespace zircfg
