// The readable form of the store's default settings (data/zircfg/defaults.txt), compiled at
// build time into the installed defaults file. One value per line:
//   <group> <value> dword <number>
//   <group> <value> text "<text>"
//   <group> <value> list "<text>" "<text>" ...      (no texts: an empty list)
// Numbers are decimal or 0x-hexadecimal; texts take \" \\ \t \n escapes; "#" starts a
// comment outside texts. Secret values may only default to an empty text.
#pragma once

#include "StoreFormat.h"

#include <string>
#include <string_view>

namespace zircfg {

// On failure returns false and sets error to "line N: what".
bool parseDefaultsText(std::string_view text, Values& out, std::string& error);

}  // namespace zircfg
