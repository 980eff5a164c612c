/*
 * Constructors only: the captioned one delegates to the plain one, then sets its text.
 */
#include "controls/BitCheckBox.h"

TBitCheckBox::TBitCheckBox(QWidget* parent) : TBitButton("check", parent) { setTristate(false); }

TBitCheckBox::TBitCheckBox(const QString& caption, QWidget* parent) : TBitCheckBox(parent) { setText(caption); }
