/*
 * Picks the text colour of a role, switching to plain, undithered shades when the display reports
 * 256 colours or fewer.
 */
#include "controls/DisplayColours.h"

#include "platform/system.h"

#include <QWidget>

namespace {
constexpr QRgb kHeading = 0x0B3F7A;
constexpr QRgb kDarkRed = 0xAB0000;
}  // namespace

bool lowColourDisplay() {
  const auto colours = platform::displayColourCount();
  // An unknown colour count (an empty optional) counts as a full-colour display.
  return colours.has_value() && *colours <= 256;
}

QColor TextColour(TextRole role, bool lowColour) {
  switch (role) {
    case TextRole::PageTitle: return lowColour ? QColor(0, 0, 255) : QColor(kHeading);
    case TextRole::NoticeCaption: return lowColour ? QColor(0, 0, 128) : QColor(kHeading);
    case TextRole::FailureTitle: return lowColour ? QColor(255, 0, 0) : QColor(kDarkRed);
  }
  // Reached only for a value outside the three roles; it falls back to the heading colour.
  return QColor(kHeading);
}

void SetTextRole(QWidget* widget, TextRole role, bool lowColour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, TextColour(role, lowColour));
  widget->setPalette(palette);
}
