// The product's mark-up turned into Qt rich text: its tags in any case, link addresses, and
// text that only looks like mark-up shown as written.
#include "controls/ProductMarkup.h"

#include <gtest/gtest.h>
#include <QTextDocument>

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// What Qt shows of the rich text, line breaks as '\n'.
QString shown(const QString& richText) {
  QTextDocument document;
  document.setHtml(richText);
  return document.toRawText().replace(QChar::LineSeparator, u'\n');
}

struct MarkupCase {
  const char* markup;
  const char* plain;
  QStringList addresses;
};

TEST(ProductMarkupTest, ReadsTagsLinksAndReferences) {
  const MarkupCase cases[] = {
      {"Pulsa <A HREF=\"http://x.test/a?b=1&c=2\">aquí</A>.", "Pulsa aquí.", {u("http://x.test/a?b=1&c=2")}},
      {"pulsa <a href=\"mailto:a@b.test\">aquí</a>", "pulsa aquí", {u("mailto:a@b.test")}},
      {"<A href='single'>x</A> y <a HREF=bare>z</a>", "x y z", {u("single"), u("bare")}},
      {"<a target=\"_blank\" href = \"spaced\" >x</a>", "x", {u("spaced")}},
      {"Área de <a>Virus Info en la web</a>.", "Área de Virus Info en la web.", {u("")}},
      {"<A HREF=\"\">herramienta</A>", "herramienta", {u("")}},
      {"<B>Resultado</B>: 3<BR>siguiente<br/>y<Br />fin", "Resultado: 3\nsiguiente\ny\nfin", {}},
      {"<b>sin cerrar", "sin cerrar", {}},
      {"<A HREF=\"x\">sin cerrar", "sin cerrar", {u("x")}},
      {"<a href=1>uno<a href=2>dos</a>", "unodos", {u("1"), u("2")}},
      {"sobra</A></B>", "sobra", {}},
      {"&amp; &lt;b&gt; &quot;&apos; &#65;&#x42;&#X43;", "& <b> \"' ABC", {}},
      {"a&nbsp;b", "a\u00A0b", {}},
  };
  for (const MarkupCase& c : cases) {
    const ProductMarkup parsed = ProductMarkup::Parse(u(c.markup));
    EXPECT_EQ(parsed.plainText, u(c.plain)) << c.markup;
    EXPECT_EQ(parsed.addresses, c.addresses) << c.markup;
    EXPECT_EQ(shown(parsed.richText), u(c.plain)) << c.markup;
  }
}

// Text that is not the product's mark-up shows as written: nothing of it reaches Qt as a tag
// or a reference.
TEST(ProductMarkupTest, OtherTextIsShownAsWritten) {
  const char* texts[] = {
      "1 < 2 & 3 > 2",
      "<img src=\"x.png\">",
      "<font color=red>rojo</font> <i>i</i> <table><tr><td>t</td></tr></table>",
      "<b onclick=\"x\">no es negrita",
      "<A HREF=\"sin cerrar",
      "<A HREF=\"x\" <i>",
      "&bogus; &#; &#xZZ; &#0; &#1114112; &#xD800; &# 65; &#+65; &amp",
      "a<",
      "&",
      "<!-- comentario --> <script>x</script>",
      "<brx> <bold> <ab>",
  };
  for (const char* text : texts) {
    const ProductMarkup parsed = ProductMarkup::Parse(u(text));
    EXPECT_EQ(parsed.plainText, u(text));
    EXPECT_EQ(shown(parsed.richText), u(text));
    EXPECT_TRUE(parsed.addresses.isEmpty()) << text;
    EXPECT_FALSE(parsed.richText.contains(u("<img")) || parsed.richText.contains(u("<font")) ||
                 parsed.richText.contains(u("<script")))
        << text;
  }
}

TEST(ProductMarkupTest, AnchorIndexReadsOnlyItsOwnLinks) {
  EXPECT_EQ(ProductMarkup::AnchorIndex(u("#0")), 0);
  EXPECT_EQ(ProductMarkup::AnchorIndex(u("#12")), 12);
  for (const char* link : {"", "#", "#-1", "#x", "http://x.test", "0"})
    EXPECT_EQ(ProductMarkup::AnchorIndex(u(link)), -1) << link;
}

TEST(ProductMarkupTest, LongTextsStayLinear) {
  // Tags and references that never close, many times over: parsed at once and shown as written.
  const QString text = QStringLiteral("<a href=\"").repeated(20000) + QStringLiteral("&#").repeated(20000);
  const ProductMarkup parsed = ProductMarkup::Parse(text);
  EXPECT_EQ(parsed.plainText, text);
}

}  // namespace
