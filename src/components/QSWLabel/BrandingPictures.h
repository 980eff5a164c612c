// The branding pictures, as SVG documents.
#pragma once

#include "interfaces/QSWLabel.h"

// The logo for a language (0 Spanish, anything else English), the protections picture and
// the product icon. Null for an unknown id.
const QSWL_IMAGE* brandingBitmap(unsigned long id, unsigned short language);
const QSWL_IMAGE* brandingIcon(unsigned long id);
