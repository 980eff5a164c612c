/*
 * Gives a menu its look with one Qt style sheet. The panel is white with a frame, items are
 * padded, the selected item is highlighted and disabled items are greyed. The separator is
 * indented past the icon column.
 */
#include "controls/PopupMenuStyle.h"

#include <QMenu>

void ApplyPopupMenuStyle(QMenu* menu) {
  menu->setStyleSheet(
      QStringLiteral("QMenu { background: #FFFFFF; border: 1px solid #1B5596; padding: 4px 0px; }"
                     "QMenu::item { padding: 5px 28px 5px 8px; color: #1A2A3A; background: transparent; }"
                     "QMenu::item:selected { background: #DCEBFA; color: #0B3A6E; }"
                     "QMenu::item:disabled { color: #8A96A3; }"
                     "QMenu::icon { padding-left: 8px; }"
                     "QMenu::separator { height: 1px; background: #C9D9EA; margin: 4px 10px 4px 34px; }"));
}
