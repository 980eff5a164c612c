// The main window's report image list (icon numbers of the report rows) and its header
// image list, drawn at 16 x 16.
#pragma once

#include <QPixmap>

QPixmap ReportIcon(int index);  // a null pixmap for 255 and other numbers without a picture
QPixmap ReportHeaderIcon();
