/*
 * Shows product mark-up as rich text. setCaption parses the mark-up once into the rich text shown,
 * the plain text and the list of link addresses. A clicked anchor is then mapped back, through its
 * index, to the address it had in the caption.
 */
#include "controls/OrnHTMLLabel.h"

#include "controls/ProductCursors.h"
#include "controls/ProductMarkup.h"

namespace {
constexpr QRgb kLinkColour = 0x1A5DAB;
}  // namespace

TOrnHTMLLabel::TOrnHTMLLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::RichText);
  // Links answer the mouse only; no selection flag is set, so the text itself cannot be selected.
  setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setLinkColour(QColor(kLinkColour));
  connect(this, &QLabel::linkActivated, this, &TOrnHTMLLabel::activateLink);
  // QLabel puts the framework's hand over a link first; the product's hand replaces it.
  connect(this, &QLabel::linkHovered, this, &TOrnHTMLLabel::linkHover);
}

TOrnHTMLLabel::TOrnHTMLLabel(const QString& caption, QWidget* parent) : TOrnHTMLLabel(parent) { setCaption(caption); }

void TOrnHTMLLabel::setCaption(const QString& markup) {
  caption_ = markup;
  ProductMarkup parsed = ProductMarkup::Parse(markup);
  plainText_ = std::move(parsed.plainText);
  addresses_ = std::move(parsed.addresses);
  // Calls the base setText directly because this class hides it from callers.
  QLabel::setText(parsed.richText);
}

void TOrnHTMLLabel::setLinkColour(const QColor& colour) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Link, colour);
  setPalette(palette);
}

void TOrnHTMLLabel::activateLink(const QString& link) {
  const int index = ProductMarkup::AnchorIndex(link);
  // An anchor whose index falls outside the parsed addresses emits nothing.
  if (index >= 0 && index < addresses_.size()) emit linkClicked(addresses_[index]);
}

void TOrnHTMLLabel::linkHover(const QString& link) {
  // Only a hovered link sets the product's hand cursor.
  if (!link.isEmpty()) setCursor(ProductCursors::current().hand());
}
