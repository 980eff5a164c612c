#include "grid/RSGridFont.h"

#include <QFontDatabase>

QFont FuenteGridPorDefecto() {
  static const QFont fuente = [] {
    const QString tahoma = QStringLiteral("Tahoma");
    QFont font =
        QFontDatabase::hasFamily(tahoma) ? QFont(tahoma) : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    // Like the window's text: Latin text laid out glyph by glyph, without OpenType shaping.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
  }();
  return fuente;
}
