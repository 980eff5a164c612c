#pragma once

#include <QFont>

// Tahoma 8 pt where the font exists, the platform's sans font of 8 pt otherwise.
QFont FuenteGridPorDefecto();
