/*
 * Draws and caches the small round report icons. A number maps to a fill colour and a
 * one-character mark, and the mark is painted white over a filled circle on a transparent 16 x 16
 * pixmap. Each result is kept in a function-local cache, so a number is drawn once and then
 * reused.
 */
#include "report/ReportIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace {

struct IconStyle {
  QColor fill;
  QChar glyph;
};

// Colour and mark by icon number: 0 update, 1 blocked, 2 suspicious, 5 disinfected, 7 deleted,
// 8 renamed, 9 moved, 12/13 scan start/end, 15/16 activation/deactivation, 17-24 network.
bool styleFor(int index, IconStyle& style) {
  switch (index) {
    case 0: style = {QColor(0x2E, 0x7D, 0x32), QLatin1Char('U')}; return true;
    case 1: style = {QColor(0xC6, 0x28, 0x28), QLatin1Char('!')}; return true;
    case 2: style = {QColor(0xEF, 0x6C, 0x00), QLatin1Char('?')}; return true;
    case 5: style = {QColor(0x1E, 0x88, 0xE5), QLatin1Char('+')}; return true;
    case 7: style = {QColor(0x6D, 0x4C, 0x41), QLatin1Char('x')}; return true;
    case 8: style = {QColor(0x8E, 0x24, 0xAA), QLatin1Char('R')}; return true;
    case 9: style = {QColor(0x00, 0x89, 0x7B), QLatin1Char('M')}; return true;
    case 12: style = {QColor(0x3F, 0x51, 0xB5), QChar(0x25B6)}; return true;
    case 13: style = {QColor(0x3F, 0x51, 0xB5), QChar(0x25A0)}; return true;
    case 15: style = {QColor(0x43, 0xA0, 0x47), QLatin1Char('I')}; return true;
    case 16: style = {QColor(0x75, 0x75, 0x75), QLatin1Char('O')}; return true;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    // For 17 to 21 the index picks a letter directly, so 17 gives 'C' and 21 gives 'T'. For 24, 24
    // - 17 = 7 is not below 5, so it falls to position 8, which is 'M'.
    case 24: style = {QColor(0xD8, 0x43, 0x15), QLatin1Char("CSDBTxxxM"[index - 17 < 5 ? index - 17 : 8])}; return true;
    default: return false;
  }
}

QPixmap draw(const IconStyle& style) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(style.fill.darker(130));
  painter.setBrush(style.fill);
  // The circle is inset half a pixel so that its antialiased outline, a darker shade of the fill,
  // stays within the 16 pixels.
  painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
  QFont font = painter.font();
  font.setPixelSize(10);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(style.glyph));
  return pixmap;
}

}  // namespace

QPixmap ReportIcon(int index) {
  static QHash<int, QPixmap> cache;
  auto found = cache.find(index);
  // Numbers without a style are cached too, as null pixmaps, so their style is not looked up
  // again.
  if (found != cache.end()) return *found;
  IconStyle style;
  QPixmap pixmap = styleFor(index, style) ? draw(style) : QPixmap();
  cache.insert(index, pixmap);
  return pixmap;
}

QPixmap ReportHeaderIcon() {
  // Drawn once on the first call; later calls return the same pixmap.
  static const QPixmap pixmap = draw({QColor(0x55, 0x6B, 0x8D), QChar(0x2261)});
  return pixmap;
}
