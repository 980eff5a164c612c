// Shortens a path, an address or a plain text to at most `limit` characters for a label,
// keeping its root and its last part where they fit: "C:\...\informe.doc",
// "www.example.com/.../page.htm", "/home/user/.../informe.doc" (a path of this host),
// "Zorbalinator" -> "Zorbalina...". Characters are whole
// code points; a surrogate pair is never split.
#pragma once

#include <QString>

QString ShortenPath(const QString& text, int limit);
