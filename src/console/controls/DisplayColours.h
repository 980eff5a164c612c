// Text colours that change on displays of 256 colours or fewer, where the pages' usual shades
// would be dithered: page titles turn blue, notice captions navy and failure titles red.
#pragma once

#include <QColor>

class QWidget;

// True when the display shows 256 colours or fewer.
bool lowColourDisplay();

enum class TextRole { PageTitle, NoticeCaption, FailureTitle };

QColor TextColour(TextRole role, bool lowColour);
// Gives a label (or any widget drawing with its window-text colour) the colour of a role.
void SetTextRole(QWidget* widget, TextRole role, bool lowColour);
