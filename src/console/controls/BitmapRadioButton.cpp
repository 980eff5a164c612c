/*
 * Constructors only: the captioned one delegates to the plain one, which passes "radio" to the
 * base.
 */
#include "controls/BitmapRadioButton.h"

TBitmapRadioButton::TBitmapRadioButton(QWidget* parent) : TBitButton("radio", parent) {}

TBitmapRadioButton::TBitmapRadioButton(const QString& caption, QWidget* parent) : TBitmapRadioButton(parent) {
  setText(caption);
}
