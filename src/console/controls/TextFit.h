// Pages are laid out in pixels for one font; with another font a caption may need more (or
// fewer) lines. A word-wrapping control (label, link, HTML label, check or radio box) is fitted
// to its text, and the page moves the controls below it by the height it gained.
#pragma once

class QWidget;

// Resizes control to the height its text needs at width (its own width when width is
// negative) and returns the height gained, negative when it shrank. A control whose height
// does not follow its width keeps its size hint's height.
int FitHeightToText(QWidget* control, int width = -1);

// Fits every word-wrapping child of parent that lies at or right of fromX, top to bottom, and
// moves each such child below a fitted one by the height it gained (up by the height it gave
// back): a page laid out for one font keeps its order and spacing in another.
void FitTextsAndMoveBelow(QWidget* parent, int fromX);
