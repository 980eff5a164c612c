// The product's HTML-like mark-up, as its texts use it: bold "<B>", line break "<BR>", links
// "<A HREF=\"address\">caption</A>" (an anchor may have no address: "<a>caption</a>") and the
// character references "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&nbsp;" and "&#N;" /
// "&#xN;". Tag names and attributes are matched in any case. Anything else, a lone "<" or "&"
// included, is text and is escaped, so no text can inject rich-text mark-up of its own.
#pragma once

#include <QString>
#include <QStringList>

struct ProductMarkup {
  // Qt rich text. Anchor i links to "#i"; its address is addresses[i].
  QString richText;
  QStringList addresses;
  // The readable text: tags dropped, line breaks as '\n', references resolved.
  QString plainText;

  static ProductMarkup Parse(const QString& markup);
  // The index of a rich-text link ("#i") in addresses, or -1.
  static int AnchorIndex(const QString& link);
};
