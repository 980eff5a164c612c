// The engine's messages for the failure page, by classified code.
#pragma once

#include <cstdint>
#include <string>

namespace qxupdate {

inline constexpr const char* kProductKey = "SOFTWARE\\Orvan Software\\Orvan Antivirus Base";

// The engine's own texts follow the product's language: 0 Spanish, anything else English.
bool spanish();

struct FailureText {
  std::string message;  // HTML: plain text with "<BR>" and "<B>"
  bool showAddress = false;
};

FailureText failureText(std::int32_t code, bool spanish);

}  // namespace qxupdate
