// The notices "AvNotice.exe" shows: their arguments, title, text and alert kind. Texts are
// written in Spanish and handed to the translation given.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace avnotice {

using Translator = std::function<std::string(const char* source)>;

struct Notice {
  std::string title;
  std::string text;       // the alert window's small HTML subset
  std::int32_t kind = 0;  // alert kind: 0 information, 1 warning, 2 threat
};

// The first argument names the notice:
//   automatic-update [NEW]   an automatic update installed a new version; NEW, when given, is
//                            the decimal count of new virus identifiers it brought
// Anything else, or an argument that is not what the notice expects, gives nothing.
std::optional<Notice> noticeFor(const std::vector<std::string>& args, const Translator& translate);

// The arguments that ask for the automatic-update notice (newIdentifiers < 0: not known).
std::vector<std::string> automaticUpdateArguments(std::int32_t newIdentifiers);

}  // namespace avnotice
