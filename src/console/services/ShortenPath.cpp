/*
 * Shortens text to a limit counted in code points. It first finds a root (a drive, an address up
 * to its host, a leading slash or a UNC server) and a last part. It then picks among fixed layouts
 * by how many characters each needs. The helpers count and cut by code points, so a surrogate pair
 * is never split.
 */
#include "services/ShortenPath.h"

namespace {

const QString kEllipsis = QStringLiteral("...");

// The UTF-16 position after the first n characters of text.
qsizetype afterCharacters(const QString& text, int n) {
  qsizetype at = 0;
  for (int i = 0; i < n && at < text.size(); ++i)
    at += text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
  return at;
}

int characters(const QString& text) {
  int count = 0;
  for (qsizetype at = 0; at < text.size(); ++count)
    at += text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
  return count;
}

QString leftCharacters(const QString& text, int n) { return n <= 0 ? QString() : text.left(afterCharacters(text, n)); }

bool isAddress(const QString& text) {
  for (const char* scheme : {"http://", "ftp://", "www.", "ftp."})
    if (text.startsWith(QLatin1String(scheme), Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace

QString ShortenPath(const QString& text, int limit) {
  if (characters(text) <= limit) return text;
  QString root;
  QChar separator = QLatin1Char('\\');
  if (text.size() >= 3 && text.mid(1, 2) == QLatin1String(":\\")) {
    root = text.left(3);
  } else if (isAddress(text)) {
    separator = QLatin1Char('/');
    const qsizetype scheme = text.indexOf(QLatin1String("://"));
    const qsizetype slash = text.indexOf(separator, scheme < 0 ? 0 : scheme + 3);
    root = slash < 0 ? text : text.left(slash + 1);
  } else if (text.startsWith(QLatin1Char('/'))) {
    // A path of this host's file system.
    separator = QLatin1Char('/');
    root = text.left(1);
  } else if (text.startsWith(QLatin1String("\\\\"))) {
    const qsizetype next = text.indexOf(separator, 2);
    // Here the root stops before the separator that follows the server name.
    root = next < 0 ? text : text.left(next);
  }
  const qsizetype lastSeparator = text.lastIndexOf(separator);
  // When the last separator falls inside the root, the last part is everything after the root.
  const QString last = lastSeparator >= root.size() ? text.mid(lastSeparator + 1) : text.mid(root.size());

  const int n = limit, r = characters(root), l = characters(last);
  const int ellipsis = characters(kEllipsis);
  QString result;
  const auto startThenLast = [&] { return leftCharacters(text, n - ellipsis - 1 - l) + kEllipsis + separator + last; };
  // The last part alone is too long: "Zorbalinator" at limit 10 keeps 7 characters plus the
  // ellipsis, giving "Zorbali..."; a limit of 3 or less just cuts.
  if (l > n) {
    result = n <= ellipsis ? leftCharacters(text, n) : leftCharacters(text, n - ellipsis) + kEllipsis;
  } else {
    const int b = ellipsis + r + l + 1;
    if (b < n - 5)
      result = startThenLast();
    else if (b < n)
      result = root + kEllipsis + (last.isEmpty() ? QString() : separator + last);
    else if (l + 4 < n - 5)
      result = startThenLast();
    else
      result = last;
  }
  // A result still longer than the limit comes back empty.
  return characters(result) > n ? QString() : result;
}
