// prefs.js text: any bytes are read without failing; every value is a piece of one line
// between quotes; a server name that parses holds no control character or blank.
#include "services/MailAccounts.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kPrefsFileLimit) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> values;
  ReadPrefsValues(text, "mail.smtpserver", "hostname", values);
  ReadPrefsValues(text, "", "", values);
  for (const std::string& value : values) {
    if (value.size() >= kPrefsLineLimit || value.find('"') != std::string::npos ||
        value.find('\n') != std::string::npos)
      std::abort();
    if (const auto server = ParseMailServer(value)) {
      for (char c : server->host)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) std::abort();
      if (server->port == 0 || server->port > 65535) std::abort();
    }
  }
  if (const auto server = ParseMailServer(text))
    if (server->host.find_first_of("\r\n \t") != std::string::npos) std::abort();
  return 0;
}
