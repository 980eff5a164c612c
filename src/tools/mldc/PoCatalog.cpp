/*
 * Reads PO-style catalog text into a list of source and translation pairs. parse walks the text
 * line by line and keeps one entry under construction. A msgid line first completes the previous
 * entry through finish and then starts a new one, and a msgstr line fills the translation. Further
 * quoted lines extend whichever of the two fields was started last. finish rejects a msgid without
 * msgstr and a repeated source, and it drops the entry with an empty source. load reads a whole
 * file and hands it to parse, naming only the file's last path component in errors.
 */
#include "PoCatalog.h"

#include <fstream>
#include <set>
#include <sstream>

namespace po {

namespace {

// Only spaces, tabs and carriage returns are removed, and a line made only of those becomes empty.
std::string trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// Decodes one quoted string; false when it is not exactly one well-formed "..." literal.
bool unquote(const std::string& token, std::string& out) {
  if (token.size() < 2 || token.front() != '"' || token.back() != '"') return false;
  out.clear();
  // An unescaped quote inside the literal fails, so two literals on one line such as "a" "b" are
  // rejected.
  for (std::size_t i = 1; i + 1 < token.size(); ++i) {
    char c = token[i];
    if (c == '"') return false;
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash just before the closing quote fails: "a\" is rejected because the escape would
    // use up the closing quote.
    if (++i + 1 > token.size() - 1) return false;
    switch (token[i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      default: return false;
    }
  }
  return true;
}

}  // namespace

bool parse(const std::string& text, const std::string& fileName, Catalog& out, std::string& error) {
  out.entries.clear();
  // Records which field the quoted continuation lines extend; it is None before the first msgid
  // and after each finish.
  enum class Field { None, Id, Str } field = Field::None;
  Entry current;
  bool haveId = false, haveStr = false;
  std::set<std::string> seen;
  auto fail = [&](int line, const std::string& reason) {
    error = fileName + ":" + std::to_string(line) + ": " + reason;
    return false;
  };
  // With no pending msgid it does nothing. The entry with an empty source is neither stored nor
  // checked for repeats. A repeated source is reported at the line of its second msgid.
  auto finish = [&](int line) {
    if (!haveId) return true;
    if (!haveStr) return fail(line, "msgid without msgstr");
    if (!current.source.empty()) {
      if (!seen.insert(current.source).second) return fail(current.line, "text listed twice");
      out.entries.push_back(current);
    }
    current = Entry{};
    haveId = haveStr = false;
    field = Field::None;
    return true;
  };

  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    const std::string line = trim(raw);
    // Comments are recognised only at the start of a trimmed line; a "#" after text on the same
    // line makes no comment.
    if (line.empty() || line[0] == '#') continue;
    std::string value;
    // rfind with position 0 tests for a prefix. The space is required, so a bare "msgid" line,
    // whose space trim removes, is an unknown line.
    if (line.rfind("msgid ", 0) == 0) {
      if (!finish(lineNo)) return false;
      if (!unquote(trim(line.substr(6)), value)) return fail(lineNo, "bad quoted text");
      current.source = value;
      current.line = lineNo;
      haveId = true;
      field = Field::Id;
    } else if (line.rfind("msgstr ", 0) == 0) {
      // A second msgstr for the same msgid fails here. Other keywords, such as msgctxt, reach the
      // unknown-line branch.
      if (!haveId || haveStr) return fail(lineNo, "msgstr without msgid");
      if (!unquote(trim(line.substr(7)), value)) return fail(lineNo, "bad quoted text");
      current.translation = value;
      haveStr = true;
      field = Field::Str;
    } else if (line[0] == '"') {
      if (!unquote(line, value)) return fail(lineNo, "bad quoted text");
      // For example, msgid "" followed by "Hello " and "world" gives the source "Hello world".
      if (field == Field::Id)
        current.source += value;
      else if (field == Field::Str)
        current.translation += value;
      else
        return fail(lineNo, "text outside an entry");
    } else {
      return fail(lineNo, "unknown line");
    }
  }
  // The last entry is completed at the end of the text, so a final msgid without msgstr is
  // reported at the last line number.
  return finish(lineNo);
}

bool load(const std::filesystem::path& file, Catalog& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return false;
  }
  std::ostringstream content;
  content << in.rdbuf();
  return parse(content.str(), file.filename().string(), out, error);
}

}  // namespace po
