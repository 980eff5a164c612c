// The product's mark-up reader on arbitrary text: it must finish, close what it opens and
// give one address per link it writes.
#include "controls/ProductMarkup.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const ProductMarkup parsed = ProductMarkup::Parse(text);
  const qsizetype opened = parsed.richText.count(QLatin1String("<a href=\"#"));
  if (opened != parsed.addresses.size()) std::abort();
  if (parsed.richText.count(QLatin1String("</a>")) != opened) std::abort();
  if (parsed.richText.count(QLatin1String("<b>")) != parsed.richText.count(QLatin1String("</b>"))) std::abort();
  for (qsizetype i = 0; i < opened; ++i)
    if (ProductMarkup::AnchorIndex(QStringLiteral("#%1").arg(i)) != i) std::abort();
  return 0;
}
