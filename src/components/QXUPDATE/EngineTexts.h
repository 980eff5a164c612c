// The engine's messages for the failure page, by classified code.
#pragma once

#include <cstdint>
#include <string>

namespace qxupdate {

struct FailureText {
  std::string message;  // HTML: plain text with "<BR>" and "<B>"
  bool showAddress = false;
};

FailureText failureText(std::int32_t code, bool spanish);

}  // namespace qxupdate
