/*
 * Sizes and paints a check box or radio button. It shows an SVG picture chosen from the button's
 * enabled, hover, down and checked state, beside a caption laid out at the button's width.
 * heightForWidth and paint both go through captionSize, so the height asked for and the drawn
 * lines break at the same width. setWordWrap switches height-for-width in the size policy.
 */
#include "controls/BitButtonLook.h"

#include "controls/ImageList.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>

#include <algorithm>

namespace {

// One picture per resource, drawn once and kept in the framework's pixmap cache.
QPixmap cachedPicture(const QString& resource) {
  // The key includes the resource path, so each state picture is rendered once at 13 by 13 pixels
  // and reused.
  const QString key = QStringLiteral("BitButtonLook:") + resource;
  QPixmap picture;
  if (!QPixmapCache::find(key, &picture)) {
    picture = RenderSvgPicture(resource, QSize(BitButtonLook::kPicture, BitButtonLook::kPicture));
    QPixmapCache::insert(key, picture);
  }
  return picture;
}

// A pixel of room on every side of the caption for the focus rectangle.
constexpr int kFocusMargin = 1;

}  // namespace

BitButtonLook::BitButtonLook(QAbstractButton& button, const char* kind)
    : button_(button), kind_(QString::fromLatin1(kind)) {
  // WA_Hover makes the button repaint as the mouse enters and leaves, so the hover picture appears
  // and goes.
  button_.setAttribute(Qt::WA_Hover);
}

void BitButtonLook::setWordWrap(bool wrap) {
  if (wordWrap_ == wrap) return;
  wordWrap_ = wrap;
  QSizePolicy policy = button_.sizePolicy();
  policy.setHeightForWidth(wrap);
  button_.setSizePolicy(policy);
  // updateGeometry makes layouts ask for the size again, now with or without height-for-width.
  button_.updateGeometry();
  button_.update();
}

int BitButtonLook::textFlags() const {
  const bool underline = button_.style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, &button_);
  return Qt::AlignLeft | Qt::AlignTop | (underline ? Qt::TextShowMnemonic : Qt::TextHideMnemonic) |
         (wordWrap_ ? Qt::TextWordWrap : Qt::TextSingleLine);
}

// For a width of 100: 100 - 18 - 2 = 80. The floor of 1 keeps a narrow button from a zero or
// negative width.
int BitButtonLook::availableWidth(int width) { return std::max(1, width - kCaptionX - 2 * kFocusMargin); }

// Empty text measures as 0 by 0. Otherwise the very tall rectangle leaves only the width to break
// lines.
QSize BitButtonLook::captionSize(int width) const {
  if (button_.text().isEmpty()) return {};
  return button_.fontMetrics()
      .boundingRect(QRect(0, 0, availableWidth(width), 1 << 20), textFlags(), button_.text())
      .size();
}

QSize BitButtonLook::sizeHint() const {
  // A line is the taller of the picture and the font, plus the focus margins: a font height of 16
  // gives 18. The width stays that of one unwrapped line.
  const int line = std::max(kPicture, button_.fontMetrics().height()) + 2 * kFocusMargin;
  if (button_.text().isEmpty()) return {kPicture, line};
  const QSize caption =
      button_.fontMetrics().boundingRect(QRect(), textFlags() & ~Qt::TextWordWrap, button_.text()).size();
  return {kCaptionX + caption.width() + 2 * kFocusMargin, line};
}

int BitButtonLook::heightForWidth(int width) const {
  const int line = std::max(kPicture, button_.fontMetrics().height()) + 2 * kFocusMargin;
  return std::max(line, captionSize(width).height() + 2 * kFocusMargin);
}

QString BitButtonLook::picture() const {
  // Disabled wins over hover. A checked check box under the mouse gives
  // :/shell/pictures/check_on_hover.svg.
  const char* state = !button_.isEnabled() ? "_disabled" : button_.underMouse() || button_.isDown() ? "_hover" : "";
  return QStringLiteral(":/shell/pictures/%1_%2%3.svg")
      .arg(kind_, QLatin1String(button_.isChecked() ? "on" : "off"), QLatin1String(state));
}

void BitButtonLook::paint() const {
  QPainter painter(&button_);
  const QSize caption = captionSize(button_.width());
  // For a height of 30 and a caption of 16, top is 7. With a first line of 16, the picture's top
  // is 7 + 1 = 8.
  const int top = (button_.height() - caption.height()) / 2;
  const int firstLine = button_.text().isEmpty() ? button_.height() : button_.fontMetrics().height();
  const int pictureTop =
      button_.text().isEmpty() ? (button_.height() - kPicture) / 2 : top + (firstLine - kPicture) / 2;
  painter.drawPixmap(0, pictureTop, cachedPicture(picture()));
  if (button_.text().isEmpty()) return;

  // Drawn at the width the caption was laid out for, so that its lines break where measured.
  const QRect textRect(kCaptionX + kFocusMargin, top, caption.width(), caption.height());
  painter.setPen(button_.palette().color(QPalette::WindowText));
  painter.drawText(textRect.adjusted(0, 0, availableWidth(button_.width()) - caption.width(), 0), textFlags(),
                   button_.text());
  if (button_.hasFocus()) {
    painter.setPen(QPen(button_.palette().color(QPalette::WindowText), 1, Qt::DotLine));
    // The right and bottom are pulled in one pixel because a one-pixel pen draws the outline one
    // pixel beyond the rectangle's width and height.
    painter.drawRect(textRect.adjusted(-kFocusMargin, -kFocusMargin, kFocusMargin - 1, kFocusMargin - 1));
  }
}
