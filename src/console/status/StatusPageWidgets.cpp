/*
 * Thin helpers that create the status page's labels and rules as children of the given parent,
 * which then owns them, and change a widget's palette or font by copying it, setting one entry and
 * applying it back.
 */
#include "status/StatusPageWidgets.h"

#include <QFrame>
#include <QLabel>

namespace status_widgets {

namespace {
// Background of every rule, painted through the Window role with auto-fill so the frame shows as a
// solid bar.
constexpr QRgb kRule = 0xD5DFEA;
}  // namespace

void setTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

void setBold(QWidget* widget, bool bold, int pointSize) {
  QFont font = widget->font();
  font.setBold(bold);
  // A point size of 0 or below keeps the widget's current size.
  if (pointSize > 0) font.setPointSize(pointSize);
  widget->setFont(font);
}

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect geometry) {
  auto* created = new QLabel(text, parent);
  if (name) created->setObjectName(QLatin1String(name));
  created->setTextFormat(Qt::PlainText);
  if (!geometry.isNull()) created->setGeometry(geometry);
  return created;
}

QFrame* rule(QWidget* parent, QRect geometry) {
  auto* line = new QFrame(parent);
  line->setGeometry(geometry);
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, QColor(kRule));
  line->setPalette(palette);
  return line;
}

}  // namespace status_widgets
