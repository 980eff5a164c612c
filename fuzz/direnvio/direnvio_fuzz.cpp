// "DirEnvio.tmp" text: any bytes give either no recipient or one plain address that cannot
// break a header or an SMTP command.
#include "submission/SubmissionFiles.h"

#include "platform/ini.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > platform::kIniMaxFileSize) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string address = FixedRecipientFromText(text);
  if (address.empty()) return 0;
  if (address.size() > kMaxFixedRecipient || address.find('@') == std::string::npos) std::abort();
  for (unsigned char c : address)
    if (c <= ' ' || c == 0x7f || c == '<' || c == '>' || c == '"' || c == ',') std::abort();
  return 0;
}
