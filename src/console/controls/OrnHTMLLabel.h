// A label showing a text in the product's mark-up (bold, line breaks, links; see
// ProductMarkup.h) with clickable links. A click on a link tells the link's address, which may
// be empty ("<a>...</a>"). The label wraps its words at its width by default; FitHeightToText
// (TextFit.h) gives it the height its text needs.
#pragma once

#include <QLabel>
#include <QStringList>

class TOrnHTMLLabel : public QLabel {
  Q_OBJECT
  Q_PROPERTY(QString caption READ caption WRITE setCaption)
 public:
  explicit TOrnHTMLLabel(QWidget* parent = nullptr);
  TOrnHTMLLabel(const QString& caption, QWidget* parent);

  // The text in the product's mark-up; never taken as Qt rich text.
  void setCaption(const QString& markup);
  const QString& caption() const { return caption_; }
  // The text as read: without mark-up, line breaks as '\n'.
  const QString& plainText() const { return plainText_; }
  // The addresses of the caption's links, in order.
  const QStringList& linkAddresses() const { return addresses_; }

  void setLinkColour(const QColor& colour);

 signals:
  void linkClicked(const QString& address);

 private:
  // The caption goes through setCaption; QLabel's setText would take mark-up as Qt's.
  using QLabel::setText;
  void activateLink(const QString& link);
  void linkHover(const QString& link);

  QString caption_;
  QString plainText_;
  QStringList addresses_;
};
