/*
 * Turns alert text into Qt rich text that keeps only line breaks, bold and anchors, escaping every
 * other character. toRichText walks the text once: at each '<' it tries the allowed tags, and any
 * character that opens no tag is escaped by appendEscaped. Anchors get hrefs "link:<index>", and
 * their real targets are collected in order in links, so raw targets never reach the HTML. Bold
 * and link state are single flags, so neither nests, and any left open are closed at the end.
 */
#include "HtmlSubset.h"

#include <cctype>

namespace bsforms {
namespace {

bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
  // Callers pass at no greater than text.size(), so this subtraction does not wrap, and checking
  // the remaining length first keeps the loop inside text.
  if (text.size() - at < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // Characters go through unsigned char so that bytes above 127 never reach tolower as negative
    // values.
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  }
  return true;
}

void appendEscaped(std::string& out, char c) {
  switch (c) {
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '&': out += "&amp;"; break;
    case '"': out += "&quot;"; break;
    // A plain newline becomes a break so that line breaks in the source text survive in rich text.
    case '\n': out += "<br>"; break;
    default: out += c;
  }
}

// Parses <A HREF="target"> (or HREF=target, HREF='target') starting at `at`. On success sets
// the target and the position after '>'.
bool parseAnchor(std::string_view text, std::size_t at, std::string& target, std::size_t& end) {
  if (!startsWithNoCase(text, at, "<a")) return false;
  std::size_t i = at + 2;
  // Whitespace is required after "<a", so "<a>" or "<abbr>" is not an anchor and is shown as text.
  if (i >= text.size() || !std::isspace(static_cast<unsigned char>(text[i]))) return false;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (!startsWithNoCase(text, i, "href")) return false;
  i += 4;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i >= text.size() || text[i] != '=') return false;
  ++i;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i >= text.size()) return false;
  target.clear();
  // A quoted value may hold spaces and '>'; an unquoted one stops at whitespace or '>'.
  if (text[i] == '"' || text[i] == '\'') {
    const char quote = text[i++];
    const std::size_t close = text.find(quote, i);
    // An unclosed quote means no anchor; the caller then escapes the '<' and goes on scanning.
    if (close == std::string_view::npos) return false;
    target.assign(text.substr(i, close - i));
    i = close + 1;
  } else {
    while (i < text.size() && text[i] != '>' && !std::isspace(static_cast<unsigned char>(text[i]))) target += text[i++];
  }
  // Any further attributes are skipped up to the next '>'. For example, <A HREF="x" target=y>
  // gives target "x".
  const std::size_t close = text.find('>', i);
  if (close == std::string_view::npos) return false;
  end = close + 1;
  return true;
}

}  // namespace

RichText toRichText(std::string_view text) {
  // Longer input is cut to kMaxTextLength bytes before parsing, which bounds both the work and the
  // output.
  if (text.size() > kMaxTextLength) text = text.substr(0, kMaxTextLength);
  RichText result;
  bool inBold = false;
  bool inLink = false;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      if (startsWithNoCase(text, i, "<br>")) {
        result.html += "<br>";
        i += 4;
        continue;
      }
      if (startsWithNoCase(text, i, "<br/>")) {
        result.html += "<br>";
        i += 5;
        continue;
      }
      // A second "<b>" while already bold, or a "</b>" with no open bold, fails these checks and
      // is escaped, so the output's bold tags stay balanced.
      if (!inBold && startsWithNoCase(text, i, "<b>")) {
        result.html += "<b>";
        inBold = true;
        i += 3;
        continue;
      }
      if (inBold && startsWithNoCase(text, i, "</b>")) {
        result.html += "</b>";
        inBold = false;
        i += 4;
        continue;
      }
      if (inLink && startsWithNoCase(text, i, "</a>")) {
        result.html += "</a>";
        inLink = false;
        i += 4;
        continue;
      }
      std::string target;
      std::size_t end = 0;
      if (!inLink && parseAnchor(text, i, target, end)) {
        // The first anchor gets href "link:0" and the second "link:1"; each target is pushed at
        // the same index in links.
        result.html += "<a href=\"link:" + std::to_string(result.links.size()) + "\">";
        result.links.push_back(std::move(target));
        inLink = true;
        i = end;
        continue;
      }
    }
    appendEscaped(result.html, text[i]);
    ++i;
  }
  // An anchor or bold tag left open by the input is closed here.
  if (inLink) result.html += "</a>";
  if (inBold) result.html += "</b>";
  return result;
}

}  // namespace bsforms
