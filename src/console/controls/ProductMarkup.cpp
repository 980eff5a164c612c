/*
 * Converts the product's mark-up into Qt rich text and plain text in one left-to-right pass. Parse
 * stops at each '<' and '&'. tagAt, with anchorAttributes and attributeValue, recognises the few
 * known tags, and referenceAt resolves character references. Anything not recognised is escaped
 * and copied as text. Parse tracks open bold tags and an open anchor so that the rich text closes
 * everything it opens. It numbers the anchors so that AnchorIndex can map a clicked link back to
 * its address.
 */
#include "controls/ProductMarkup.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The longest reference and tag taken as mark-up ("&#x10FFFF;" and the named references fit;
// a tag holds at most an address of a few hundred characters). Bounding both keeps the scan
// linear whatever the text.
constexpr qsizetype kLongestReference = 10;
constexpr qsizetype kLongestTag = 4096;

// Only ASCII blanks separate attributes.
bool isSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
// Tag and attribute names are ASCII letters only; anchorAttributes also allows '-' in attribute
// names.
bool isNameChar(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

struct Tag {
  enum Kind { Bold, BoldEnd, Break, Anchor, AnchorEnd } kind;
  QString address;  // of an anchor
  qsizetype end;    // index after the closing '>'
};

// The value of one attribute at position i (just after '='), quoted or bare; advances i.
QString attributeValue(const QString& text, qsizetype& i, qsizetype size) {
  // A quoted value runs to the matching quote within the bounded window. An unclosed quote
  // consumes the rest, and the tag then fails to close.
  if (i < size && (text[i] == u'"' || text[i] == u'\'')) {
    const QChar quote = text[i];
    const qsizetype close = QStringView(text).first(size).indexOf(quote, i + 1);
    if (close < 0) {
      i = size;
      return {};
    }
    const QString value = text.mid(i + 1, close - i - 1);
    i = close + 1;
    return value;
  }
  // A bare value ends at a blank or '>'. For example, href=x>y gives 'x'.
  const qsizetype start = i;
  while (i < size && !isSpace(text[i]) && text[i] != u'>') ++i;
  return text.mid(start, i - start);
}

// Attributes of an anchor up to its '>': the address of HREF when present. Nothing when the
// tag does not close.
std::optional<Tag> anchorAttributes(const QString& text, qsizetype i, qsizetype size) {
  Tag tag{Tag::Anchor, {}, 0};
  // Each turn skips blanks, then either ends at '>' or '/>', or reads one attribute name and its
  // optional value.
  while (i < size) {
    while (i < size && isSpace(text[i])) ++i;
    if (i < size && text[i] == u'>') {
      tag.end = i + 1;
      return tag;
    }
    if (i < size && text[i] == u'/' && i + 1 < size && text[i + 1] == u'>') {
      tag.end = i + 2;
      return tag;
    }
    const qsizetype nameStart = i;
    while (i < size && (isNameChar(text[i]) || text[i] == u'-')) ++i;
    // A character that cannot start a name, such as '"', makes the whole anchor plain text.
    if (i == nameStart) return std::nullopt;
    const QString name = text.mid(nameStart, i - nameStart);
    while (i < size && isSpace(text[i])) ++i;
    QString value;
    if (i < size && text[i] == u'=') {
      ++i;
      while (i < size && isSpace(text[i])) ++i;
      value = attributeValue(text, i, size);
    }
    // Only HREF is kept, and a repeated HREF keeps its last value. Other attributes are read and
    // ignored.
    if (name.compare(QLatin1String("href"), Qt::CaseInsensitive) == 0) tag.address = value;
  }
  return std::nullopt;
}

// The tag starting at text[start] == '<', when it is one of the mark-up's.
std::optional<Tag> tagAt(const QString& text, qsizetype start) {
  // The window ends kLongestTag characters after '<', so a '<' that never closes costs at most
  // that much scanning.
  const qsizetype size = std::min(text.size(), start + kLongestTag);
  qsizetype i = start + 1;
  const bool closing = i < size && text[i] == u'/';
  if (closing) ++i;
  const qsizetype nameStart = i;
  while (i < size && isNameChar(text[i])) ++i;
  // The name is read whole and compared lower-cased. For example, '<BR/>' and '<br >' are breaks,
  // while '<bold>' is text.
  const QString name = text.mid(nameStart, i - nameStart).toLower();
  // Only an opening anchor may carry attributes. Other tags allow only blanks before '>'.
  if (name == QLatin1String("a") && !closing) return anchorAttributes(text, i, size);
  Tag tag{Tag::Bold, {}, 0};
  if (name == QLatin1String("b"))
    tag.kind = closing ? Tag::BoldEnd : Tag::Bold;
  else if (name == QLatin1String("br") && !closing)
    tag.kind = Tag::Break;
  else if (name == QLatin1String("a"))
    tag.kind = Tag::AnchorEnd;
  else
    return std::nullopt;
  while (i < size && isSpace(text[i])) ++i;
  // A self-closing slash is taken only on an opening tag, so '</b/>' stays text.
  if (i < size && text[i] == u'/' && !closing) ++i;
  if (i >= size || text[i] != u'>') return std::nullopt;
  tag.end = i + 1;
  return tag;
}

// The character of a reference starting at text[start] == '&', and the index after its ';'.
std::optional<std::pair<QString, qsizetype>> referenceAt(const QString& text, qsizetype start) {
  // The ';' is searched for only within kLongestReference characters after '&'. For example, in
  // '&#x10FFFF;' the ';' sits at offset 9, inside the bound.
  const qsizetype end = std::min(text.size(), start + kLongestReference + 1);
  const qsizetype semicolon = QStringView(text).first(end).indexOf(u';', start + 1);
  if (semicolon < 0) return std::nullopt;
  const QString body = text.mid(start + 1, semicolon - start - 1);
  static const std::pair<const char*, char16_t> named[] = {{"amp", u'&'},  {"lt", u'<'},    {"gt", u'>'},
                                                           {"quot", u'"'}, {"apos", u'\''}, {"nbsp", u'\u00A0'}};
  for (const auto& [name, character] : named)
    if (body == QLatin1String(name)) return std::pair{QString(QChar(character)), semicolon + 1};
  // Anything that is not a named reference must be numeric: '#' followed by at least one
  // character.
  if (body.size() < 2 || body[0] != u'#') return std::nullopt;
  const bool hex = body[1] == u'x' || body[1] == u'X';
  const QString digits = body.mid(hex ? 2 : 1);
  bool ok = false;
  const uint code = digits.toUInt(&ok, hex ? 16 : 10);
  // Only digits (toUInt accepts a sign and blanks), and a character that is not a control.
  for (QChar c : digits)
    if (!(c.isDigit() || (hex && QStringLiteral("abcdefABCDEF").contains(c)))) ok = false;
  // Code points above the Unicode range, surrogates and those below 0x20 are refused, and the
  // reference stays as text. For example, '&#9;' is kept as typed.
  if (!ok || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code < 0x20) return std::nullopt;
  const char32_t character = code;
  return std::pair{QString::fromUcs4(&character, 1), semicolon + 1};
}

}  // namespace

ProductMarkup ProductMarkup::Parse(const QString& markup) {
  ProductMarkup out;
  int boldDepth = 0;
  bool inAnchor = false;
  // Called before a new anchor, at '</a>' and at the end of the text, so anchors never nest and
  // none is left open.
  const auto closeAnchor = [&] {
    if (!inAnchor) return;
    out.richText += QLatin1String("</a>");
    inAnchor = false;
  };
  const qsizetype size = markup.size();
  for (qsizetype i = 0; i < size;) {
    const QChar c = markup[i];
    if (c == u'<') {
      if (const auto tag = tagAt(markup, i)) {
        switch (tag->kind) {
          case Tag::Bold:
            out.richText += QLatin1String("<b>");
            ++boldDepth;
            break;
          case Tag::BoldEnd:
            // A '</b>' without an open bold is dropped rather than written unbalanced.
            if (boldDepth > 0) {
              out.richText += QLatin1String("</b>");
              --boldDepth;
            }
            break;
          case Tag::Break:
            out.richText += QLatin1String("<br>");
            out.plainText += u'\n';
            break;
          case Tag::Anchor:
            closeAnchor();
            // The link target is the anchor's index, not its address, so no address reaches the
            // rich text. For example, the second anchor links to '#1'.
            out.richText += QStringLiteral("<a href=\"#%1\">").arg(out.addresses.size());
            out.addresses.append(tag->address);
            inAnchor = true;
            break;
          case Tag::AnchorEnd: closeAnchor(); break;
        }
        i = tag->end;
        continue;
      }
    } else if (c == u'&') {
      if (const auto reference = referenceAt(markup, i)) {
        // The resolved character is escaped again, so '&lt;' shows as '<' and cannot open a tag.
        out.richText += reference->first.toHtmlEscaped();
        out.plainText += reference->first;
        i = reference->second;
        continue;
      }
    }
    // Ordinary characters arrive here, and so does any '<' or '&' that was not recognised as
    // mark-up.
    out.richText += QString(c).toHtmlEscaped();
    out.plainText += c;
    ++i;
  }
  closeAnchor();
  // Bold tags still open at the end are closed so that the rich text stays balanced.
  for (; boldDepth > 0; --boldDepth) out.richText += QLatin1String("</b>");
  return out;
}

int ProductMarkup::AnchorIndex(const QString& link) {
  // Anything other than '#' followed by a number that fits an int and is not negative gives -1.
  if (!link.startsWith(u'#')) return -1;
  bool ok = false;
  const int index = link.mid(1).toInt(&ok);
  return ok && index >= 0 ? index : -1;
}
