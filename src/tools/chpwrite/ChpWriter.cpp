/*
 * Builds a binary image from a line-oriented text description. buildImage feeds each line to
 * tokenize, and statement records what the line asks for in a Plan: entries grouped by standard
 * table, plus overrides for the signature, the table count, individual counts and lengths, bytes
 * to append, and a length to truncate to. Only after every line is accepted is the image laid out.
 * It is a header of signature, table count and one entry count per table, then one directory per
 * table listing each entry's id, length and kind, then every payload XORed with kPayloadXor, then
 * the appended bytes. Every number is written as a 32-bit little-endian word by putU32.
 */
#include "ChpWriter.h"

#include "interfaces/ChpFormat.h"

#include <array>
#include <map>
#include <optional>
#include <sstream>

namespace chp {

namespace {

// One table entry. statedLength changes only the length written in the directory; the payload
// bytes are still written in full.
struct Entry {
  std::uint32_t id = 0;
  std::uint32_t kind = 0;
  std::vector<std::uint8_t> payload;
  std::optional<std::uint32_t> statedLength;
};

// Everything the description asked for. An unset tableCount means kStandardTableCount.
// headerCounts and directoryCounts are keyed by table index and replace the real entry count for
// that table.
struct Plan {
  std::uint32_t signature = kSignature;
  std::optional<std::uint32_t> tableCount;
  std::array<std::vector<Entry>, kStandardTableCount> tables;
  std::map<std::uint32_t, std::uint32_t> headerCounts, directoryCounts;
  std::optional<std::size_t> truncateTo;
  std::vector<std::uint8_t> appended;
};

// Writes the least significant byte first, so 0x0102 becomes 02 01 00 00.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Base 0 lets the token pick its base: "0x10" gives 16, "010" gives 8, and "10" gives 10. The
// whole token must be consumed and the value must fit in 32 bits. "-1" wraps to a huge value in
// stoull and is rejected by the range check. Empty or overflowing text throws and yields false.
bool parseNumber(const std::string& token, std::uint32_t& out) {
  try {
    std::size_t used = 0;
    const unsigned long long value = std::stoull(token, &used, 0);
    if (used != token.size() || value > 0xFFFFFFFFull) return false;
    out = static_cast<std::uint32_t>(value);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Reads the token two characters at a time, and each pair must be a hex byte: "0a1F" gives 0x0A
// 0x1F. An odd length fails, and an empty token gives no bytes and succeeds.
bool parseHex(const std::string& token, std::vector<std::uint8_t>& out) {
  if (token.size() % 2) return false;
  out.clear();
  for (std::size_t i = 0; i < token.size(); i += 2) {
    std::uint32_t byte = 0;
    if (!parseNumber("0x" + token.substr(i, 2), byte)) return false;
    out.push_back(static_cast<std::uint8_t>(byte));
  }
  return true;
}

// Splits a line into words; a double-quoted word keeps its blanks and loses its escapes.
bool tokenize(const std::string& line, std::vector<std::string>& words) {
  // A "#" ends the line only where a word would start; inside an unquoted word it is kept. In a
  // quoted word, \n becomes a newline and any other escaped character is taken literally. A
  // missing closing quote returns false, and the caller then reports "unclosed quote".
  words.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size()) {
          char e = line[i++];
          word += e == 'n' ? '\n' : e;
        } else {
          word += c;
        }
      }
      if (!closed) return false;
      words.push_back("\x01" + word);  // marks a quoted word
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
      words.push_back(word);
    }
  }
  return true;
}

// The marker byte lets statement tell the bare word 5 from the quoted "5". quoted strips that
// marker and is only meaningful on words for which isQuoted holds.
bool isQuoted(const std::string& w) { return !w.empty() && w[0] == '\x01'; }
std::string quoted(const std::string& w) { return w.substr(1); }

// Appends a terminating zero byte, so "ab" becomes three bytes.
std::vector<std::uint8_t> textPayload(const std::string& text) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

// Expects a non-empty word list, which buildImage guarantees. Each branch checks the exact word
// count before reading numbers, and numbers rejects quoted words. A statement with the right name
// but the wrong shape therefore ends in the generic "unknown or malformed statement". Every
// failure sets why and returns false through the comma expression.
bool statement(const std::vector<std::string>& w, Plan& plan, std::string& why) {
  const std::string& op = w[0];
  std::vector<std::uint32_t> n;
  auto numbers = [&](std::size_t from, std::size_t count) {
    n.clear();
    if (w.size() < from + count) return false;
    for (std::size_t k = from; k < from + count; ++k) {
      std::uint32_t v = 0;
      if (isQuoted(w[k]) || !parseNumber(w[k], v)) return false;
      n.push_back(v);
    }
    return true;
  };
  auto table = [&](std::uint32_t t) -> std::vector<Entry>* {
    return t < kStandardTableCount ? &plan.tables[t] : nullptr;
  };
  if (op == "select" && w.size() == 4 && numbers(1, 2) && isQuoted(w[3])) {
    // The id is the entry's position in the selection table, so the first select gets 0. The
    // statement select 5 1 "A" makes the 10-byte payload 05 00 00 00 01 00 00 00 41 00.
    Entry e{static_cast<std::uint32_t>(plan.tables[kSelections].size()), kKindSelection, {}, {}};
    putU32(e.payload, n[0]);
    putU32(e.payload, n[1]);
    const auto name = textPayload(quoted(w[3]));
    e.payload.insert(e.payload.end(), name.begin(), name.end());
    plan.tables[kSelections].push_back(e);
  } else if (op == "int" && w.size() == 3 && numbers(1, 2)) {
    Entry e{n[0], kKindInteger, {}, {}};
    putU32(e.payload, n[1]);
    plan.tables[kIntegers].push_back(e);
  } else if (op == "string" && w.size() == 3 && numbers(1, 1) && isQuoted(w[2])) {
    plan.tables[kStrings].push_back(Entry{n[0], kKindString, textPayload(quoted(w[2])), {}});
  } else if (op == "date" && w.size() == 8 && numbers(1, 7)) {
    // The payload is year, month and day as 32-bit words, then hour, minute and second as single
    // bytes and one zero byte, 16 bytes in all. A time part above 255 keeps only its low byte.
    Entry e{n[0], kKindDate, {}, {}};
    putU32(e.payload, n[1]);
    putU32(e.payload, n[2]);
    putU32(e.payload, n[3]);
    for (int k = 4; k < 7; ++k) e.payload.push_back(static_cast<std::uint8_t>(n[k]));
    e.payload.push_back(0);
    plan.tables[kDates].push_back(e);
  } else if (op == "blob" && w.size() == 3 && numbers(1, 1)) {
    Entry e{n[0], kKindBlob, {}, {}};
    if (!parseHex(w[2], e.payload)) return why = "bad hex bytes", false;
    plan.tables[kBlobs].push_back(e);
  } else if (op == "raw" && w.size() == 5 && numbers(1, 3)) {
    // The words are table, id, kind and hex. A "-" in place of the hex gives an empty payload, and
    // the table must be one of the standard ones.
    Entry e{n[1], n[2], {}, {}};
    if (!table(n[0])) return why = "no such table", false;
    if (w[4] != "-" && !parseHex(w[4], e.payload)) return why = "bad hex bytes", false;
    table(n[0])->push_back(e);
  } else if (op == "signature" && w.size() == 2 && numbers(1, 1)) {
    plan.signature = n[0];
  } else if (op == "tables" && w.size() == 2 && numbers(1, 1)) {
    plan.tableCount = n[0];
  } else if (op == "header-count" && w.size() == 3 && numbers(1, 2)) {
    plan.headerCounts[n[0]] = n[1];
  } else if (op == "directory-count" && w.size() == 3 && numbers(1, 2)) {
    plan.directoryCounts[n[0]] = n[1];
  } else if (op == "length" && w.size() == 4 && numbers(1, 3)) {
    // INDEX counts the entries already added to that table, so this statement must come after the
    // entry it changes.
    auto* t = table(n[0]);
    if (!t || n[1] >= t->size()) return why = "no such entry", false;
    (*t)[n[1]].statedLength = n[2];
  } else if (op == "truncate" && w.size() == 2 && numbers(1, 1)) {
    // A later truncate replaces an earlier one, while each append adds to the bytes already
    // collected.
    plan.truncateTo = n[0];
  } else if (op == "append" && w.size() == 2) {
    std::vector<std::uint8_t> bytes;
    if (!parseHex(w[1], bytes)) return why = "bad hex bytes", false;
    plan.appended.insert(plan.appended.end(), bytes.begin(), bytes.end());
  } else {
    return why = "unknown or malformed statement", false;
  }
  return true;
}

}  // namespace

// Stops at the first bad line with "line N: reason", and out is only rewritten once every line has
// been accepted. Lines that are blank or only a comment produce no words and are skipped.
bool buildImage(const std::string& description, std::vector<std::uint8_t>& out, std::string& error) {
  Plan plan;
  std::istringstream in(description);
  std::string line;
  int lineNo = 0;
  std::vector<std::string> words;
  while (std::getline(in, line)) {
    ++lineNo;
    std::string why = "unclosed quote";
    if (!tokenize(line, words) || (!words.empty() && !statement(words, plan, why))) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return false;
    }
  }

  const std::uint32_t tables = plan.tableCount.value_or(kStandardTableCount);
  auto countOf = [&](std::uint32_t t) -> std::uint32_t {
    return t < kStandardTableCount ? static_cast<std::uint32_t>(plan.tables[t].size()) : 0;
  };
  // A lying table count is written as it is, but only so many tables are laid out.
  const std::uint32_t laidOut = tables < 64 ? tables : 64;
  out.clear();
  putU32(out, plan.signature);
  putU32(out, tables);
  // With "tables 100", the header states 100 but only 64 header counts and 64 directories follow.
  // Tables past the standard ones count 0 unless an override says otherwise.
  for (std::uint32_t t = 0; t < laidOut; ++t)
    putU32(out, plan.headerCounts.count(t) ? plan.headerCounts[t] : countOf(t));
  for (std::uint32_t t = 0; t < laidOut; ++t) {
    // Each directory opens with a tag of 0x100 plus its index, so table 2 gets 0x102.
    putU32(out, 0x100 + t);
    putU32(out, plan.directoryCounts.count(t) ? plan.directoryCounts[t] : countOf(t));
    if (t >= kStandardTableCount) continue;
    for (const Entry& e : plan.tables[t]) {
      putU32(out, e.id);
      putU32(out, e.statedLength.value_or(static_cast<std::uint32_t>(e.payload.size())));
      putU32(out, e.kind);
    }
  }
  // Payloads follow in table order and then entry order. A stated table count below the standard
  // one drops the later tables' directories and their payloads.
  for (std::uint32_t t = 0; t < laidOut && t < kStandardTableCount; ++t)
    for (const Entry& e : plan.tables[t])
      for (std::uint8_t b : e.payload) out.push_back(b ^ kPayloadXor);
  out.insert(out.end(), plan.appended.begin(), plan.appended.end());
  // Truncation happens after appending, so it can cut the appended bytes too. A limit that is not
  // below the image size has no effect.
  if (plan.truncateTo && *plan.truncateTo < out.size()) out.resize(*plan.truncateTo);
  return true;
}

}  // namespace chp
