// Small helpers the status page builds its labels and links with.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace status_widgets {

inline constexpr QRgb kNavy = 0x0B3F7A;

void setTextColour(QWidget* widget, const QColor& colour);
// Bold or normal, and the point size when one is given.
void setBold(QWidget* widget, bool bold, int pointSize = 0);
// A plain-text label; named when name is given, placed when geometry is not null.
QLabel* label(QWidget* parent, const char* name, const QString& text, QRect geometry = {});
// A thin rule in the page's line colour.
QFrame* rule(QWidget* parent, QRect geometry);

}  // namespace status_widgets
