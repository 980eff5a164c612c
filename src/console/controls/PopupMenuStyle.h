// The look of the product's popup menus: white, framed in the product's navy, the chosen item
// on the product's light blue, pictures in a column of their own.
#pragma once

class QMenu;

void ApplyPopupMenuStyle(QMenu* menu);
