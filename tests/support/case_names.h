// Names of the cases of parameterised GoogleTest suites.
#pragma once

#include <string>
#include <string_view>

// A case name made from a text: every character GoogleTest does not take in a name (anything
// but ASCII letters, digits and "_") becomes "_".
inline std::string CaseName(std::string_view text) {
  std::string name(text);
  for (char& c : name) {
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit) c = '_';
  }
  return name;
}
